// The output of every factory program, pinned by a digest of its samples' bits: any change to the
// engine that alters one bit of any program's output fails here. The digests were recorded from the
// straightforward per-sample engine (commit 7cb9ad1); faster code must reproduce them exactly.
//
// To record them again (only when a change of sound is intended), run
//   KORVESSA_PRINT_DIGESTS=1 build/native/tests/korvessa_plugin_tests --gtest_filter='*OutputDigest*'
// and paste the printed table into output_digests.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ZK/engine/simd.h"
#include "demo_riff.h"
#include "fake_host.h"
#include "korvessa_bridge.h"
#include "output_digests.h"

namespace {

// FNV-1a over the bytes of each frame's left and right samples, in that order.
uint64_t fnv1a(const std::vector<float>& left, const std::vector<float>& right) {
    uint64_t h = 14695981039346656037ull;
    auto feed = [&h](float s) {
        uint32_t bits;
        std::memcpy(&bits, &s, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            h ^= (bits >> (8 * byte)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    for (size_t i = 0; i < left.size(); ++i) {
        feed(left[i]);
        feed(right[i]);
    }
    return h;
}

// The start of the demo through one program, as a host renders it from a fresh instance; its peak
// and RMS (of both channels, full scale 1) for the level check.
uint64_t digest(const output_digest_config& config, int program, double& peak, double& rms) {
    std::vector<float> input = zk_demo_riff(config.rate);
    input.resize(static_cast<size_t>(config.seconds * config.rate));
    AEffect* e = fake_host_start(static_cast<float>(config.rate), config.block);
    zk_bridge_load_program(e, program);
    std::vector<float> left, right;
    fake_host_render(e, input, config.block, left, right);
    fake_host_stop(e);
    peak = 0;
    double sum = 0;
    for (const std::vector<float>* channel : {&left, &right})
        for (float v : *channel) {
            peak = std::max(peak, std::fabs(static_cast<double>(v)));
            sum += static_cast<double>(v) * v;
        }
    rms = std::sqrt(sum / (2.0 * left.size()));
    return fnv1a(left, right);
}

// One test per row of the table (by index), so that the rows run side by side.
class OutputDigest : public ::testing::TestWithParam<size_t> {};

TEST_P(OutputDigest, EveryFactoryProgramKeepsItsBits) {
    const bool print = std::getenv("KORVESSA_PRINT_DIGESTS") != nullptr;
    const output_digest_config& config = kOutputDigestConfigs[GetParam()];
    ASSERT_EQ(zk_bridge_program_count(), kOutputDigestPrograms);
    if (print) std::printf("    {%d, %d, %g, {\n", config.rate, config.block, config.seconds);
    for (int p = 0; p < kOutputDigestPrograms; ++p) {
        double peak = 0, rms = 0;
        const uint64_t d = digest(config, p, peak, rms);
        // A coefficient out of its stable region shows as output at the fixed-point ceiling.
        EXPECT_LT(peak, 2.0) << "above +6 dBFS at rate " << config.rate << ", program " << p;
        EXPECT_LT(rms, 0.25) << "RMS above -12 dBFS at rate " << config.rate << ", program " << p;
        if (print) std::printf("        0x%016llXull,  // %s\n", static_cast<unsigned long long>(d), zk_bridge_program_name(p));
        EXPECT_EQ(d, config.digests[p]) << "rate " << config.rate << ", block " << config.block << ", program " << p
                                        << " (" << zk_bridge_program_name(p) << ")";
    }
    if (print) std::printf("    }},\n");
}

INSTANTIATE_TEST_SUITE_P(Rates, OutputDigest, ::testing::Range(size_t{0}, std::size(kOutputDigestConfigs)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             const output_digest_config& c = kOutputDigestConfigs[info.param];
                             return std::to_string(c.rate) + "_" + std::to_string(c.block);
                         });

// The same bits at every vector level the processor can run but the one it takes by default (that one
// is checked above), and in the plain pass without the execution plan: a short odd block and a high
// rate with long blocks.
class OutputDigestAtLevel : public ::testing::TestWithParam<int32_t> {};

TEST_P(OutputDigestAtLevel, EveryFactoryProgramKeepsItsBits) {
    const auto level = static_cast<zk_simd>(GetParam());
    ASSERT_TRUE(zk_simd_force(level));
    for (size_t row : {size_t{1}, size_t{6}}) {
        const output_digest_config& config = kOutputDigestConfigs[row];
        for (int p = 0; p < kOutputDigestPrograms; ++p) {
            double peak = 0, rms = 0;
            EXPECT_EQ(digest(config, p, peak, rms), config.digests[p])
                << zk_simd_name(level) << ", rate " << config.rate << ", block " << config.block << ", program " << p;
        }
    }
    zk_simd_force(zk_simd_supported());
}

std::vector<int32_t> levels_but_the_default() {
    std::vector<int32_t> levels;
    for (int32_t l = ZK_SIMD_PLAIN; l <= zk_simd_runnable(); ++l)
        if (l != zk_simd_supported()) levels.push_back(l);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, OutputDigestAtLevel, ::testing::ValuesIn(levels_but_the_default()),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(zk_simd_name(static_cast<zk_simd>(info.param)));
                         });

}  // namespace
