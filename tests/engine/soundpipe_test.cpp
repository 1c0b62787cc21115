/*
 * Checks, through command strings and direct calls, how a pipe treats the buffers and effects made
 * under it: their lengths, reset, a throwing effect and the order in which effects run. An object
 * joins the pipe that is current at its creation, so the order of creation is part of each test's
 * setup. A creating command hands the new object back through its first pointer argument, and a
 * query writes its answer through a pointer further on. The fixture owns what the tests make and
 * deletes the pipes after the buffers and effects.
 */
#include <gtest/gtest.h>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"
#include "engine/test_effects.h"

namespace {

class Pipe : public ::testing::Test {
protected:
    void TearDown() override {
        // The current pipe is static state that outlives a test. BufferSizingRules, for one, needs
        // to start with none.
        ZK_Soundpipe::setCurrent(nullptr);
        for (ZK_Object* o : owned) delete o;
    }
    // Returns its argument, so that creating and keeping fit in one expression. Pipes bypass it
    // and go in with push_back, which leaves them behind everything kept here.
    template <class T>
    T* keep(T* o) {
        owned.insert(owned.begin(), o);  // deleted newest first, the pipe last
        return o;
    }
    std::vector<ZK_Object*> owned;
};

int32_t query_length(ZK_Buffer* b) {
    // No length is negative, so a query that wrote nothing shows up as -99 instead of passing for
    // 0.
    int32_t n = -99;
    ZK_cmd("ZK_Buffer %o -l", b, &n);
    return n;
}

TEST_F(Pipe, BufferSizingRules) {
    ZK_Buffer* orphan = nullptr;
    ZK_cmd("ZK_Buffer -t orphan", &orphan);
    keep(orphan);
    EXPECT_EQ(orphan->capacity, 0) << "no pipe is current";
    EXPECT_EQ(orphan->main, nullptr);
    EXPECT_EQ(query_length(orphan), 0);

    ZK_Soundpipe* p = nullptr;
    ZK_cmd("ZK_Soundpipe -bl %i", &p, 256);
    owned.push_back(p);
    ZK_Buffer *follow = nullptr, *fixed = nullptr;
    ZK_cmd("ZK_Buffer -t f", &follow);
    ZK_cmd("ZK_Buffer -t %s -l 4096", &fixed, "lim_buffer_amp");
    keep(follow);
    keep(fixed);
    EXPECT_EQ(follow->capacity, 256);
    for (int32_t j = 0; j < 256; ++j) ASSERT_EQ(follow->main[j], 0);
    EXPECT_EQ(fixed->capacity, 4096);
    // 100 lies below the 256 samples that the following buffer got at creation, and 300 further
    // down lies above them. The usable length is the smaller of block and storage: 100 first, then
    // 256.
    ZK_cmd("ZK_Soundpipe %o -bl 100", p);
    EXPECT_EQ(query_length(fixed), 4096);
    EXPECT_EQ(query_length(follow), 100) << "a following buffer answers the current block length";
    EXPECT_EQ(follow->capacity, 256) << "and keeps its storage";
    ZK_cmd("ZK_Soundpipe %o -bl 300", p);
    EXPECT_EQ(follow->samples(), 256) << "effects never go past the storage";
    ZK_cmd("ZK_Soundpipe %o -bl %i", p, ZK_Buffer::kMaxLength + 1);
    EXPECT_EQ(p->blockLength, 300) << "a block length above the buffers' bound is refused";
    // The orphan is not counted, since it was made before the pipe existed.
    EXPECT_EQ(p->buffers.count, 2);
    int32_t limit = 0;
    ZK_cmd("ZK_Buffer %o -limit 0x7FFFFF00 -limit", fixed, &limit);
    EXPECT_EQ(limit, 0x7FFFFF00) << "a hexadecimal limit is its number";
    // The fraction is cut towards zero; rounding down or to the nearest would give -3.
    ZK_cmd("ZK_Buffer %o -limit -2.9 -limit", fixed, &limit);
    EXPECT_EQ(limit, -2);
    ZK_cmd("ZK_Buffer %o -l %i", fixed, ZK_Buffer::kMaxLength + 1);
    EXPECT_EQ(fixed->capacity, 4096) << "a length above the bound is refused: the storage stays";
    ZK_cmd("ZK_Buffer %o -l 2147483647", fixed);
    EXPECT_EQ(fixed->capacity, 4096);
    // Unlike a length above the bound, zero is accepted and gives up the storage.
    ZK_cmd("ZK_Buffer %o -l 0", fixed);
    EXPECT_EQ(fixed->capacity, 0);
    EXPECT_EQ(fixed->main, nullptr);
}

TEST_F(Pipe, CurrentPipeBeginAndEnd) {
    ZK_Soundpipe *a = nullptr, *b = nullptr, *c = nullptr;
    // Starting at -1 tells an answered 0 from no answer at all.
    int32_t r1 = -1, r2 = -1, r3 = -1, r4 = -1;
    ZK_cmd("ZK_Soundpipe -bl 4 -e", &a, &r1);
    owned.push_back(a);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(ZK_Soundpipe::current(), nullptr);
    ZK_cmd("ZK_Soundpipe -bl 4", &b);
    owned.push_back(b);
    EXPECT_EQ(ZK_Soundpipe::current(), b) << "creating a pipe makes it current";
    // Both calls are refused with 0: a cannot begin while b is current, and cannot end because it
    // is not the current one.
    ZK_cmd("ZK_Soundpipe %o -b", a, &r2);
    ZK_cmd("ZK_Soundpipe %o -e", a, &r3);
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(r3, 0);
    EXPECT_EQ(ZK_Soundpipe::current(), b);
    ZK_cmd("ZK_Soundpipe current -bl", &c, &r4);
    EXPECT_EQ(c, b) << "\"current\" answers the current pipe";
    EXPECT_EQ(r4, 4);
}

TEST_F(Pipe, ResetZeroesWholeCapacityAndResetsEffects) {
    ZK_Soundpipe* p = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 8", &p);
    owned.push_back(p);
    ZK_Buffer* b = nullptr;
    ZK_cmd("ZK_Buffer", &b);
    keep(b);
    auto* w = keep(new ConstantWriter);
    w->out = b;
    for (int32_t j = 0; j < 8; ++j) b->main[j] = j + 1;
    // With the block halved, samples 4 to 7 still hold 5 to 8, so a reset that cleared only the
    // current block would fail below.
    ZK_cmd("ZK_Soundpipe %o -bl 4", p);
    p->reset();
    for (int32_t j = 0; j < 8; ++j) EXPECT_EQ(b->main[j], 0) << j;
    EXPECT_EQ(w->resets, 1);
}

TEST_F(Pipe, FaultEndsOnlyThatPass) {
    ZK_Soundpipe* p = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 4", &p);
    owned.push_back(p);
    ZK_Buffer* b = nullptr;
    ZK_cmd("ZK_Buffer", &b);
    keep(b);
    // The effects run in the order they are made here, which puts the faulty one between the two
    // writers.
    auto* first = keep(new ConstantWriter);
    auto* faulty = keep(new Faulty);
    auto* after = keep(new ConstantWriter);
    first->out = after->out = b;
    first->v = 1;
    after->v = 2;
    after->mode = ZK_MODE_ADD;
    // The exception stays inside process(), which answers 0 just as it does for the complete pass
    // below.
    EXPECT_EQ(p->process(), 0);
    EXPECT_EQ(first->processed, 1);
    EXPECT_EQ(after->processed, 0) << "effects after the fault are not run";
    EXPECT_EQ(b->main[0], 1) << "samples already written stay";
    faulty->fail = false;
    EXPECT_EQ(p->process(), 0);
    EXPECT_EQ(after->processed, 1);
    // In the second pass the adding writer puts its 2 on top of the 1 from the first writer.
    EXPECT_EQ(b->main[3], 3);
}

TEST_F(Pipe, EffectsJoinBeforeTheAnchorAndMoveWithBefore) {
    ZK_Soundpipe* p = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 4", &p);
    owned.push_back(p);
    auto* a = keep(new ConstantWriter);
    auto* b = keep(new ConstantWriter);
    ZK_cmd("ZK_Soundpipe %o -be %o", p, b);
    auto* c = keep(new ConstantWriter);  // goes in front of b
    std::vector<ZK_Effect*> order;
    for (ZK_Effect* e : p->effects.owners<ZK_Effect>()) order.push_back(e);
    EXPECT_EQ(order, (std::vector<ZK_Effect*>{a, c, b}));
    void* next = nullptr;
    ZK_cmd("ZK_Effect %o -before %o", b, a, &next);  // a query with a value answers nothing
    ZK_cmd("ZK_Effect %o -before", b, &next);
    EXPECT_EQ(next, a);
    order.clear();
    for (ZK_Effect* e : p->effects.owners<ZK_Effect>()) order.push_back(e);
    EXPECT_EQ(order, (std::vector<ZK_Effect*>{b, a, c}));
    // next still holds a from the query above, so the null found below was really written by this
    // one.
    ZK_cmd("ZK_Effect %o -before", c, &next);
    EXPECT_EQ(next, nullptr) << "the last effect has none after it";
}

// Only an effect of the pipe anchors it or is moved before, looked up in the pipe's list and never
// followed: an effect of no pipe or of another pipe, or an address of something else, changes
// nothing. An anchor that is deleted leaves the pipe without one.
TEST_F(Pipe, AnchorsAndMovesTakeOnlyEffectsOfThePipe) {
    auto* loose = keep(new ConstantWriter);  // made while no pipe is current
    ZK_Soundpipe *p = nullptr, *q = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 4", &q);
    owned.push_back(q);
    // q is current at this point, so this effect joins q. Creating p then makes p current, and a
    // joins p.
    auto* foreign = keep(new ConstantWriter);
    ZK_cmd("ZK_Soundpipe -bl 4", &p);
    owned.push_back(p);
    auto* a = keep(new ConstantWriter);
    int32_t not_an_effect[16] = {};
    for (void* anchor : {static_cast<void*>(loose), static_cast<void*>(foreign), static_cast<void*>(not_an_effect)}) {
        ZK_cmd("ZK_Soundpipe %o -be %o", p, anchor);
        EXPECT_EQ(p->anchor, nullptr);
        ZK_cmd("ZK_Effect %o -before %o", a, anchor);
        EXPECT_EQ(p->effects.count, 1);
    }
    // Not handed to keep, because the test deletes it itself and TearDown would delete it a second
    // time.
    auto* b = new ConstantWriter;
    ZK_cmd("ZK_Soundpipe %o -be %o", p, b);
    EXPECT_EQ(p->anchor, b);
    delete b;
    EXPECT_EQ(p->anchor, nullptr) << "the deleted anchor is forgotten";
    // With the anchor gone, a new effect joins at the end of the list, behind a.
    auto* c = keep(new ConstantWriter);
    std::vector<ZK_Effect*> order;
    for (ZK_Effect* e : p->effects.owners<ZK_Effect>()) order.push_back(e);
    EXPECT_EQ(order, (std::vector<ZK_Effect*>{a, c}));
    // The refused commands did not take the foreign effect out of its own pipe either.
    EXPECT_EQ(q->effects.count, 1);
}

}  // namespace
