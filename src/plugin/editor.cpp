/*
 * Ties the application's widgets to the host's editor window: open places the window, attaches,
 * draws and then starts input, and close undoes this in reverse.
 */
#include "plugin/editor.h"

#include "ZK/gui/win.h"
#include "plugin/main_vst.h"

namespace {
// One rectangle for every instance, rewritten on each request, as hosts only read it right away.
ERect shared_rect;
}  // namespace

ZK_Main_Vst_Editor::ZK_Main_Vst_Editor(ZK_Main_Vst* plugin, std::unique_ptr<ZK_Win> window)
    : vst_editor(plugin), window_(std::move(window)), plugin_(plugin) {}

ZK_Main_Vst_Editor::~ZK_Main_Vst_Editor() = default;

bool ZK_Main_Vst_Editor::getRect(ERect** rect) {
    shared_rect.top = 0;
    shared_rect.left = 0;
    shared_rect.bottom = static_cast<int16_t>(plugin_->app.editorHeight);
    shared_rect.right = static_cast<int16_t>(plugin_->app.editorWidth);
    if (rect) *rect = &shared_rect;
    return true;
}

bool ZK_Main_Vst_Editor::open(void* parent) {
    if (!placeWindow(parent)) return false;
    systemWindow_ = parent;
    plugin_->app.attach(window_.get());
    window_->redraw(ZK_Rect{0, 0, window_->width, window_->height});
    // Comes last because on X11 it starts a thread that calls showChanges on the widgets just
    // attached.
    windowShown();
    return true;
}

void ZK_Main_Vst_Editor::idle() { plugin_->app.showChanges(); }

void ZK_Main_Vst_Editor::close() {
    windowClosing();
    plugin_->app.detach();
    // Only the screen window goes: window_ keeps its object, so a later open can use it again.
    removeWindow();
    systemWindow_ = nullptr;
}
