// The headless message box: reports go to standard error and to a sink that tests and tools install.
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
// Whether reports are also written to standard error (on by default).
void zk_headless_echo_messages(bool on);
