// The Linux message box: the report always goes to standard error (a host's log keeps it) and, where
// desktop boxes are on and a dialog program is installed, into a window that waits for OK.
#include <cstdio>

#include "platform/common/message_sink.h"
#include "platform/x11/desktop_dialog.h"

void zk_platform_message_box(const char* caption, const char* text, zk_icon icon) {
    if (!zk_deliver_message(caption, text, icon)) return;
    std::fprintf(stderr, "[%s] %s\n", caption, text);
    if (!zk_desktop_dialogs_on() || !zk_desktop_present()) return;
    if (const std::optional<zk_dialog_tool> tool = zk_find_dialog_tool()) zk_show_message_box(*tool, caption, text, icon);
}
