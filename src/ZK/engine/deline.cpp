/*
 * Keeps a delay network as chains of groups and taps, and flattens it into an integer table that
 * the audio pass reads. Option handlers edit the objects and clear ready; prepare() then writes
 * the table, and process() looks up the output arrays and runs the pass sample by sample or in
 * chunks. Both paths share one circular memory whose write position moves down, so older samples
 * lie at higher indexes. The table's budget, tableLength, is kept by the handlers, not by
 * prepare().
 */
#include "ZK/engine/deline.h"

#include <algorithm>
#include <utility>

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/deline_loops.h"

namespace {

// Masking wraps an index only because kMemory is a power of two: stepping down from slot 0 gives
// 65535, the top slot.
constexpr uint32_t kMemoryMask = ZK_Effect_Deline::kMemory - 1;  // shared with deline_block.cpp

// Q23 and Q31 gains from a number given to "ga", "gf" or "da".
int32_t q_gain(long double value, long double one) { return zk_trunc_i32(value * one); }

// Compares addresses and never dereferences wanted, so a number that points nowhere just finds no
// match.
template <class T>
T* find_owner(const ZK_Chain& chain, const void* wanted) {
    for (T* t : chain.owners<T>())
        if (t == wanted) return t;
    return nullptr;
}

// An object named by a value: only one of the given chain is accepted, since a stale or foreign
// address would let later options write into another delay line's table.
template <class T>
T* select(const ZK_Chain& chain, const ZK_value& v) {
    if (v.kind != ZK_KIND_POINTER && v.kind != ZK_KIND_INT) return nullptr;
    return find_owner<T>(chain, v.asPointer());
}

}  // namespace

ZK_Effect_Deline_Group_Delay::~ZK_Effect_Deline_Group_Delay() {
    if (link.chain) link.chain->remove(&link);
}

// The taps go first, while the chain they unlink themselves from still exists.
ZK_Effect_Deline_Group::~ZK_Effect_Deline_Group() {
    clearTaps();
    if (link.chain) link.chain->remove(&link);
}

int32_t ZK_Effect_Deline_Group::clearTaps() {
    int32_t removed = 0;
    // The loop ends because each tap's destructor takes its link out of this chain. The table
    // budget is left to the caller, which needs the count for that.
    while (taps.count > 0) {
        delete taps.first()->as<ZK_Effect_Deline_Group_Delay>();
        ++removed;
    }
    // Otherwise "dt" and "da" would write to a deleted tap.
    currentTap = nullptr;
    return removed;
}

// A group takes at least four entries, so the per-group arrays need a quarter of the table's size:
// 64 for 256. The scratch rows are one for the feedback, one for a plain group's sums and one for
// each feedback group.
ZK_Effect_Deline::ZK_Effect_Deline()
    : memory_(new int32_t[kMemory]()),
      table_(new int32_t[kSmallTable]()),
      outputs_(new Output[kSmallTable / 4]),
      groupTaps_(new int32_t[kSmallTable / 4]()),
      groupOutputs_(new ZK_Buffer*[kSmallTable / 4]()),
      scratch_(new int32_t[(kBlockFeedbackGroups + 2) * kBlockMax]()) {}

ZK_Effect_Deline::~ZK_Effect_Deline() {
    while (groups.count > 0) delete groups.first()->as<ZK_Effect_Deline_Group>();
}

void ZK_Effect_Deline::forget(const ZK_Object* gone) {
    zk_forget(gone, input);
    for (ZK_Effect_Deline_Group* group : groups.owners<ZK_Effect_Deline_Group>()) zk_forget(gone, group->output);
    // The prepared copies matter too: findOutputs() reads these, not the groups.
    for (int32_t g = 0; g < preparedGroups_; ++g) zk_forget(gone, groupOutputs_[g]);
    ready = false;  // the next pass lays the table out again from what is left
}

