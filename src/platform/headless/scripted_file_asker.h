// A file dialog that answers what its test or tool set beforehand, for the Linux file dialog's asker:
// no person, no dialog program.
#pragma once
#include <string>

#include "platform/x11/desktop_dialog.h"
#include "zk_dlg_file_layer.h"

class zk_scripted_file_asker : public zk_file_asker {
public:
    // What the "user" chooses next: a path, or none to cancel. Stays in force until changed.
    void answer(const char* path) {
        hasAnswer_ = path != nullptr;
        answer_ = path ? path : "";
    }
    std::optional<std::string> ask(const zk_file_question& q) override {
        ++(q.save ? saves : opens);
        last = q;
        if (!hasAnswer_) return std::nullopt;
        return answer_;
    }

    int opens = 0;  // how often each question was asked
    int saves = 0;
    zk_file_question last;  // the last question

private:
    bool hasAnswer_ = false;
    std::string answer_;
};
