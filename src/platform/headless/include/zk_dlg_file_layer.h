// The headless file dialog: answers the path its caller set beforehand, or none.
#pragma once
#include <string>

#include "ZK/gui/dlg_file_base.h"

class ZK_Dlg_File_Headless : public ZK_Dlg_File_Base {
public:
    ZK_Dlg_File_Headless(ZK_Win* owner, const char* filter) : ZK_Dlg_File_Base(owner, filter) {}

    // What the "user" chooses next: a path, or none to cancel. Stays in force until changed.
    void answer(const char* path);
    // open refuses a file that does not exist (as if the user then cancelled); save appends the
    // default extension "bin" to a name without one. Paths that do not fit 4096 characters fail.
    const char* open() override;
    const char* save() override;

    int opens = 0;  // how often each question was asked
    int saves = 0;

private:
    const char* choose(bool mustExist, bool addExtension);
    bool hasAnswer_ = false;
    std::string answer_;
    std::string path_;  // the last chosen path, kept like the dialog's path buffer
};

using ZK_Dlg_File_Layer = ZK_Dlg_File_Headless;