// Runs at most once, as makeOrSelect() refuses anything beyond kTable; a second run would free the
// small arrays. Entries keep their indexes, so the slots stored in the taps stay valid for live
// patches.
void ZK_Effect_Deline::growTable() {
    std::unique_ptr<int32_t[]> table(new int32_t[kTable]());
    std::unique_ptr<Output[]> outputs(new Output[kMaxGroups]);
    std::unique_ptr<int32_t[]> groupTaps(new int32_t[kMaxGroups]());
    std::unique_ptr<ZK_Buffer*[]> groupOutputs(new ZK_Buffer*[kMaxGroups]());
    std::copy(table_.get(), table_.get() + tableCapacity_, table.get());
    std::copy(outputs_.get(), outputs_.get() + tableCapacity_ / 4, outputs.get());
    std::copy(groupTaps_.get(), groupTaps_.get() + tableCapacity_ / 4, groupTaps.get());
    std::copy(groupOutputs_.get(), groupOutputs_.get() + tableCapacity_ / 4, groupOutputs.get());
    smallTable_ = std::exchange(table_, std::move(table));
    smallOutputs_ = std::exchange(outputs_, std::move(outputs));
    smallGroupTaps_ = std::exchange(groupTaps_, std::move(groupTaps));
    smallGroupOutputs_ = std::exchange(groupOutputs_, std::move(groupOutputs));
    tableCapacity_ = kTable;
    ready = false;
}

// The position is left alone: with the memory all zeros, every starting slot sounds the same.
void ZK_Effect_Deline::reset() {
    // A line that has run no pass since it was made or last cleared holds zeros already: the 256 KB
    // are not written again (a host's first resume follows the construction that cleared them).
    if (!silent_) std::fill(memory_.get(), memory_.get() + kMemory, 0);
    silent_ = true;
}

// Each group is written as a delay and amplitude pair per tap, then four words. With two taps the
// first group fills entries 0 to 3 with pairs and 4 to 7 with the marker, gain, output number and
// feedback; the next group starts at 8.
void ZK_Effect_Deline::prepare() {
    if (!input) return;
    int32_t* table = table_.get();
    int32_t t = 0, g = 0;
    for (ZK_Effect_Deline_Group* group : groups.owners<ZK_Effect_Deline_Group>()) {
        // The option handlers refuse what does not fit; this only guards the table's end.
        if (g == tableCapacity_ / 4 || t + 4 + 2 * group->taps.count > tableCapacity_) break;
        for (ZK_Effect_Deline_Group_Delay* tap : group->taps.owners<ZK_Effect_Deline_Group_Delay>()) {
            const long double samples = tap->inSamples ? static_cast<long double>(tap->time)
                                                       : static_cast<long double>(clock) * static_cast<long double>(tap->time);
            tap->delaySlot = t;
            table[t++] = zk_trunc_i32(samples);
            tap->amplitudeSlot = t;
            table[t++] = tap->amplitude;
        }
        groupOutputs_[g] = group->output;
        groupTaps_[g] = group->taps.count;
        // The loops count taps by groupTaps_ and step over this marker without reading it.
        table[t++] = -1;
        table[t++] = group->gain;
        // Numbered from 1, so that 0 can mean no output.
        table[t++] = group->output ? g + 1 : 0;  // the group's output, by number
        table[t++] = group->feedback;
        ++g;
    }
    preparedGroups_ = g;
    findOutputs();
    ready = true;
}

void ZK_Effect_Deline::findOutputs() {
    for (int32_t g = 0; g < preparedGroups_; ++g) {
        // A buffer without storage takes nothing: no sample of the pass falls within its length.
        Output& out = outputs_[g];
        int32_t* array = accessBuffer(groupOutputs_[g]);
        out.length = array ? groupOutputs_[g]->samples() : 0;
        out.end = array ? array + out.length : nullptr;
    }
}

