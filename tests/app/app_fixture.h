// An application built as the plug-in builds it, with the message box observed instead of shown.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/param.h"
#include "platform/common/message_sink.h"

class AppTest : public ::testing::Test {
protected:
    std::unique_ptr<ZK_Application> app;
    std::vector<zk_message_report> messages;  // the preset messages (caption "Error")
    std::vector<zk_message_report> framework; // framework reports ("ERROR"), e.g. artwork not built

    void SetUp() override {
        zk_headless_echo_messages(false);
        zk_headless_set_message_sink([this](const zk_message_report& r) {
            (r.caption == "Error" ? messages : framework).push_back(r);
        });
        ::testing::internal::CaptureStdout();  // the interpreter's notes about classes not yet built
        app = std::make_unique<ZK_Application>();
        app->init();
        app->setClock(44100);
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        ::testing::internal::CaptureStdout();
        app->destroy();
        app.reset();
        ::testing::internal::GetCapturedStdout();
        zk_headless_set_message_sink({});
        zk_headless_echo_messages(true);
    }

    ZK_Application::Param& rec(int n) { return *app->records[n]; }

    std::array<uint32_t, zk_host_param_count> values() const {
        std::array<uint32_t, zk_host_param_count> v{};
        for (int n = 0; n < zk_host_param_count; ++n) v[n] = app->records[n]->bits();
        return v;
    }

    std::string display(int n) {
        char t[8];
        app->parameterDisplay(n, t);
        return t;
    }
    std::string label(int n) {
        char t[8];
        app->parameterLabel(n, t);
        return t;
    }
    std::string name(int n) {
        char t[8];
        app->parameterName(n, t);
        return t;
    }
};
