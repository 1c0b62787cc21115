/*
 * Turns a question or a message into an argument list for one of three programs, runs it through
 * zk_run_child and judges the outcome from how the program ended and what it printed. A caller
 * first gets a tool from zk_find_dialog_tool, then hands it to zk_ask_file or zk_show_message_box,
 * which block until the program ends. The list builders and the answer parser start nothing and
 * share no state, so they work on plain values alone. The one shared variable is an atomic switch
 * that is only stored and read here; callers consult it before they ask.
 */
#include "platform/x11/desktop_dialog.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/x11/child_process.h"

namespace {
std::atomic<bool> desktop_dialogs{false};

struct known_program {
    zk_dialog_program program;
    const char* name;
};
// The order is the priority: the search goes through the whole of PATH for one name before trying
// the next, so zenity in the last directory wins over kdialog in the first.
constexpr known_program known[] = {
    {zk_dialog_program::zenity, "zenity"}, {zk_dialog_program::kdialog, "kdialog"}, {zk_dialog_program::yad, "yad"}};

// "*.a;*.b" as the programs want it: space separated.
std::string patterns(const std::string& win32) {
    std::string s = win32;
    for (char& c : s)
        if (c == ';') c = ' ';
    return s;
}

// yad reads its text as Pango markup, which has no switch to turn off in every version.
std::string markup_escaped(const char* text) {
    std::string s;
    // Each input character is handled once, so the ampersand of an inserted entity is not escaped
    // again: "a<b" becomes "a&lt;b".
    for (const char* p = text; *p; ++p) switch (*p) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            default: s += *p;
        }
    return s;
}
}  // namespace

std::optional<zk_dialog_tool> zk_find_dialog_tool() {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    for (const known_program& k : known) {
        const char* p = path;
        while (*p) {
            const char* end = p;
            while (*end && *end != ':') ++end;
            const std::string dir(p, end);
            // Steps over the colon, but stays on the terminating zero after the last entry so that
            // the loop ends there.
            p = *end ? end + 1 : end;
            if (dir.empty() || dir[0] != '/') continue;
            std::string candidate = dir + "/" + k.name;
            if (access(candidate.c_str(), X_OK) == 0) return zk_dialog_tool{k.program, std::move(candidate)};
        }
    }
    return std::nullopt;
}

std::vector<std::string> zk_file_dialog_arguments(const zk_dialog_tool& tool, const zk_file_question& q) {
    std::vector<std::string> a;
    switch (tool.program) {
        case zk_dialog_program::zenity:
        case zk_dialog_program::yad:
            a = {tool.program == zk_dialog_program::zenity ? "zenity" : "yad",
                 tool.program == zk_dialog_program::zenity ? "--file-selection" : "--file", "--title=" + q.title};
            if (q.save) {
                a.push_back("--save");
                a.push_back("--confirm-overwrite");
            }
            if (!q.start.empty()) a.push_back("--filename=" + q.start);
            for (const auto& [description, pattern] : q.filters)
                a.push_back("--file-filter=" + description + " | " + patterns(pattern));
            break;
        case zk_dialog_program::kdialog: {
            // kdialog takes all filters as one argument, a line for each with the pattern first:
            // "Preset" with "*.a;*.b" gives "*.a *.b|Preset".
            std::string filter;
            for (const auto& [description, pattern] : q.filters)
                filter += (filter.empty() ? "" : "\n") + patterns(pattern) + "|" + description;
            // The start path is positional, so "." fills its place when there is none; otherwise
            // the filter would be taken for it.
            a = {"kdialog", "--title", q.title, q.save ? "--getsavefilename" : "--getopenfilename",
                 q.start.empty() ? "." : q.start};
            if (!filter.empty()) a.push_back(filter);
            break;
        }
    }
    return a;
}

std::vector<std::string> zk_message_box_arguments(const zk_dialog_tool& tool, const char* caption, const char* text,
                                                  zk_icon icon) {
    switch (tool.program) {
        case zk_dialog_program::zenity: {
            const char* kind = icon == zk_icon::error ? "--error" : icon == zk_icon::warning ? "--warning" : "--info";
            // With --no-markup zenity shows the text literally, which is why only yad's text is
            // escaped.
            return {"zenity", kind, std::string("--title=") + caption, std::string("--text=") + text, "--no-markup"};
        }
        case zk_dialog_program::kdialog: {
            const char* kind = icon == zk_icon::error ? "--error" : icon == zk_icon::warning ? "--sorry" : "--msgbox";
            return {"kdialog", "--title", caption, kind, text};
        }
        case zk_dialog_program::yad: {
            const char* image = icon == zk_icon::error     ? "dialog-error"
                                : icon == zk_icon::warning ? "dialog-warning"
                                                           : "dialog-information";
            return {"yad",
                    std::string("--title=") + caption,
                    "--text=" + markup_escaped(text),
                    std::string("--image=") + image,
                    "--button=OK:0"};
        }
    }
    return {};
}

std::optional<std::string> zk_file_dialog_answer(bool reaped, bool exited, int status, const std::string& output) {
    // Where the host reaps children the status is lost: a printed path is the answer.
    if (reaped && !(exited && status == 0)) return std::nullopt;
    // Without a newline find gives npos, and substr then takes the whole output.
    std::string line = output.substr(0, output.find('\n'));
    // yad ends each chosen file with its separator.
    if (!line.empty() && line.back() == '|') line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

std::optional<std::string> zk_ask_file(const zk_dialog_tool& tool, const zk_file_question& q) {
    const zk_child_result r = zk_run_child(tool.path, zk_file_dialog_arguments(tool, q));
    if (!r.started) return std::nullopt;
    return zk_file_dialog_answer(r.reaped, r.exited, r.status, r.output);
}

bool zk_show_message_box(const zk_dialog_tool& tool, const char* caption, const char* text, zk_icon icon) {
    // The exit status is ignored: however the person closes the box, it counts as shown once the
    // program has started.
    return zk_run_child(tool.path, zk_message_box_arguments(tool, caption, text, icon)).started;
}

bool zk_desktop_present() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

void zk_desktop_dialogs(bool on) { desktop_dialogs.store(on); }
bool zk_desktop_dialogs_on() { return desktop_dialogs.load(); }