template <int32_t Mode>
void ZK_Effect_Deline::run(const int32_t* in, int32_t n) {
    const int32_t* table = table_.get();
    int32_t* memory = memory_.get();
    uint32_t p = static_cast<uint32_t>(position) & kMemoryMask;
    for (int32_t i = 0; i < n; ++i) {
        int32_t w = in[i];
        int32_t t = 0;
        for (int32_t g = 0; g < preparedGroups_; ++g) {
            int32_t sum = 0;
            // Indexes wrap within the memory whatever delay the table holds.
            for (int32_t k = groupTaps_[g]; k > 0; --k, t += 2) {
                // A delay of 0 reads the slot written just before this one. A delay of 65535 wraps
                // to p itself, which still holds the sample from 65536 steps ago because the write
                // comes last.
                const int32_t m = memory[(p + static_cast<uint32_t>(table[t]) + 1u) & kMemoryMask];
                sum = zk_add(sum, zk_low32((static_cast<int64_t>(m) * table[t + 1]) >> 31));
            }
            const int32_t gain = table[t + 1], slot = table[t + 2], feedback = table[t + 3];
            t += 4;
            if (slot) {
                const Output& out = outputs_[slot - 1];
                // An output shorter than the input takes only the block's last samples.
                if (i - n + out.length >= 0) {
                    // With a pass of 64 and an output of 16 samples, writing starts at i = 48, at
                    // end[-16].
                    int32_t& o = out.end[i - n];
                    // The product needs 64 bits, and the shift rounds down: at the default gain a
                    // sum of 1000 gives 999, and -1000 stays -1000.
                    o = zk_combine_as<Mode>(o, zk_low32((static_cast<int64_t>(sum) * gain) >> 23));
                }
            }
            w = zk_add(w, zk_low32((static_cast<int64_t>(sum) * feedback) >> 23));
        }
        memory[p] = w;
        p = (p - 1u) & kMemoryMask;
    }
    position = static_cast<int32_t>(p);
}

void ZK_Effect_Deline::process() {
    // Must come before blockLength(), which compares these arrays with the input to detect a
    // shared buffer.
    findOutputs();
    const int32_t* in = accessBuffer(input);
    if (!in) return;
    const int32_t n = input->samples();
    silent_ = false;
    const int32_t chunk = blockPath ? blockLength(in, n) : 0;
    if (chunk == 0) {
        zk_with_mode(mode, [&](auto m) { run<m()>(in, n); });
        return;
    }
    const zk_deline_loops& loops = zk_deline_loops_at(zk_simd_level());
    // One chunk length serves the whole pass, since the taps' distances from the position do not
    // change. A pass of 2500 with chunks of 1024 runs as 1024, 1024 and 452.
    for (int32_t from = 0; from < n; from += chunk) runBlock(in, from, std::min(chunk, n - from), n, loops);
}

ZK_value ZK_Effect_Deline::m_i(ZK_Effect_Deline* e, ZK_value v) {
    if (zk_get_buffer(v, e->input)) e->ready = false;
    return ZK_value::pointer(e->input);
}

template <class T>
T* ZK_Effect_Deline::makeOrSelect(ZK_Chain& chain, const ZK_value& v, int32_t entries) {
    // Selecting leaves the table as it is, so ready stays set; a value that names no member
    // answers null, which also drops the caller's current selection.
    if (!v.isEmpty()) return select<T>(chain, v);
    // A full table takes no new one; the options that follow then have nothing to act on.
    if (tableLength + entries > kTable) return nullptr;
    // With 254 entries in use, a new group needs 258 and triggers the growth.
    if (tableLength + entries > tableCapacity_) growTable();
    auto* made = new T;
    chain.insert(&made->link);
    tableLength += entries;
    ready = false;
    return made;
}

ZK_value ZK_Effect_Deline::m_g(ZK_Effect_Deline* e, ZK_value v) {
    e->currentGroup = e->makeOrSelect<ZK_Effect_Deline_Group>(e->groups, v, 4);
    return ZK_value::pointer(e->currentGroup);
}

ZK_value ZK_Effect_Deline::m_go(ZK_Effect_Deline* e, ZK_value v) {
    ZK_Effect_Deline_Group* group = e->currentGroup;
    if (!group) return ZK_value::pointer(nullptr);
    if (zk_get_buffer(v, group->output)) e->ready = false;
    return ZK_value::pointer(group->output);
}

ZK_value ZK_Effect_Deline::m_ga(ZK_Effect_Deline* e, ZK_value v) {
    return e->groupGain(&ZK_Effect_Deline_Group::gain, v);
}

ZK_value ZK_Effect_Deline::m_gf(ZK_Effect_Deline* e, ZK_value v) {
    return e->groupGain(&ZK_Effect_Deline_Group::feedback, v);
}

