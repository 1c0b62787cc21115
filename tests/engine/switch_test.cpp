// The one-block crossfade as the effects of this family take part in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ZK/engine/arith.h"
#include "ZK/engine/filters.h"
#include "rig.h"

namespace {

constexpr int32_t n = 8;

// A Copy switched on in "add" mode into b, read in the same pass by a steady Copy: the reader sees
// b fade from its old content at sample 0 to old + new at the end, (n - 1)/n of the new at n - 1.
TEST(Switch, OnInAddModeFadesInForASteadyReader) {
    Rig rig(n);
    ZK_Buffer* src = rig.buffer(std::vector<int32_t>(n, 800));
    ZK_Buffer* b = rig.buffer();
    ZK_Buffer* seen = rig.buffer();
    auto* adder = rig.effect("ZK_Effect_Copy -i %o -o %o -mode add -on 0", src, b);
    rig.effect("ZK_Effect_Copy -i %o -o %o", b, seen);
    rig.run(2);  // the first pass still switches it off; the second skips it
    std::fill(b->main, b->main + n, 1000);
    ZK_cmd("%o -on 1", adder);
    rig.run();
    for (int32_t j = 0; j < n; ++j) EXPECT_EQ(seen->main[j], 1000 + 100 * j) << j;
    EXPECT_EQ(seen->main[n - 1], 1000 + 800 * (n - 1) / n);
    std::fill(b->main, b->main + n, 1000);
    rig.run();
    for (int32_t j = 0; j < n; ++j) EXPECT_EQ(seen->main[j], 1800) << "steady after the switch, " << j;
}

// A Lopass switched off is processed once more, fading out, then reset and skipped; switched on
// again, it starts from its reset state.
TEST(Switch, OffProcessesOnceMoreThenResetsThenSkips) {
    Rig rig(n);
    ZK_Buffer* in = rig.buffer(std::vector<int32_t>(n, 1 << 28));
    ZK_Buffer* b = rig.buffer();
    ZK_Buffer* seen = rig.buffer();
    auto* lp = rig.effect<ZK_Effect_Lopass>("ZK_Effect_Lopass -i %o -o %o -mode add -clock 44100 -f 1500", in, b);
    rig.effect("ZK_Effect_Copy -i %o -o %o", b, seen);
    rig.run();
    const int32_t s = lp->s;
    ASSERT_NE(s, 0);

    ZK_cmd("%o -on 0", lp);
    std::fill(b->main, b->main + n, 0);
    rig.run();
    EXPECT_EQ(lp->s, 0) << "reset after its last pass";
    // In its last pass the filter went on from s; the reader saw that output fade to nothing.
    int32_t state = s;
    for (int32_t j = 0; j < n; ++j) {
        state = zk_onepole_step(state, 1 << 28, lp->k);
        EXPECT_EQ(seen->main[j], static_cast<int32_t>(static_cast<int64_t>(state) * (n - j) / n)) << j;
    }
    std::fill(b->main, b->main + n, 5);
    rig.run();
    EXPECT_EQ(seen->main[0], 5) << "skipped";
    EXPECT_EQ(seen->main[n - 1], 5) << "skipped";

    ZK_cmd("%o -on 1", lp);
    std::fill(b->main, b->main + n, 0);
    rig.run();
    state = 0;
    for (int32_t j = 0; j < n; ++j) {
        state = zk_onepole_step(state, 1 << 28, lp->k);
        EXPECT_EQ(seen->main[j], static_cast<int32_t>(static_cast<int64_t>(state) * j / n)) << j;
    }
}

}  // namespace
