/*
 * Holds one process-wide message sink and an echo flag, both guarded by the same mutex.
 */
#include "platform/common/message_sink.h"

#include <mutex>

namespace {
std::mutex sink_mutex;
zk_message_sink current_sink;
bool echo = true;
}  // namespace

zk_message_sink zk_headless_set_message_sink(zk_message_sink sink) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    // After the swap the parameter holds the previous sink, which is returned.
    std::swap(current_sink, sink);
    return sink;
}

void zk_headless_echo_messages(bool on) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    echo = on;
}

bool zk_deliver_message(const char* caption, const char* text, zk_icon icon) {
    zk_message_sink sink;
    bool show;
    {
        std::lock_guard<std::mutex> lock(sink_mutex);
        sink = current_sink;
        show = echo;
    }
    // Called on a copy with the mutex released, so a sink may report or install another sink
    // without deadlock.
    if (sink) sink({caption, text, icon});
    return show;
}
