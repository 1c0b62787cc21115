#include "platform/headless/message_box.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex sink_mutex;
zk_message_sink current_sink;
bool echo = true;
}  // namespace

zk_message_sink zk_headless_set_message_sink(zk_message_sink sink) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    std::swap(current_sink, sink);
    return sink;
}

void zk_headless_echo_messages(bool on) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    echo = on;
}

void zk_platform_message_box(const char* caption, const char* text, zk_icon icon) {
    zk_message_sink sink;
    bool to_stderr;
    {
        std::lock_guard<std::mutex> lock(sink_mutex);
        sink = current_sink;
        to_stderr = echo;
    }
    if (to_stderr) std::fprintf(stderr, "[%s] %s\n", caption, text);
    if (sink) sink({caption, text, icon});
}
