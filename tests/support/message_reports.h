// Collects the message boxes shown while it lives, without echoing them to standard error; or hands
// them to a sink of the test's own.
#pragma once
#include <utility>
#include <vector>

#include "platform/common/message_sink.h"

class MessageReports {
public:
    MessageReports() : MessageReports([this](const zk_message_report& r) { seen.push_back(r); }) {}
    explicit MessageReports(zk_message_sink sink) {
        zk_headless_echo_messages(false);
        previous_ = zk_headless_set_message_sink(std::move(sink));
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
