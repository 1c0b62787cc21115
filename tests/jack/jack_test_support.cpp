/*
 * Helpers that give a JACK test its input and a reference to compare with. demo_signal builds the
 * riff; render_offline plays it through the plug-in's own entry point in a zk_vst_host, with no
 * JACK server, and hands back two channels aligned with the signal. wait_until bounds each wait on
 * another thread or process.
 */
#include "jack_test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "demo_riff.h"
#include "korvessa_bridge.h"
#include "plugin/entry.h"
#include "vst_host.h"

namespace {
// 200 * 256 = 51200 frames, a little over a second at 48000 Hz.
constexpr size_t lead_in = 200 * jack_period;
}  // namespace

bool wait_until(const std::function<bool()>& done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        // The deadline is checked only after done has answered false, so done is asked at least
        // once even with ms = 0.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<float> demo_signal(int copies) {
    std::vector<float> riff = zk_demo_riff(jack_rate);
    // Cuts or zero-pads the riff to 96000 samples, so copies start exactly two seconds apart.
    riff.resize(2 * jack_rate);
    std::vector<float> out;
    for (int i = 0; i < copies; ++i) out.insert(out.end(), riff.begin(), riff.end());
    return out;
}

void render_offline(int program, bool restored, const std::vector<float>& signal, std::vector<float>& left,
                    std::vector<float>& right) {
    zk_vst_host host, source;
    std::string error;
    ASSERT_TRUE(host.create(&VSTPluginMain, error)) << error;
    host.start(static_cast<float>(jack_rate), jack_period);
    if (restored) {
        ASSERT_TRUE(source.create(&VSTPluginMain, error)) << error;
        source.start(static_cast<float>(jack_rate), jack_period);
        zk_bridge_load_program(source.effect(), program);
        for (int i = 0; i < source.effect()->numParams; ++i)
            host.effect()->setParameter(host.effect(), i, source.effect()->getParameter(source.effect(), i));
        source.stop();
    } else {
        zk_bridge_load_program(host.effect(), program);
    }
    std::vector<float> input(lead_in, 0.0f);
    input.insert(input.end(), signal.begin(), signal.end());
    host.render(input, left, right);
    host.stop();
    // Drops the lead-in from the output, so that left[0] answers signal[0].
    left.erase(left.begin(), left.begin() + lead_in);
    right.erase(right.begin(), right.begin() + lead_in);
}
