// File dialogs and message boxes through the desktop's dialog program: zenity, kdialog or yad, the
// first found on PATH. Each is asked with its own arguments; the chosen path comes back on its
// standard output. GUI threads only: they wait for the person to answer.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZK/core/platform.h"

enum class zk_dialog_program { zenity, kdialog, yad };

struct zk_dialog_tool {
    zk_dialog_program program;
    std::string path;  // absolute
};

// What a file dialog asks.
struct zk_file_question {
    bool save = false;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
    std::string start;  // the last chosen path, or empty: the current directory
};

// The programs, in the order they are looked for, as a person would install them.
inline constexpr const char* zk_dialog_program_names = "zenity, kdialog or yad";

// The first dialog program on PATH (absolute entries only: a relative one would depend on the host's
// current directory), or none.
std::optional<zk_dialog_tool> zk_find_dialog_tool();

// The argument lists, argv[0] included.
std::vector<std::string> zk_file_dialog_arguments(const zk_dialog_tool& tool, const zk_file_question& q);
std::vector<std::string> zk_message_box_arguments(const zk_dialog_tool& tool, const char* caption, const char* text,
                                                  zk_icon icon);

// The path a file dialog program printed: its first line; none when it was cancelled or failed.
std::optional<std::string> zk_file_dialog_answer(bool reaped, bool exited, int status, const std::string& output);

// Asks the question with the tool, waiting for the answer.
std::optional<std::string> zk_ask_file(const zk_dialog_tool& tool, const zk_file_question& q);
// Shows a message box with the tool and waits until it is closed; false when it could not be shown.
bool zk_show_message_box(const zk_dialog_tool& tool, const char* caption, const char* text, zk_icon icon);

// Whether a desktop is there to show dialogs on (an X11 or Wayland display is named).
bool zk_desktop_present();

// Whether the desktop's dialog programs are asked: message boxes then also open a window (they always go
// to standard error) and file dialogs ask a person. Off by default, for tools and tests, whose file
// dialogs then answer none; the plug-in and the live program turn it on. Any thread.
void zk_desktop_dialogs(bool on);
bool zk_desktop_dialogs_on();
