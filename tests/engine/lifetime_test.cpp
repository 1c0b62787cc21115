// Objects deleted while others still name them: every effect of the pipe forgets a deleted buffer,
// so that later passes and destructors never follow a freed one. Run under the sanitizers, a
// reference left behind shows as a use after free or a double free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/effect.h"
#include "ZK/engine/soundpipe.h"

namespace {

void* query(ZK_Object* o, const std::string& option) {
    void* answer = reinterpret_cast<void*>(1);
    ZK_cmd(("%o -" + option).c_str(), o, &answer);
    return answer;
}

// Each class with every buffer option it has, all given the doomed buffer.
struct Case {
    const char* command;  // the buffer is every %o
    std::vector<std::string> options;
};

TEST(Lifetimes, EffectsForgetABufferDeletedUnderThem) {
    const Case cases[] = {
        {"ZK_Effect_Zero -o %o", {"o"}},
        {"ZK_Effect_Copy -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Oper -i1 %o -i2 %o -o %o", {"i1", "i2", "o"}},
        {"ZK_Effect_Koef -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Gtzero -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Ltzero -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Lopass -i %o -o %o -f 50", {"i", "o"}},
        {"ZK_Effect_Hipass -i %o -o %o -f 50", {"i", "o"}},
        {"ZK_Effect_Bapass -i %o -o %o -f 50 -q .5", {"i", "o"}},
        {"ZK_Effect_Ampdet -i %o -o %o -a %o", {"i", "o", "a"}},
        {"ZK_Effect_Dist -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Oversam -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Shift -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Nshift -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Freqmul -i %o -o %o", {"i", "o"}},
        {"ZK_Effect_Nefreqmul -i %o -o %o", {"i", "o"}},
        {"ZK_Gener_White -o %o", {"o"}},
        {"ZK_Gener_Exp -o %o", {"o"}},
        {"ZK_Fourier_Transform -i %o -s 2", {"i"}},
        {"ZK_Effect_Deline -i %o -g % -go %o -d % -dt 1 -da 1", {"i"}},
        {"ZK_Fourier_Noisegate -i %o -s %o -o1 %o -o2 %o", {"i", "s", "o1", "o2"}},
    };
    for (const Case& c : cases) {
        ZK_Soundpipe* p = nullptr;
        ZK_Buffer* doomed = nullptr;
        ZK_Object* e = nullptr;
        ZK_cmd("ZK_Soundpipe -bl 16", &p);
        ZK_cmd("ZK_Buffer", &doomed);
        ZK_Buffer* b = doomed;
        ASSERT_EQ(ZK_cmd(c.command, &e, b, b, b, b), ZK_OK) << c.command;
        p->process();
        for (const std::string& o : c.options) ASSERT_EQ(query(e, o), doomed) << c.command << " -" << o;
        ZK_cmd("%o -delete", doomed);
        for (const std::string& o : c.options) EXPECT_EQ(query(e, o), nullptr) << c.command << " -" << o;
        p->process();  // nothing left to read or write
        ZK_cmd("%o -delete", e);
        ZK_Soundpipe::setCurrent(nullptr);
        ZK_cmd("%o -delete", p);
    }
}

// Buffers an effect made for itself and handed out ("w", a queried "o1") may be deleted by whoever
// got them: the owner forgets them instead of running on or deleting them a second time.
TEST(Lifetimes, OwnersForgetTheirBuffersDeletedFromOutside) {
    ZK_Soundpipe* p = nullptr;
    ZK_Buffer *in = nullptr, *spectrum = nullptr, *o1 = nullptr, *floor = nullptr;
    ZK_Object *t = nullptr, *gate = nullptr;
    ZK_cmd("ZK_Soundpipe -bl 16", &p);
    ZK_cmd("ZK_Buffer", &in);
    ZK_cmd("ZK_Fourier_Transform -i %o -s 2 -w", &t, in, &spectrum);
    ZK_cmd("ZK_Fourier_Noisegate -i %o -s %o -o1 -o2 % -w", &gate, in, in, &o1, &floor);
    ASSERT_NE(spectrum, nullptr);
    ASSERT_NE(o1, nullptr);
    ASSERT_NE(floor, nullptr);
    p->process();
    ZK_cmd("%o -delete", spectrum);
    ZK_cmd("%o -delete", o1);
    ZK_cmd("%o -delete", floor);
    EXPECT_EQ(query(t, "w"), nullptr);
    p->process();  // the transform has no spectrum to write; the gate, missing a piece, stays idle
    ZK_cmd("%o -delete", gate);
    ZK_cmd("%o -delete", t);
    ZK_cmd("%o -delete", in);
    ZK_Soundpipe::setCurrent(nullptr);
    ZK_cmd("%o -delete", p);
}

}  // namespace
