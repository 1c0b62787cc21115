#include <windows.h>
#include <commdlg.h>

#include "platform/win32/win_win32.h"
#include "zk_dlg_file_layer.h"

struct ZK_Dlg_File_Win32::Description {
    OPENFILENAMEA ofn{};
};

ZK_Dlg_File_Win32::ZK_Dlg_File_Win32(ZK_Win* owner, const char* filter)
    : ZK_Dlg_File_Base(owner, filter), description_(std::make_unique<Description>()) {
    OPENFILENAMEA& d = description_->ofn;
    d.lStructSize = sizeof(OPENFILENAMEA);  // the full form, with the reserved fields and FlagsEx
    d.hInstance = GetModuleHandleA(nullptr);
    d.lpstrFilter = filter;
    d.lpstrFile = path_;
    d.nMaxFile = pathCapacity;
    d.lpstrInitialDir = ".";
    d.lpstrTitle = "File preset";
    d.lpstrDefExt = "bin";
}

ZK_Dlg_File_Win32::~ZK_Dlg_File_Win32() = default;

namespace {
// The host window that contains the editor, or none while the editor is not on screen.
HWND owner_of(ZK_Win* window) {
    auto* w = dynamic_cast<ZK_Win_Win32*>(window);
    return w ? static_cast<HWND>(w->parent()) : nullptr;
}
}  // namespace

const char* ZK_Dlg_File_Win32::open() {
    OPENFILENAMEA& d = description_->ofn;
    d.hwndOwner = owner_of(this->window);
    d.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    return GetOpenFileNameA(&d) ? path_ : nullptr;
}

const char* ZK_Dlg_File_Win32::save() {
    OPENFILENAMEA& d = description_->ofn;
    d.hwndOwner = owner_of(this->window);
    d.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    return GetSaveFileNameA(&d) ? path_ : nullptr;
}
