// The Linux file dialog: the desktop's dialog program (zenity, kdialog or yad) asks for the path, or an
// asker that a test or a tool puts in its place. What every answer goes through is the same: the path
// must fit 4096 characters, an opened file must exist, a saved name without extension gets "bin".
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZK/gui/dlg_file_base.h"

struct zk_file_question;

// Asks a person (or a script) for a path. Editor thread.
class zk_file_asker {
public:
    virtual ~zk_file_asker() = default;
    // The chosen path, or none when cancelled.
    virtual std::optional<std::string> ask(const zk_file_question& question) = 0;
};

class ZK_Dlg_File_X11 : public ZK_Dlg_File_Base {
public:
    static constexpr size_t pathCapacity = 4096;  // characters, the terminating zero included

    ZK_Dlg_File_X11(ZK_Win* owner, const char* filter) : ZK_Dlg_File_Base(owner, filter) {}

    // Modal, on the thread that handles the editor's button presses. The chosen path, valid until the
    // next call, or none when the user cancels, the dialog fails or no dialog program exists (a message
    // then names the programs that would do).
    const char* open() override;
    const char* save() override;

    // Who asks from now on; none: the desktop's dialog program. Not owned.
    void setAsker(zk_file_asker* asker) { asker_ = asker; }

private:
    const char* choose(bool save);
    zk_file_asker* asker_ = nullptr;
    std::string path_;  // the last chosen path, kept like the dialog's path buffer
};

using ZK_Dlg_File_Layer = ZK_Dlg_File_X11;
