// korvessa-snapshot: opens the editor of a plug-in instance in a headless window and writes what it
// shows as a PNG, after an optional program, settings, some demo audio and mouse events.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZK/gui/win.h"
#include "amp_options.h"
#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "platform/common/png_write.h"
#include "platform/headless/win_headless.h"
#include "plugin/editor.h"
#include "plugin/entry.h"
#include "plugin/main_vst.h"
#include "vst_host.h"

namespace {

// "X,Y" within the window's reach.
bool parse_point(const std::string& text, int& x, int& y) {
    // The first number must stop exactly at the comma and the second at the end of the text, so
    // "12,34" passes while "12", "12,", "12 ,34" and "12,34x" fail. strtol clamps a number too big
    // for long, which the range test then refuses, so the casts to int lose nothing. x and y are
    // written only on success.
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

struct point {
    int x = 0, y = 0;
};

// Filled by parse() and read by main(). The two mouse positions stay as text, because an empty
// string is how main() knows that the option was not given.
struct snapshot_options {
    zk_amp_options amp;
    double audio = 0.0;
    std::string hover, press;  // "X,Y" or empty
    std::string output;
};

// Answers -1 to go on, or the exit status when main() should stop at once, so 0 also means stop.
// o.output is set only on the way to -1.
int parse(int argc, char** argv, snapshot_options& o) {
    zk_cli cli("korvessa-snapshot", {"[OPTIONS] OUTPUT.png"},
               "Opens the Korvessa Emulation editor in a headless 858x280 window and writes it as a PNG.");
    zk_add_amp_options(cli, o.amp);
    CLI::App& app = cli.app();
    app.add_option("--audio", o.audio, "process that much of the demo riff first, so the meters show levels")
        ->type_name("SECONDS")
        ->check(zk_cli_real_range(0.0, 600.0, "a number of seconds"));
    // Checking the text here reports a bad position before any plug-in is created. The numbers are
    // thrown away and main() parses the same text again; an empty answer means that the text is
    // accepted.
    const auto point_check = zk_cli_check([](const std::string& text) -> std::string {
        int x, y;
        return parse_point(text, x, y) ? "" : "X,Y (each from -10000 to 10000) is needed, not '" + text + "'";
    });
    app.add_option("--hover", o.hover, "move the mouse to X,Y before the picture")->type_name("X,Y")->check(point_check);
    app.add_option("--press", o.press, "press the mouse button at X,Y before the picture (after any hover)")
        ->type_name("X,Y")
        ->check(point_check);
    std::vector<std::string> files;
    app.add_option("files", files)->group("");
    if (const int status = cli.parse(argc, argv); status >= 0) return status;
    if (files.size() != 1)
        return zk_cli_fail(files.empty() ? "no output file given (see --help)" : "only one output file can be given");
    o.output = files[0];
    return -1;
}

}  // namespace

// The order matters: the plug-in is created and started, then set up, then fed audio, and only
// then is its editor opened, so the picture shows the state that all of this left behind. Mouse
// events come after opening because they need the editor's window, and the picture comes last,
// before the editor is closed.
int main(int argc, char** argv) {
    snapshot_options o;
    if (const int status = parse(argc, argv, o); status >= 0) return status;
    std::string error;
    zk_vst_host host;
    if (!host.create(&VSTPluginMain, error)) return zk_cli_fail(error);
    host.start(44100.0f, 512);
    if (!zk_apply_amp_options(host.effect(), o.amp, error)) return zk_cli_fail(error);
    if (o.audio > 0.0) {
        // The riff repeats for longer requests; the meters show the last block's levels.
        const std::vector<float> riff = zk_demo_riff(44100);
        // The product is cut to whole frames: 0.5 seconds gives 22050 samples, and the upper limit
        // of 600 seconds gives 26460000. The whole input and both output channels are held in
        // memory at once.
        std::vector<float> input(static_cast<size_t>(o.audio * 44100.0));
        for (size_t i = 0; i < input.size(); ++i) input[i] = riff[i % riff.size()];
        std::vector<float> left, right;
        host.render(input, left, right);
    }

    // The editor as a host opens it: size first, then the parent window (none here).
    ERect* rect = nullptr;
    // The plug-in answers by storing the address of its own rectangle in rect, so there is nothing
    // to free here. rect stays null if it stores none, which the final line prints as 0x0.
    host.dispatch(effEditGetRect, 0, 0, &rect);
    host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    // These downcasts are not checked at run time. They hold because the host was created from
    // this program's own VSTPluginMain and the window comes from the headless platform; another
    // plug-in or platform here would make them undefined behaviour.
    auto* plugin = static_cast<ZK_Main_Vst*>(vst_effect::of(host.effect()));
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(plugin->getEditor());
    auto* window = static_cast<ZK_Win_Headless*>(editor->window());
    point at;
    if (!o.hover.empty() && parse_point(o.hover, at.x, at.y)) window->mouse({ZK_Mouse_Kind::move, at.x, at.y});
    // A press is preceded by a move to the same point, so the editor sees the pointer arrive
    // before the button goes down. No release follows: the picture shows the button still held.
    if (!o.press.empty() && parse_point(o.press, at.x, at.y)) {
        window->mouse({ZK_Mouse_Kind::move, at.x, at.y});
        window->mouse({ZK_Mouse_Kind::down, at.x, at.y});
    }
    // The pixels are read through the editor's window, so this has to come before effEditClose.
    // The outcome is only kept for now, so that a failed write still closes the editor and stops
    // the host before the error is reported.
    const bool written = zk_write_png(window->screen, o.output.c_str());
    // A press on the preset bar may have stepped to another program.
    const int shown = plugin->app.currentProgram;
    host.dispatch(effEditClose);
    host.stop();
    if (!written) {
        // A failed write may leave a partial file behind; removing it keeps a broken PNG from
        // being taken for a result.
        std::remove(o.output.c_str());
        return zk_cli_fail("cannot write '" + o.output + "'");
    }
    std::printf("%s: %dx%d editor, program %d \"%s\"\n", o.output.c_str(), rect ? rect->right : 0,
                rect ? rect->bottom : 0, shown, zk_bridge_program_name(shown));
    return 0;
}