ZK_value ZK_Effect_Deline::groupGain(int32_t ZK_Effect_Deline_Group::*gain, const ZK_value& v) {
    ZK_Effect_Deline_Group* group = currentGroup;
    if (!group) return ZK_value::integer(0);
    double x;
    if (zk_get_double(v, x)) {
        // Truncates, so 0.5 is stored, and answered, as 4194303.
        group->*gain = q_gain(x, 8388607.0L);
        ready = false;
    }
    return ZK_value::integer(group->*gain);
}

ZK_value ZK_Effect_Deline::m_gc(ZK_Effect_Deline* e, ZK_value) {
    if (ZK_Effect_Deline_Group* group = e->currentGroup) {
        // Two entries go back per tap, while the group keeps its own four: clearing three taps
        // frees six.
        e->tableLength -= 2 * group->clearTaps();
        e->ready = false;
    }
    return ZK_EMPTY;
}

ZK_value ZK_Effect_Deline::m_d(ZK_Effect_Deline* e, ZK_value v) {
    ZK_Effect_Deline_Group* group = e->currentGroup;
    if (!group) return ZK_value::pointer(nullptr);
    // The current tap belongs to the group, so reselecting a group with "g" returns to the tap
    // last chosen in it.
    group->currentTap = e->makeOrSelect<ZK_Effect_Deline_Group_Delay>(group->taps, v, 2);
    return ZK_value::pointer(group->currentTap);
}

ZK_value ZK_Effect_Deline::m_dt(ZK_Effect_Deline* e, ZK_value v) {
    ZK_Effect_Deline_Group_Delay* tap = e->currentGroup ? e->currentGroup->currentTap : nullptr;
    if (!tap) return ZK_value::real(0);
    if (v.isNumber()) {
        // The kind of number picks the unit: an integer counts samples, another number seconds.
        tap->inSamples = v.kind == ZK_KIND_INT;
        int32_t patched;
        zk_get_int(v, patched);
        zk_get_real(v, tap->time);
        // Live retuning: the entry takes the value as given now; the rebuild applies the clock.
        if (tap->delaySlot >= 0 && tap->delaySlot < e->tableCapacity_) e->table_[tap->delaySlot] = patched;
        e->ready = false;
    }
    return ZK_value::real(tap->time);
}

ZK_value ZK_Effect_Deline::m_da(ZK_Effect_Deline* e, ZK_value v) {
    ZK_Effect_Deline_Group_Delay* tap = e->currentGroup ? e->currentGroup->currentTap : nullptr;
    if (!tap) return ZK_value::integer(0);
    double x = 0;  // a bare "da" silences the tap
    // The empty test comes first, so x keeps its 0 for a bare "da"; a value that is no number
    // changes nothing.
    if (v.isEmpty() || zk_get_double(v, x)) {
        tap->amplitude = q_gain(x, 2147483647.0L);
        // The slot is -1 until prepare() has placed the tap. An amplitude does not depend on the
        // clock, so the rebuild writes this same value.
        if (tap->amplitudeSlot >= 0 && tap->amplitudeSlot < e->tableCapacity_) e->table_[tap->amplitudeSlot] = tap->amplitude;
        e->ready = false;
    }
    return ZK_value::integer(tap->amplitude);
}

ZK_value ZK_Effect_Deline::m_delete(ZK_Effect_Deline* e, ZK_value) {
    delete e;
    return ZK_EMPTY;
}

const ZK_option ZK_Effect_Deline::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Deline),
    ZK_TABLE_OPTION(ZK_Effect_Deline, i),
    ZK_TABLE_OPTION(ZK_Effect_Deline, g),
    ZK_TABLE_OPTION(ZK_Effect_Deline, go),
    ZK_TABLE_OPTION(ZK_Effect_Deline, ga),
    ZK_TABLE_OPTION(ZK_Effect_Deline, gf),
    ZK_TABLE_OPTION(ZK_Effect_Deline, gc),
    ZK_TABLE_OPTION(ZK_Effect_Deline, d),
    ZK_TABLE_OPTION(ZK_Effect_Deline, dt),
    ZK_TABLE_OPTION(ZK_Effect_Deline, da),
    ZK_TABLE_OPTION(ZK_Effect_Deline, delete),
    ZK_TABLE_BASE(ZK_Effect::options),
};
