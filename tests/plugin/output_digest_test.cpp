// The output of every factory program, pinned by a digest of its samples' bits: any change to the
// engine that alters one bit of any program's output fails here. The digests were recorded from the
// straightforward per-sample engine (commit 7cb9ad1); faster code must reproduce them exactly.
//
// To record them again (only when a change of sound is intended), run
//   KORVESSA_PRINT_DIGESTS=1 build/native/tests/korvessa_plugin_tests --gtest_filter='OutputDigest.*'
// and paste the printed table into output_digests.h.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The start of the demo through one program, as a host renders it from a fresh instance.
uint64_t digest(const output_digest_config& config, int program) {
    std::vector<float> input = zk_demo_riff(config.rate);
    input.resize(static_cast<size_t>(config.seconds * config.rate));
    AEffect* e = fake_host_start(static_cast<float>(config.rate), config.block);
    zk_bridge_load_program(e, program);
    std::vector<float> left, right;
    fake_host_render(e, input, config.block, left, right);
    fake_host_stop(e);
    return fnv1a(left, right);
}

TEST(OutputDigest, EveryFactoryProgramKeepsItsBits) {
    const bool print = std::getenv("KORVESSA_PRINT_DIGESTS") != nullptr;
    ASSERT_EQ(zk_bridge_program_count(), kOutputDigestPrograms);
    for (const output_digest_config& config : kOutputDigestConfigs) {
        if (print) std::printf("    {%d, %d, %d, {\n", config.rate, config.block, config.seconds);
        for (int p = 0; p < kOutputDigestPrograms; ++p) {
            const uint64_t d = digest(config, p);
            if (print) std::printf("        0x%016llXull,  // %s\n", static_cast<unsigned long long>(d), zk_bridge_program_name(p));
            EXPECT_EQ(d, config.digests[p]) << "rate " << config.rate << ", block " << config.block << ", program " << p
                                            << " (" << zk_bridge_program_name(p) << ")";
        }
        if (print) std::printf("    }},\n");
    }
}

// The same bits from every vector level below the one the processor runs by default (that one is
// checked above), and from the plain pass without the execution plan: the short-block render.
TEST(OutputDigest, EveryVectorLevelKeepsTheBits) {
    const output_digest_config& config = kOutputDigestConfigs[1];
    for (int32_t l = ZK_SIMD_PLAIN; l < zk_simd_supported(); ++l) {
        const auto level = static_cast<zk_simd>(l);
        ASSERT_TRUE(zk_simd_force(level));
        for (int p = 0; p < kOutputDigestPrograms; ++p)
            EXPECT_EQ(digest(config, p), config.digests[p]) << zk_simd_name(level) << ", rate " << config.rate
                                                            << ", block " << config.block << ", program " << p;
    }
    zk_simd_force(zk_simd_supported());
}

}  // namespace
