// korvessa_win_reference DIR: writes what the Windows test host compares against (reference.h), from
// the Linux build of the same tree. Renders go through the renderer's host, as korvessa-render does.
#include <cstdio>
#include <filesystem>
#include <string>

#include "ZK/gui/wid_text.h"
#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "platform/headless/win_headless.h"
#include "plugin/editor.h"
#include "plugin/main_vst.h"
#include "plugin/entry.h"
#include "reference.h"
#include "vst_host.h"

namespace zr = zk_ref;

namespace {
std::vector<float> parameters_of(AEffect* e) {
    std::vector<float> v;
    for (int i = 0; i < zr::parameters; ++i) v.push_back(e->getParameter(e, i));
    return v;
}

void render(zk_vst_host& host, const std::vector<float>& input, std::vector<float>& interleaved) {
    std::vector<float> left, right;
    host.render(input, left, right);
    interleaved.clear();
    for (size_t i = 0; i < left.size(); ++i) {
        interleaved.push_back(left[i]);
        interleaved.push_back(right[i]);
    }
}

int fail(const std::string& what) {
    std::fprintf(stderr, "korvessa_win_reference: %s\n", what.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: korvessa_win_reference DIR");
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<float> input = zk_demo_riff(zr::rate);
    input.resize(zr::frames);
    if (!zr::write(zr::input(dir), input)) return fail("cannot write " + zr::input(dir));

    std::string error;
    for (int p = 0; p < zr::programs; ++p) {
        // The program as the preset bar loads it, read back as a host reads it: its 45 parameters.
        zk_vst_host viaProgram;
        if (!viaProgram.create(&VSTPluginMain, error)) return fail(error);
        viaProgram.start(zr::rate, zr::block);
        zk_bridge_load_program(viaProgram.effect(), p);
        const std::vector<float> values = parameters_of(viaProgram.effect());
        if (p == zr::nextProgram) {
            std::vector<float> loaded;
            render(viaProgram, input, loaded);
            if (!zr::write(zr::loadedOutput(dir), loaded)) return fail("cannot write " + zr::loadedOutput(dir));
        }
        viaProgram.stop();

        // A host reaches a program only through those parameters (factory programs are chosen in the
        // editor), so both builds render a new instance given them in index order.
        zk_vst_host viaParameters;
        if (!viaParameters.create(&VSTPluginMain, error)) return fail(error);
        viaParameters.start(zr::rate, zr::block);
        for (int i = 0; i < zr::parameters; ++i) viaParameters.effect()->setParameter(viaParameters.effect(), i, values[i]);
        std::vector<float> output;
        render(viaParameters, input, output);
        viaParameters.stop();
        if (!zr::write(zr::params(dir, p), values) || !zr::write(zr::output(dir, p), output))
            return fail("cannot write the files of program " + std::to_string(p));
    }

    // The editor after the mouse actions, as the Windows host performs them.
    zk_vst_host host;
    if (!host.create(&VSTPluginMain, error)) return fail(error);
    host.start(zr::rate, zr::block);
    AEffect* e = host.effect();
    host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    auto* editor = static_cast<ZK_Main_Vst_Editor*>(static_cast<ZK_Main_Vst*>(vst_effect::of(e))->getEditor());
    auto* window = static_cast<ZK_Win_Headless*>(editor->window());
    window->mouse({ZK_Mouse_Kind::move, zr::knobX, zr::knobY});
    window->mouse({ZK_Mouse_Kind::down, zr::knobX, zr::knobY});
    window->mouse({ZK_Mouse_Kind::move, zr::knobX, zr::dragY});
    window->mouse({ZK_Mouse_Kind::up});
    window->mouse({ZK_Mouse_Kind::move, zr::buttonX, zr::buttonY});
    window->mouse({ZK_Mouse_Kind::down, zr::buttonX, zr::buttonY});
    window->mouse({ZK_Mouse_Kind::up});
    std::vector<ZK_Pix_A32> pixels(window->screen.pixels,
                                   window->screen.pixels + static_cast<size_t>(window->width) * window->height);
    std::vector<int32_t> rects;
    for (ZK_Wid* w : window->widgets.owners<ZK_Wid>())
        if (dynamic_cast<ZK_Wid_Text*>(w)) rects.insert(rects.end(), {w->left, w->top, w->left + w->width, w->top + w->height});
    if (!zr::write(zr::editorParams(dir), parameters_of(e)) || !zr::write(zr::editorPixels(dir), pixels) ||
        !zr::write(zr::textRects(dir), rects))
        return fail("cannot write the editor's files");
    host.dispatch(effEditClose);
    host.stop();
    std::printf("korvessa_win_reference: %d programs, the editor with %zu text widgets, in %s\n", zr::programs,
                rects.size() / 4, dir.c_str());
    return 0;
}
