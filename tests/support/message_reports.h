// Collects the message boxes shown while it lives, without echoing them to standard error.
#pragma once
#include <vector>

#include "platform/common/message_sink.h"

class MessageReports {
public:
    MessageReports() {
        zk_headless_echo_messages(false);
        previous_ = zk_headless_set_message_sink([this](const zk_message_report& r) { seen.push_back(r); });
    }
    ~MessageReports() {
        zk_headless_set_message_sink(previous_);
        zk_headless_echo_messages(true);
    }
    MessageReports(const MessageReports&) = delete;
    MessageReports& operator=(const MessageReports&) = delete;

    std::vector<zk_message_report> seen;

private:
    zk_message_sink previous_;
};
