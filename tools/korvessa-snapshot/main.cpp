// korvessa-snapshot: opens the editor of a plug-in instance in a headless window and writes what it
// shows as a PNG, after an optional program, settings, some demo audio and mouse events.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZK/gui/win.h"
#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "param_lookup.h"
#include "platform/common/png_write.h"
#include "platform/headless/win_headless.h"
#include "plugin/editor.h"
#include "plugin/entry.h"
#include "plugin/main_vst.h"
#include "vst_host.h"

namespace {

const char* const usage = R"(usage: korvessa-snapshot [OPTIONS] OUTPUT.png

Opens the Korvessa Emulation editor in a headless 858x280 window and writes it as a PNG.
  -p, --program N|NAME  factory program by number (0-14) or display name (default 0)
  --set PARAM=VALUE     set a parameter (index or full name) to a normalized value; repeatable
  --audio SECONDS       process that much of the demo riff first, so the meters show levels
  --hover X,Y           move the mouse to X,Y before the picture
  --press X,Y           press the mouse button at X,Y before the picture (after any hover)
)";

int fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return 1;
}

bool parse_point(const std::string& text, int& x, int& y) {
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != ',') return false;
    const char* second = end + 1;
    const long b = std::strtol(second, &end, 10);
    if (end == second || *end || a < -10000 || a > 10000 || b < -10000 || b > 10000) return false;
    x = static_cast<int>(a);
    y = static_cast<int>(b);
    return true;
}

struct snapshot_options {
    std::string program = "0";
    std::vector<std::pair<std::string, std::string>> sets;
    double audio = 0.0;
    bool hover = false, press = false;
    int hx = 0, hy = 0, px = 0, py = 0;
    std::string output;
};

bool parse(int argc, char** argv, snapshot_options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (a == "-p" || a == "--program") {
            if (!value(o.program)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == v.size()) {
                error = "--set takes PARAM=VALUE, not '" + v + "'";
                return false;
            }
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--audio") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.audio = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.audio >= 0.0 && o.audio <= 600.0)) {
                error = "--audio takes seconds from 0 to 600, not '" + v + "'";
                return false;
            }
        } else if (a == "--hover" || a == "--press") {
            if (!value(v)) return false;
            const bool hover = a == "--hover";
            if (!parse_point(v, hover ? o.hx : o.px, hover ? o.hy : o.py)) {
                error = a + " takes X,Y, not '" + v + "'";
                return false;
            }
            (hover ? o.hover : o.press) = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        } else if (o.output.empty()) {
            o.output = a;
        } else {
            error = "only one output file can be given";
            return false;
        }
    }
    if (o.output.empty()) {
        error = "no output file given (see --help)";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    snapshot_options o;
    std::string error;
    if (!parse(argc, argv, o, error)) return fail(error);
    const int program = zk_bridge_find_program(o.program);
    if (program < 0) return fail("unknown program '" + o.program + "' (0 to 14, or a name from korvessa-render --info)");

    zk_vst_host host;
    if (!host.create(&VSTPluginMain, error)) return fail(error);
    host.start(44100.0f, 512);
    zk_bridge_load_program(host.effect(), program);
    for (const auto& [param, text] : o.sets)
        if (!apply_setting(host, true, param, text, error)) return fail(error);
    if (o.audio > 0.0) {
        // The riff repeats for longer requests; the meters show the last block's levels.
        const std::vector<float> riff = zk_demo_riff(44100);
        std::vector<float> input(static_cast<size_t>(o.audio * 44100.0));
        for (size_t i = 0; i < input.size(); ++i) input[i] = riff[i % riff.size()];
        std::vector<float> left, right;
        host.render(input, left, right);
    }

    // The editor as a host opens it: size first, then the parent window (none here).
    ERect* rect = nullptr;
    host.dispatch(effEditGetRect, 0, 0, &rect);
    host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    auto* plugin = static_cast<ZK_Main_Vst*>(vst_effect::of(host.effect()));
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(plugin->getEditor());
    auto* window = static_cast<ZK_Win_Headless*>(editor->window());
    if (o.hover) window->mouse({ZK_Mouse_Kind::move, o.hx, o.hy});
    if (o.press) {
        window->mouse({ZK_Mouse_Kind::move, o.px, o.py});
        window->mouse({ZK_Mouse_Kind::down, o.px, o.py});
    }
    const bool written = zk_write_png(window->screen, o.output.c_str());
    // A press on the preset bar may have stepped to another program.
    const int shown = plugin->app.currentProgram;
    host.dispatch(effEditClose);
    host.stop();
    if (!written) {
        std::remove(o.output.c_str());
        return fail("cannot write '" + o.output + "'");
    }
    std::printf("%s: %dx%d editor, program %d \"%s\"\n", o.output.c_str(), rect ? rect->right : 0,
                rect ? rect->bottom : 0, shown, zk_bridge_program_name(shown));
    return 0;
}
