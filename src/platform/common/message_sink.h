// Message boxes can be observed: tests and tools install a sink that receives every report the
// platform's message box shows. Shared by every platform.
#pragma once
#include <functional>
#include <string>

#include "ZK/core/platform.h"

struct zk_message_report {
    std::string caption;
    std::string text;
    zk_icon icon;
};

using zk_message_sink = std::function<void(const zk_message_report&)>;

// Installs the sink (an empty function removes it) and answers the previous one.
zk_message_sink zk_headless_set_message_sink(zk_message_sink sink);
// Whether the platform also shows the report its own way (standard error, a real box); on by default.
void zk_headless_echo_messages(bool on);

// For the platforms: hands the report to the sink, answers whether to show it as well.
bool zk_deliver_message(const char* caption, const char* text, zk_icon icon);
