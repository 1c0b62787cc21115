// Whole renders through the entry point: no allocation on the audio thread, the same samples at every
// host block size, independent instances and deterministic output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "alloc_counter.h"
#include "demo_riff.h"
#include "fake_host.h"
#include "app/param.h"
#include "korvessa_bridge.h"

namespace {

// Two seconds of the demo riff: chords and single notes, loud enough to drive every stage.
const std::vector<float>& riff() {
    static const std::vector<float> r = [] {
        std::vector<float> all = zk_demo_riff(44100);
        all.resize(2 * 44100);
        return all;
    }();
    return r;
}

struct render {
    std::vector<float> left, right;
};

// A load fades the output over the next two sub-blocks and cross-fades every effect it switches
// over the next pass; both follow the host's block length. Silence first keeps them out of the
// comparison: they then blend zeros.
render run(int program, int32_t block, bool settle = false) {
    AEffect* e = fake_host_start(44100.0f, block);
    zk_bridge_load_program(e, program);
    render r;
    if (settle) fake_host_render(e, std::vector<float>(4096, 0.0f), block, r.left, r.right);
    fake_host_render(e, riff(), block, r.left, r.right);
    fake_host_stop(e);
    return r;
}

TEST(PluginRender, NoAllocationWhileProcessing) {
    AEffect* e = fake_host_start();
    zk_bridge_load_program(e, 9);
    // With the editor open, so that the meter feed's paints are counted too.
    dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(1));
    std::vector<float> in(riff().begin(), riff().begin() + 8192), l(8192), r(8192);
    float* ins[] = {in.data()};
    float* outs[] = {l.data(), r.data()};
    e->processReplacing(e, ins, outs, 512);  // warm: first passes may prepare effects
    size_t allocations;
    {
        allocation_scope scope;
        for (int32_t at = 0; at + 1300 <= 8192; at += 1300) {
            float* i2[] = {in.data() + at};
            float* o2[] = {l.data() + at, r.data() + at};
            e->processReplacing(e, i2, o2, 1300);
            e->processReplacing(e, i2, o2, 0);
        }
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    dispatch(e, effEditClose);
    fake_host_stop(e);
}

TEST(PluginRender, EveryHostBlockSizeGivesTheSameSamples) {
    const render reference = run(9, 512, true);
    for (int32_t block : {1, 7, 64, 4096}) {
        const render r = run(9, block, true);
        size_t differ = 0;
        for (size_t i = 0; i < reference.left.size(); ++i)
            differ += reference.left[i] != r.left[i] || reference.right[i] != r.right[i];
        EXPECT_EQ(differ, 0u) << "host block " << block;
    }
}

TEST(PluginRender, TwoInstancesAreIndependent) {
    const render soloClean = run(0, 512), soloHard = run(9, 512);
    AEffect* a = fake_host_start();
    AEffect* b = fake_host_start();
    zk_bridge_load_program(a, 0);
    zk_bridge_load_program(b, 9);
    render ra, rb;
    ra.left.assign(riff().size(), 0.0f), ra.right = ra.left, rb = ra;
    std::vector<float> in(riff());
    // Interleaved blocks, as a host running two tracks does.
    for (size_t at = 0; at < in.size(); at += 512) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(512, in.size() - at));
        float* ins[] = {in.data() + at};
        float* oa[] = {ra.left.data() + at, ra.right.data() + at};
        float* ob[] = {rb.left.data() + at, rb.right.data() + at};
        a->processReplacing(a, ins, oa, n);
        b->processReplacing(b, ins, ob, n);
    }
    fake_host_stop(a);
    fake_host_stop(b);
    EXPECT_TRUE(ra.left == soloClean.left && ra.right == soloClean.right);
    EXPECT_TRUE(rb.left == soloHard.left && rb.right == soloHard.right);
}

TEST(PluginRender, FactoryProgramsAreDeterministicAndFinite) {
    for (int p = 0; p < zk_bridge_program_count(); ++p) {
        const render first = run(p, 512), second = run(p, 512);
        EXPECT_TRUE(first.left == second.left && first.right == second.right) << "program " << p;
        size_t bad = 0;
        for (float s : first.left) bad += !std::isfinite(s);
        EXPECT_EQ(bad, 0u) << "program " << p;
    }
}

}  // namespace

namespace {

// Files from outside with every real pushed far past one end of its range: what is loaded is held
// to the range, so the sound stays finite and well below the engine's ceiling (8.0 at the output).
TEST(PluginRender, PresetValuesFarOutOfRangeGiveBoundedSound) {
    const std::string path = ::testing::TempDir() + "korvessa_far_out.ruxa";
    for (float far : {1e30f, -1e30f}) {
        AEffect* e = fake_host_start();
        zk_bridge_load_program(e, 9);
        ZK_Application& app = instance_of(e)->app;
        std::vector<unsigned char> bytes(212, 0);
        std::memcpy(bytes.data(), zk_preset_header, 32);
        for (int n = 0; n < zk_host_param_count; ++n) {
            uint32_t v = app.records[n]->bits();
            if (app.records[n]->kind == ZK_KIND_REAL) std::memcpy(&v, &far, 4);
            std::memcpy(bytes.data() + 32 + 4 * n, &v, 4);
        }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::string error;
        ASSERT_TRUE(zk_bridge_load_preset(e, path, error)) << error;
        std::vector<float> l, r;
        fake_host_render(e, riff(), 512, l, r);
        fake_host_stop(e);
        float peak = 0;
        double squares = 0;
        size_t bad = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            bad += !std::isfinite(l[i]) || !std::isfinite(r[i]);
            peak = std::max({peak, std::fabs(l[i]), std::fabs(r[i])});
            squares += static_cast<double>(l[i]) * l[i] + static_cast<double>(r[i]) * r[i];
        }
        // Held to their ranges, the loudest of these settings peaks near +10 dBFS at -6 dBFS RMS; taken as
        // they come, the chain runs pinned to the ceiling at +13 dBFS RMS.
        const double rms = std::sqrt(squares / (2.0 * static_cast<double>(l.size())));
        EXPECT_EQ(bad, 0u) << far;
        EXPECT_LT(peak, 7.9f) << far;
        EXPECT_LT(rms, 1.0) << far;
    }
    std::remove(path.c_str());
}

}  // namespace
