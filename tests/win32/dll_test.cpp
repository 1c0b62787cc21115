// Korvessa.dll seen from a host: its export table and its renders against the Linux build's.
#include <gtest/gtest.h>

#include <cstring>

#include <xmmintrin.h>

#include "host.h"
#include "reference.h"

namespace zr = zk_ref;

namespace {

TEST(Dll, ExportsTheEntryUnderEveryNameHostsLookUp) {
    HMODULE module = win_host_library();
    ASSERT_NE(module, nullptr) << win_host_args.dll;
#ifdef _WIN64
    const std::vector<std::string> expected = {"VSTPluginMain", "main"};
#else
    // 32-bit hosts also look the names up with the leading underscore of the C convention.
    const std::vector<std::string> expected = {"MAIN", "VSTPluginMain", "_MAIN", "_VSTPluginMain", "main"};
#endif
    EXPECT_EQ(win_host_export_names(module), expected);  // the directory lists names sorted
    FARPROC entry = GetProcAddress(module, "VSTPluginMain");
    ASSERT_NE(entry, nullptr);
    for (const std::string& name : expected) EXPECT_EQ(GetProcAddress(module, name.c_str()), entry) << name;
}

TEST(Dll, AnswersNoneToACallerThatIsNoHost) {
    auto entry = reinterpret_cast<vst_entry_fn>(reinterpret_cast<void*>(GetProcAddress(win_host_library(), "main")));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry([](AEffect*, int32_t, int32_t, intptr_t, void*, float) -> intptr_t { return 0; }), nullptr);
}

void expect_every_program_as_linux() {
    std::vector<float> input;
    ASSERT_TRUE(zr::read(zr::input(win_host_args.ref), input)) << win_host_args.ref;
    ASSERT_EQ(input.size(), zr::frames);
    for (int p = 0; p < zr::programs; ++p) {
        std::vector<float> values, expected;
        ASSERT_TRUE(zr::read(zr::params(win_host_args.ref, p), values));
        ASSERT_TRUE(zr::read(zr::output(win_host_args.ref, p), expected));
        ASSERT_EQ(values.size(), static_cast<size_t>(zr::parameters));
        zk_vst_host host;
        ASSERT_TRUE(win_host_start(host));
        AEffect* e = host.effect();
        EXPECT_EQ(e->numInputs, 1);
        EXPECT_EQ(e->numOutputs, 2);
        EXPECT_EQ(e->uniqueID, 0x30643631);
        for (int i = 0; i < zr::parameters; ++i) e->setParameter(e, i, values[i]);
        std::vector<float> left, right;
        host.render(input, left, right);
        host.stop();
        ASSERT_EQ(expected.size(), 2 * left.size());
        size_t differ = 0, first = left.size();
        for (size_t i = 0; i < left.size(); ++i)
            if (std::memcmp(&left[i], &expected[2 * i], sizeof(float)) != 0 ||
                std::memcmp(&right[i], &expected[2 * i + 1], sizeof(float)) != 0) {
                ++differ;
                if (first == left.size()) first = i;
            }
        EXPECT_EQ(differ, 0u) << "program " << p << ": first differing frame " << first;
    }
}

TEST(Dll, RendersEveryFactoryProgramBitForBitAsLinux) { expect_every_program_as_linux(); }

// As a host built with MSVC runs: the x87 unit at 53-bit precision, and (as many audio hosts do)
// subnormals flushed in SSE. The plug-in's entry points set their own and give these back.
TEST(Dll, RendersBitForBitUnderAHostsFloatingPointSettings) {
    uint16_t x87;
    __asm__ volatile("fnstcw %0" : "=m"(x87));
    const unsigned sse = _mm_getcsr();
    const uint16_t host_x87 = static_cast<uint16_t>((x87 & ~0x0300) | 0x0200);
    const unsigned host_sse = sse | 0x8040;
    __asm__ volatile("fldcw %0" : : "m"(host_x87));
    _mm_setcsr(host_sse);
    expect_every_program_as_linux();
    uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    const unsigned after_sse = _mm_getcsr();
    __asm__ volatile("fldcw %0" : : "m"(x87));
    _mm_setcsr(sse);
    EXPECT_EQ(after, host_x87) << "the host's x87 word is given back";
    EXPECT_EQ(after_sse, host_sse) << "the host's SSE settings are given back";
}

}  // namespace
