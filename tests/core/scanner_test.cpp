/*
 * Checks how a command's text is split and read: the kind and value scanToken gives a token, the
 * character classes and state table behind it, whole-word comparison by sameWord, and result codes
 * as unique pointers. Tokens and word pairs come from tables that feed parameterized tests, so a
 * new case is one more table entry. Separate tests cover wide pointers, empty tokens and the end
 * of the text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZK/core/result.h"
#include "ZK/core/scanner.h"

namespace {

// One token and its expected reading. Only the field that belongs to the kind is compared; the
// others are left 0.
struct TokenCase {
    const char* token;
    int32_t kind;
    int64_t integer;  // for kind 2 and 5
    float real;       // for kind 3
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes a failing case print its token instead of raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class ScanTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ScanTokenTest, ClassifiesAndConverts) {
    const TokenCase& c = GetParam();
    // The suffix makes the token end at a space and not at the end of the text. With the empty
    // token the text starts with that space, and the position stays 0.
    std::string text = std::string(c.token) + " rest";
    int32_t pos = 0;
    ZK_value v = scanToken(text.c_str(), &pos);
    EXPECT_EQ(v.kind, c.kind) << c.token;
    EXPECT_EQ(v.extra, -1);
    EXPECT_EQ(pos, static_cast<int32_t>(std::strlen(c.token))) << "position stays on the separator";
    // Integers wrap to 32 bits: 4294967295 reads as -1.
    if (c.kind == ZK_KIND_INT) { EXPECT_EQ(v.asInt(), static_cast<int32_t>(c.integer)) << c.token; }
    if (c.kind == ZK_KIND_POINTER) { EXPECT_EQ(v.value, static_cast<uintptr_t>(c.integer)) << c.token; }
    if (c.kind == ZK_KIND_REAL) { EXPECT_EQ(v.asReal(), c.real) << c.token; }
    // Compares addresses: the value is not a copy, so it lives only as long as the command and
    // runs on past the token.
    if (c.kind == ZK_KIND_TEXT) { EXPECT_EQ(v.asText(), text.c_str()) << "text points into the command"; }
}

// The edges lie between number and text: "." is a real zero, but "0x" and "1e" lack required
// digits and are text. A sign is accepted before decimal digits but not before "0x", and a tab
// does not separate tokens.
INSTANTIATE_TEST_SUITE_P(Examples, ScanTokenTest, ::testing::Values(
    TokenCase{"0", ZK_KIND_INT, 0, 0}, TokenCase{"512", ZK_KIND_INT, 512, 0},
    TokenCase{"-73", ZK_KIND_INT, -73, 0}, TokenCase{"+5", ZK_KIND_INT, 5, 0},
    TokenCase{"4294967295", ZK_KIND_INT, -1, 0}, TokenCase{"007", ZK_KIND_INT, 7, 0},
    TokenCase{".618", ZK_KIND_REAL, 0, .618f}, TokenCase{"5.", ZK_KIND_REAL, 0, 5.f},
    TokenCase{"2.0", ZK_KIND_REAL, 0, 2.f}, TokenCase{"1e5", ZK_KIND_REAL, 0, 1e5f},
    TokenCase{"0.5e-3", ZK_KIND_REAL, 0, 0.5e-3f}, TokenCase{"0e5", ZK_KIND_REAL, 0, 0.f},
    TokenCase{"-1.", ZK_KIND_REAL, 0, -1.f}, TokenCase{"+.5", ZK_KIND_REAL, 0, .5f},
    TokenCase{".", ZK_KIND_REAL, 0, 0.f}, TokenCase{".e5", ZK_KIND_REAL, 0, 0.f},
    TokenCase{"0x7FFFFF00", ZK_KIND_POINTER, 0x7FFFFF00, 0}, TokenCase{"0xffc0e0ff", ZK_KIND_POINTER, 0xffc0e0ff, 0},
    TokenCase{"0XaBc", ZK_KIND_POINTER, 0xabc, 0}, TokenCase{"0x1e", ZK_KIND_POINTER, 0x1e, 0},
    TokenCase{"sub", ZK_KIND_TEXT, 0, 0}, TokenCase{"i1ti", ZK_KIND_TEXT, 0, 0},
    TokenCase{"0x", ZK_KIND_TEXT, 0, 0}, TokenCase{"1e", ZK_KIND_TEXT, 0, 0},
    TokenCase{"0e", ZK_KIND_TEXT, 0, 0}, TokenCase{"-", ZK_KIND_TEXT, 0, 0},
    TokenCase{"+", ZK_KIND_TEXT, 0, 0}, TokenCase{"1.2.3", ZK_KIND_TEXT, 0, 0},
    TokenCase{"-0x5", ZK_KIND_TEXT, 0, 0}, TokenCase{"00x5", ZK_KIND_TEXT, 0, 0},
    TokenCase{"0x1G", ZK_KIND_TEXT, 0, 0}, TokenCase{"-mn", ZK_KIND_TEXT, 0, 0},
    TokenCase{"12\xC3\xA9", ZK_KIND_TEXT, 0, 0}, TokenCase{"1\t2", ZK_KIND_TEXT, 0, 0},
    TokenCase{"", ZK_KIND_TEXT, 0, 0}));

TEST(ScanToken, PointersCarryTheWholeWord) {
    // A 48-bit address cannot be a pointer word where words are 32 bits: this case exists only in
    // 64-bit builds (the 32-bit ones check their own widths in the token table above).
    if (sizeof(void*) < 8) GTEST_SKIP() << "32-bit build";
    ZK_value v = scanToken("0x7F12345678AB");
    EXPECT_EQ(v.kind, ZK_KIND_POINTER);
    // Cut to 32 bits, the value would be 0x345678AB.
    EXPECT_EQ(v.value, static_cast<uintptr_t>(0x7F12345678ABull));
}

TEST(ScanToken, EmptyTokenAndTerminatingNul) {
    const char* text = "a  b";
    // Spaces are not skipped: scanning from a separator gives an empty text token and leaves the
    // position there, so a caller has to step over it.
    int32_t pos = 2;  // on the second space
    ZK_value v = scanToken(text, &pos);
    EXPECT_EQ(v.kind, ZK_KIND_TEXT);
    EXPECT_EQ(v.asText(), text + 2);
    EXPECT_EQ(pos, 2);
    pos = 3;
    scanToken(text, &pos);
    EXPECT_EQ(pos, 4) << "a token ending at the NUL leaves the position on it";
    EXPECT_EQ(scanToken("").kind, ZK_KIND_TEXT);
}

TEST(ScanToken, TablesFollowTheAutomaton) {
    EXPECT_EQ(zk_char_class(' '), ZK_CC_SEPARATOR);
    EXPECT_EQ(zk_char_class(0), ZK_CC_SEPARATOR);
    EXPECT_EQ(zk_char_class('\t'), ZK_CC_OTHER);
    // The letter has a class of its own because it is both a hexadecimal digit, as in 0x1e, and
    // the exponent mark, as in 1e5.
    EXPECT_EQ(zk_char_class('e'), ZK_CC_EXPONENT);
    EXPECT_EQ(zk_char_class('f'), ZK_CC_HEX_LETTER);
    EXPECT_EQ(zk_char_class(200), ZK_CC_OTHER);
    // Only states 4, 5, 6, 7 and 11 can be reached through the separator column.
    for (uint8_t s = 0; s < 12; ++s) {
        // Space and NUL share this class, so a token ends through the same column in the middle of
        // a command and at its end.
        uint8_t t = zk_next_state(s, ZK_CC_SEPARATOR);
        EXPECT_TRUE(t == 4 || t == 5 || t == 6 || t == 7 || t == 11) << int(s);
    }
}

struct WordCase {
    const char* a;
    const char* b;
    bool same;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << '"' << c.a << "\" / \"" << c.b << '"'; }

class SameWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(SameWordTest, ComparesWholeWords) {
    // A word ends at a space or at the NUL on either side, so "f" matches "f -x" but not "f1 -x
    // 2". An empty word matches text that starts with a space.
    EXPECT_EQ(sameWord(GetParam().a, GetParam().b), GetParam().same) << GetParam().a << " / " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(Cases, SameWordTest, ::testing::Values(
    WordCase{"f", "f1 -x 2", false}, WordCase{"f", "f -x", true}, WordCase{"delete", "delete", true},
    WordCase{"delete", "delete more", true}, WordCase{"ZK_Effect", "ZK_Effect_Zero -o %o", false},
    WordCase{"ZK_Effect_Zero", "ZK_Effect -x", false}, WordCase{"", " x", true}, WordCase{"a b", "a", true}));

TEST(ResultCodes, CompareByIdentity) {
    char same_text[] = "Operation OK";
    EXPECT_STREQ(ZK_OK, same_text);
    // The local array has the same letters but its own address, so it is not the code. Callers
    // must compare with the constant itself, never with a copy of its text.
    EXPECT_NE(static_cast<const char*>(same_text), ZK_OK);
    EXPECT_NE(ZK_OK, ZK_ERROR_UNKNOWN);
    EXPECT_STREQ(ZK_ERROR_COMMAND_NOT_SPACE, "Not enough space for command result");
    EXPECT_STREQ(ZK_ERROR_RESOURCE_CANNOT_LOCK, "Cannot lock resource");
}

}  // namespace
