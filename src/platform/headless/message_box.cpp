// The headless message box: the report goes to the sink and to standard error.
#include <cstdio>

#include "platform/common/message_sink.h"

void zk_platform_message_box(const char* caption, const char* text, zk_icon icon) {
    if (zk_deliver_message(caption, text, icon)) std::fprintf(stderr, "[%s] %s\n", caption, text);
}
