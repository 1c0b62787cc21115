// Message boxes with no owner window and a single OK button.
#include <windows.h>

#include "platform/common/message_sink.h"

void zk_platform_message_box(const char* caption, const char* text, zk_icon icon) {
    if (!zk_deliver_message(caption, text, icon)) return;
    UINT flags = MB_OK;
    if (icon == zk_icon::error) flags |= MB_ICONERROR;
    if (icon == zk_icon::warning) flags |= MB_ICONWARNING;
    if (icon == zk_icon::information) flags |= MB_ICONINFORMATION;
    MessageBoxA(nullptr, text, caption, flags);
}
