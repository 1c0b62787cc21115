// ZK_Effect_Deline: a multi-tap delay network with feedback. One circular memory is written once per
// input sample; groups of taps read it, send their sum to an output buffer and feed it back.
#pragma once
#include <cstdint>
#include <memory>

#include "ZK/core/chain.h"
#include "ZK/engine/effect.h"

struct zk_deline_loops;

// A tap: a delay and an amplitude. Made and selected by the delay line's "d"; not in the registry.
class ZK_Effect_Deline_Group_Delay : public ZK_Object {
public:
    int32_t amplitude = 0;    // Q31
    float time = 0;           // seconds, or samples when inSamples
    bool inSamples = false;
    int32_t delaySlot = -1;   // where prepare() put the delay in the table, for live patches
    int32_t amplitudeSlot = -1;
    ZK_Chain_Item link{this};
    ~ZK_Effect_Deline_Group_Delay() override;
};

// A group: the taps it sums, its output gain and buffer and its feedback gain. Made by "g".
class ZK_Effect_Deline_Group : public ZK_Object {
public:
    int32_t feedback = 0;         // gf, Q23
    int32_t gain = 8388607;       // ga, Q23
    ZK_Buffer* output = nullptr;  // none: the group only feeds back
    ZK_Chain taps;
    ZK_Effect_Deline_Group_Delay* currentTap = nullptr;
    ZK_Chain_Item link{this};
    ~ZK_Effect_Deline_Group() override;
    // Destroys every tap; answers how many there were.
    int32_t clearTaps();
};

class ZK_Effect_Deline : public ZK_Effect {
public:
    static constexpr int32_t kMemory = 65536;   // samples of delay memory
    static constexpr int32_t kTable = 16384;    // program-table entries
    static constexpr int32_t kMaxGroups = kTable / 4;
    // The table and the arrays per group start this small (a chain's line uses a few dozen entries,
    // and twenty full tables would take 3 MB) and are made full size by the option handler that first
    // needs more.
    static constexpr int32_t kSmallTable = 256;

    ZK_Buffer* input = nullptr;
    ZK_Chain groups;
    ZK_Effect_Deline_Group* currentGroup = nullptr;
    int32_t position = 0;     // P: where the next sample goes; moves down
    int32_t tableLength = 0;  // 4 per group plus 2 per tap

    // The block path (below) runs chunks of at most this many samples, and of at least kBlockMin
    // unless the pass is shorter, for networks of at most kBlockFeedbackGroups feedback groups.
    static constexpr int32_t kBlockMax = 1024;
    static constexpr int32_t kBlockMin = 16;
    static constexpr int32_t kBlockFeedbackGroups = 2;
    // False forces the sample-by-sample loop everywhere; the tests compare the two paths.
    bool blockPath = true;

    ZK_Effect_Deline();
    ~ZK_Effect_Deline() override;

    // Lays the table out from the groups and taps (audio thread, before process while not ready):
    // the option handlers that change them, the clock and a buffer going call for it again.
    void prepare() override;
    void process() override;  // audio thread
    void update() override { ready = false; }
    void reset() override;
    void forget(const ZK_Object* gone) override;

    // The chunk length in which the prepared network can take the block path for a pass of n
    // samples of in, or 0 when it must run sample by sample.
    int32_t blockLength(const int32_t* in, int32_t n) const;

    const int32_t* memory() const { return memory_.get(); }
    const int32_t* table() const { return table_.get(); }

    static ZK_value m_i(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_g(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_go(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_ga(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_gf(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_gc(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_d(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_dt(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_da(ZK_Effect_Deline* e, ZK_value v);
    static ZK_value m_delete(ZK_Effect_Deline* e, ZK_value v);
    static const ZK_option options[];

private:
    // Where each group's output goes this pass; the table refers to it by group number.
    struct Output {
        int32_t* end = nullptr;  // just past the samples the buffer holds
        int32_t length = 0;      // samples the array holds
    };
    template <int32_t Mode>
    void run(const int32_t* in, int32_t n);
    // The same pass group by group over the whole block, for networks where that reads exactly the
    // samples the sample-by-sample loop reads (deline_block.cpp).
    // Samples [from, from + count) of a pass of n.
    void runBlock(const int32_t* in, int32_t from, int32_t count, int32_t n, const zk_deline_loops& loops);
    void accumulate(int32_t* sum, int32_t t, int32_t taps, uint32_t p, int32_t n, const zk_deline_loops& loops) const;
    // "g" and "d": with no value a new group or tap of `entries` table entries, added to chain and
    // answered (none while the table is full); with a value the member of chain it names, if any.
    template <class T>
    T* makeOrSelect(ZK_Chain& chain, const ZK_value& v, int32_t entries);
    // "ga" and "gf": a Q23 gain of the current group.
    ZK_value groupGain(int32_t ZK_Effect_Deline_Group::*gain, const ZK_value& v);

    // The table made full size, from an option handler (host main thread); the small arrays stay
    // until the line goes, as a pass may still be reading them.
    void growTable();
    // Where each group's output goes this pass: the arrays are looked up in every pass, as a
    // buffer's length, storage and crossfade may change between passes without the table changing.
    void findOutputs();

    std::unique_ptr<int32_t[]> memory_;
    bool silent_ = true;  // memory_ holds only zeros: no pass has written it since it was cleared
    int32_t tableCapacity_ = kSmallTable;   // entries table_ holds; groups: a quarter of it
    std::unique_ptr<int32_t[]> table_;
    std::unique_ptr<Output[]> outputs_;
    std::unique_ptr<int32_t[]> groupTaps_;  // taps per group, as prepare() laid them out
    std::unique_ptr<ZK_Buffer*[]> groupOutputs_;  // each group's output buffer, likewise
    std::unique_ptr<int32_t[]> smallTable_, smallGroupTaps_;
    std::unique_ptr<Output[]> smallOutputs_;
    std::unique_ptr<ZK_Buffer*[]> smallGroupOutputs_;
    std::unique_ptr<int32_t[]> scratch_;    // the block path's sums, kBlockMax per row
    int32_t preparedGroups_ = 0;
};
