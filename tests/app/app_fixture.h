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
#include "support/message_reports.h"

// An application made, set up and destroyed as the plug-in does it. The interpreter notes on
// standard output that classes of other builds are missing; the test's output is kept free of them.
class TestApp {
public:
    explicit TestApp(int32_t rate = 44100) {
        ::testing::internal::CaptureStdout();
        app_ = std::make_unique<ZK_Application>();
        app_->init();
        app_->setClock(rate);
        ::testing::internal::GetCapturedStdout();
    }
    ~TestApp() {
        ::testing::internal::CaptureStdout();
        app_->destroy();
        app_.reset();
        ::testing::internal::GetCapturedStdout();
    }
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    ZK_Application& operator*() const { return *app_; }
    ZK_Application* operator->() const { return app_.get(); }
    ZK_Application* get() const { return app_.get(); }

private:
    std::unique_ptr<ZK_Application> app_;
};

class AppTest : public ::testing::Test {
protected:
    std::vector<zk_message_report> messages;  // the preset messages (caption "Error")
    std::vector<zk_message_report> framework; // framework reports ("ERROR"), e.g. artwork not built
    MessageReports reports{[this](const zk_message_report& r) {
        (r.caption == "Error" ? messages : framework).push_back(r);
    }};
    TestApp app;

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
