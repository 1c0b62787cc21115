/*
 * Asks for a preset path and lets it through only after the same checks, whoever answered. Both
 * open and save go through choose, which builds the question from the filter and the last path,
 * then passes it to the asker that was set or else to the desktop one. An accepted path replaces
 * path_, so it is also where the next dialog starts.
 */
#include <sys/stat.h>

#include "platform/x11/desktop_dialog.h"
#include "zk_dlg_file_layer.h"

namespace {
bool has_extension(const std::string& path) {
    // A dot counts only after the last slash: "/a.b/c" has no extension, "/a/c.d" has one.
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Pairs of description and pattern, each NUL-terminated, the list ended by an extra NUL.
std::vector<std::pair<std::string, std::string>> parse_filter(const char* filter) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* p = filter; p && *p;) {
        std::string description = p;
        p += description.size() + 1;
        // A description without a pattern ends the list and is dropped.
        if (!*p) break;
        std::string pattern = p;
        p += pattern.size() + 1;
        pairs.emplace_back(std::move(description), std::move(pattern));
    }
    return pairs;
}

class desktop_asker : public zk_file_asker {
public:
    std::optional<std::string> ask(const zk_file_question& q) override {
        if (!zk_desktop_dialogs_on()) return std::nullopt;
        const std::optional<zk_dialog_tool> tool = zk_find_dialog_tool();
        if (!tool) {
            const std::string text = std::string("No file dialog program was found. Install ") + zk_dialog_program_names +
                                     " to load and save preset files.";
            zk_platform_message_box("Error", text.c_str(), zk_icon::error);
            return std::nullopt;
        }
        return zk_ask_file(*tool, q);
    }
};
}  // namespace

const char* ZK_Dlg_File_X11::choose(bool save) {
    static desktop_asker desktop;
    zk_file_question q;
    q.save = save;
    q.title = "File preset";
    q.filters = parse_filter(filter);
    q.start = path_;
    std::optional<std::string> chosen = (asker_ ? *asker_ : static_cast<zk_file_asker&>(desktop)).ask(q);
    if (!chosen || chosen->empty()) return nullptr;
    // The default extension, as the dialogs of the other platform append it.
    if (save && !has_extension(*chosen)) *chosen += ".bin";
    // At most 4095 characters pass, which leaves room for the terminating zero; the check comes
    // after the extension is added, so that its four characters count too.
    if (chosen->size() >= pathCapacity) return nullptr;
    if (!save && !is_file(*chosen)) return nullptr;
    // Stored only once every check has passed: a cancelled or refused choice leaves the previous
    // path, and the pointer returned for it, intact.
    path_ = std::move(*chosen);
    return path_.c_str();
}

const char* ZK_Dlg_File_X11::open() { return choose(false); }
const char* ZK_Dlg_File_X11::save() { return choose(true); }
