// Every factory program through the application's pipe, cut into sub-blocks as block processing cuts
// a host block: finite output of plausible level, no allocation while the pipe runs, and an
// application that can be made and dropped many times without a leak.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/simd.h"
#include "ZK/engine/soundpipe.h"
#include "alloc_probe.h"
#include "app_fixture.h"
#include "plugin/app_block_io.h"

namespace {

constexpr int32_t rate = 44100;

// One host block through block processing, without the output fade that a load starts.
void run_block(ZK_Application& app, const float* in, float* left, float* right, int32_t frames) {
    zk_block_io io = zk_app_block_io(app);
    io.fade = nullptr;
    float* ins[] = {const_cast<float*>(in)};
    float* outs[] = {left, right};
    processBlock(io, ins, outs, frames);
}

// A plucked-string-like test signal: two partials with a decay, re-struck every half second.
std::vector<float> test_signal(int32_t frames) {
    std::vector<float> s(frames);
    for (int32_t n = 0; n < frames; ++n) {
        double t = static_cast<double>(n % (rate / 2)) / rate;
        double env = std::exp(-4.0 * t);
        double ph = 2.0 * 3.141592653589793 * 110.0 * n / rate;
        s[n] = static_cast<float>(0.5 * env * (std::sin(ph) + 0.5 * std::sin(2.0 * ph)));
    }
    return s;
}

double db(double x) { return 20.0 * std::log10(std::max(x, 1e-30)); }

class RenderTest : public AppTest {
protected:
};

TEST_F(RenderTest, EveryFactoryProgramGivesFiniteOutputOfPlausibleLevel) {
    const int32_t frames = 3 * rate;
    const int32_t hostBlock = 700;  // sub-blocks of 512 and 188
    std::vector<float> in = test_signal(frames), left(frames), right(frames);
    double inRms = 0, inPeak = 0;
    for (float x : in) {
        inRms += static_cast<double>(x) * x;
        inPeak = std::max(inPeak, static_cast<double>(std::fabs(x)));
    }
    std::printf("input: RMS %.1f dBFS, peak %.1f dBFS\n", db(std::sqrt(inRms / frames)), db(inPeak));
    for (int32_t p = 0; p < zk_program_count; ++p) {
        app->currentProgram = p;
        app->loadProgram();
        app->pipe->reset();
        int64_t allocations = 0;
        for (int32_t at = 0; at < frames; at += hostBlock) {
            int32_t n = std::min(hostBlock, frames - at);
            alloc_probe::arm();
            run_block(*app, in.data() + at, left.data() + at, right.data() + at, n);
            allocations += alloc_probe::disarm();
        }
        EXPECT_EQ(allocations, 0) << "program " << p;
        double sum = 0, peak = 0;
        bool finite = true;
        for (int32_t n = 0; n < frames; ++n) {
            for (float y : {left[n], right[n]}) {
                finite = finite && std::isfinite(y);
                sum += static_cast<double>(y) * y;
                peak = std::max(peak, static_cast<double>(std::fabs(y)));
            }
        }
        double rms = std::sqrt(sum / (2.0 * frames));
        std::printf("program %2d %-24s RMS %6.1f dBFS  peak %6.1f dBFS\n", p, zk_factory_programs[p].display,
                    db(rms), db(peak));
        EXPECT_TRUE(finite) << "program " << p;
        EXPECT_GT(db(rms), -60.0) << "program " << p << " is all but silent";
        EXPECT_LT(db(peak), 24.0) << "program " << p << " is far too loud";
    }
}

TEST_F(RenderTest, SplitBlocksCarryState) {
    // Two applications in the same state: one runs whole blocks, the other host blocks of 333 frames,
    // so that sub-blocks end in different places. The sound must not depend on where they end.
    TestApp other(rate);
    for (ZK_Application* a : {app.get(), other.get()}) {
        a->currentProgram = 9;
        a->loadProgram();
    }
    const int32_t frames = 4096;
    std::vector<float> in = test_signal(frames), l1(frames), r1(frames), l2(frames), r2(frames);
    // One block alike first: the switches that the load turned crossfade over one whole pass.
    std::vector<float> warm(512);
    for (ZK_Application* a : {app.get(), other.get()}) run_block(*a, in.data(), warm.data(), warm.data(), 512);
    run_block(*app, in.data(), l1.data(), r1.data(), frames);
    for (int32_t at = 0; at < frames; at += 333)
        run_block(*other, in.data() + at, l2.data() + at, r2.data() + at, std::min(333, frames - at));
    int32_t differ = 0;
    for (int32_t n = 0; n < frames; ++n) differ += l1[n] != l2[n] || r1[n] != r2[n];
    EXPECT_EQ(differ, 0);
}

// Every vector level gives the bits of the plain pass: one application per level renders every
// program in turn (each from the state the previous one left), the plain one first.
TEST_F(RenderTest, EveryVectorLevelGivesThePlainPassBits) {
    const int32_t frames = rate / 4, hostBlock = 700;
    const std::vector<float> in = test_signal(frames);
    std::vector<std::vector<float>> plain(zk_program_count);
    std::vector<float> left(frames), right(frames);
    for (int32_t l = ZK_SIMD_PLAIN; l <= zk_simd_runnable(); ++l) {
        const auto level = static_cast<zk_simd>(l);
        ASSERT_TRUE(zk_simd_force(level));
        TestApp a(rate);
        for (int32_t p = 0; p < zk_program_count; ++p) {
            a->currentProgram = p;
            a->loadProgram();
            for (int32_t at = 0; at < frames; at += hostBlock)
                run_block(*a, in.data() + at, left.data() + at, right.data() + at, std::min(hostBlock, frames - at));
            std::vector<float> both(left);
            both.insert(both.end(), right.begin(), right.end());
            if (level == ZK_SIMD_PLAIN)
                plain[p] = both;
            else
                EXPECT_EQ(std::memcmp(both.data(), plain[p].data(), sizeof(float) * both.size()), 0)
                    << "program " << p << " at " << zk_simd_name(level);
        }
    }
    zk_simd_force(zk_simd_supported());
}

TEST(AppLifecycle, MadeAndDroppedManyTimes) {
    MessageReports quiet;
    ::testing::internal::CaptureStdout();
    for (int n = 0; n < 100; ++n) {
        ZK_Application app;
        app.init();
        app.setClock(48000);
        if (n % 2) app.destroy();  // the plug-in destroys; a dropped application cleans up itself
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ZK_Soundpipe::current(), nullptr);
}

TEST(AppLifecycle, DestroyReportsAnEmptyWidgetSlotAndGoesOn) {
    MessageReports quiet;
    ::testing::internal::CaptureStdout();
    ZK_Application app;
    app.init();
    if (app.widgets[5]) {
        ZK_cmd("%o -delete", app.widgets[5]);
        app.widgets[5] = nullptr;
    }
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    app.destroy();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("NULL WIDGET\n"), std::string::npos);
    EXPECT_EQ(app.pipe, nullptr);
    for (ZK_Wid* w : app.widgets) EXPECT_EQ(w, nullptr);
}

}  // namespace

// The execution plan follows program changes: whatever program an instance starts with (the host's
// first is "Clean", the overdrive off), once another has loaded and its switches have settled the
// plan runs the same kernels as in an instance that started with it.
TEST_F(RenderTest, ThePlanFollowsAProgramChange) {
    const auto kernels = [](const ZK_Application& a) {
        std::string names;
        for (int32_t s = 0; s < a.pipe->plan.segments(); ++s) names += std::string(a.pipe->plan.segmentName(s)) + "; ";
        return names;
    };
    std::vector<float> in = test_signal(512), left(512), right(512);
    const auto settle = [&](ZK_Application& a, int32_t program) {
        a.currentProgram = program;
        a.loadProgram();
        for (int i = 0; i < 3; ++i) run_block(a, in.data(), left.data(), right.data(), 512);
    };
    TestApp fresh(rate);
    settle(*fresh, 9);
    const std::string want = kernels(*fresh);
    ASSERT_NE(want.find("drive section"), std::string::npos) << want;
    for (int32_t first = 0; first < zk_program_count; ++first) {
        TestApp a(rate);
        settle(*a, first);
        settle(*a, 9);
        EXPECT_EQ(kernels(*a), want) << "after program " << first;
    }
}
