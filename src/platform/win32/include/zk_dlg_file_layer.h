// The Win32 file dialog: the common open and save dialogs, owned by the host window that holds the
// editor. The dialog description stays inside dlg_file_win32.cpp, out of the portable headers.
#pragma once
#include <memory>

#include "ZK/gui/dlg_file_base.h"

class ZK_Dlg_File_Win32 : public ZK_Dlg_File_Base {
public:
    static constexpr int pathCapacity = 4096;  // characters, the terminating zero included

    ZK_Dlg_File_Win32(ZK_Win* owner, const char* filter);
    ~ZK_Dlg_File_Win32() override;

    // Modal, on the thread that handles the editor's button presses. The chosen full path, valid until
    // the next call, or none when the user cancels or the dialog fails.
    const char* open() override;
    const char* save() override;

private:
    struct Description;  // the OPENFILENAMEA, set up once
    std::unique_ptr<Description> description_;
    char path_[pathCapacity] = {};  // remembered, so the next dialog starts with the last file name
};

using ZK_Dlg_File_Layer = ZK_Dlg_File_Win32;
