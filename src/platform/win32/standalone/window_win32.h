// The stand-alone program's window on Windows: a top-level window holding the editor, a timer for
// the editor's GUI-side work, and the message loop until the user closes it.
#pragma once
#include <string>

class zk_standalone_host;

// The timer's period: the editor's idle work (widget repaints) this often.
inline constexpr unsigned zk_win32_idle_ms = 30;

// GUI thread (the program's main thread). Answers false, after a message box, when the window cannot
// be made; true once the user has closed it (the editor is closed by then).
bool zk_win32_run_window(zk_standalone_host& host, const std::string& title);

// The window class of the program's top-level window, for tests that look for it.
inline constexpr const char* zk_win32_window_class = "KorvessaStandalone";
