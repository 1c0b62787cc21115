// The file dialog's portable layers: ZK_Dlg holds the owner window, ZK_Dlg_File_Base the filter and the
// two questions, asked modally on the thread that handles the editor's button presses.
#pragma once

class ZK_Win;

class ZK_Dlg {
public:
    ZK_Win* window;  // the owner, set by whoever owns the dialog once a window exists; may be none

    explicit ZK_Dlg(ZK_Win* owner) : window(owner) {}
    ZK_Dlg(const ZK_Dlg&) = delete;
    ZK_Dlg& operator=(const ZK_Dlg&) = delete;
    virtual ~ZK_Dlg() = default;
};

class ZK_Dlg_File_Base : public ZK_Dlg {
public:
    // Pairs of description and pattern, each NUL-terminated, the list ended by an extra NUL.
    const char* filter;

    ZK_Dlg_File_Base(ZK_Win* owner, const char* filter) : ZK_Dlg(owner), filter(filter) {}

    // The chosen path, valid until the next call, or none when the user cancels. Editor thread.
    virtual const char* open() = 0;
    virtual const char* save() = 0;
};
