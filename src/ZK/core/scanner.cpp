#include "ZK/core/scanner.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

constexpr std::array<uint8_t, 256> make_classes() {
    std::array<uint8_t, 256> t{};
    t[' '] = ZK_CC_SEPARATOR;
    t[0] = ZK_CC_SEPARATOR;
    t['+'] = t['-'] = ZK_CC_SIGN;
    t['0'] = ZK_CC_ZERO;
    for (int c = '1'; c <= '9'; ++c) t[c] = ZK_CC_DIGIT;
    t['.'] = ZK_CC_POINT;
    t['E'] = t['e'] = ZK_CC_EXPONENT;
    t['X'] = t['x'] = ZK_CC_HEX_MARKER;
    for (char c : {'A', 'B', 'C', 'D', 'F', 'a', 'b', 'c', 'd', 'f'}) t[static_cast<unsigned char>(c)] = ZK_CC_HEX_LETTER;
    return t;
}

// Both tables are constant: filled by the compiler, shared read-only by every thread.
constexpr std::array<uint8_t, 256> kClasses = make_classes();

constexpr uint8_t kStates[12][9] = {
    // other sign zero digit point exp  hexX hexL sep
    {11, 1, 2, 5, 7, 11, 11, 11, 11},     // 0 start
    {11, 11, 6, 6, 7, 11, 11, 11, 11},    // 1 sign read
    {11, 11, 5, 5, 7, 8, 3, 11, 5},       // 2 leading zero
    {11, 11, 4, 4, 11, 4, 11, 4, 11},     // 3 "0x" read
    {11, 11, 4, 4, 11, 4, 11, 4, 4},      // 4 hexadecimal digits
    {11, 11, 5, 5, 7, 8, 11, 11, 5},      // 5 unsigned decimal digits
    {11, 11, 6, 6, 7, 8, 11, 11, 6},      // 6 signed decimal digits
    {11, 11, 7, 7, 11, 8, 11, 11, 7},     // 7 fraction
    {11, 9, 10, 10, 11, 11, 11, 11, 11},  // 8 exponent letter read
    {11, 11, 10, 10, 11, 11, 11, 11, 11}, // 9 exponent sign read
    {11, 11, 10, 10, 11, 11, 11, 11, 7},  // 10 exponent digits
    {11, 11, 11, 11, 11, 11, 11, 11, 11}, // 11 text
};

// Decimal digits read modulo 2^32, as the formatted reader stores them into a 32-bit integer.
uint32_t read_decimal(const char* p, const char* end) {
    uint32_t v = 0;
    for (; p < end; ++p) v = v * 10u + static_cast<uint32_t>(*p - '0');
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// A real token; the automaton has already checked its shape. Reading is locale-independent so that
// a host's locale cannot change what "0.5" means. Nothing matched (a lone point) reads as 0.
float read_real(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    float f = 0.0f;
    auto r = std::from_chars(p, end, f, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) f = 0.0f;
    // Out of range: the formatted reader gives HUGE_VALF or zero, from_chars leaves f alone.
    if (r.ec == std::errc::result_out_of_range) {
        std::string copy(p, end);
        f = std::strtof(copy.c_str(), nullptr);
    }
    return negative ? -f : f;
}

}  // namespace

uint8_t zk_char_class(unsigned char c) { return kClasses[c]; }
uint8_t zk_next_state(uint8_t state, uint8_t char_class) { return kStates[state][char_class]; }

int32_t zk_token_length(const char* text) {
    int32_t n = 0;
    while (text[n] != ' ' && text[n] != 0) ++n;
    return n;
}

ZK_value scanToken(const char* text, int32_t* pos) {
    int32_t start = pos ? *pos : 0;
    int32_t i = start;
    uint8_t state = 0;
    uint8_t c;
    do {
        c = kClasses[static_cast<unsigned char>(text[i])];
        state = kStates[state][c];
        ++i;
    } while (c != ZK_CC_SEPARATOR);
    const char* begin = text + start;
    const char* end = text + (i - 1);
    if (pos) *pos = i - 1;

    switch (state) {
        case 4: {
            uintptr_t v = 0;
            for (const char* p = begin + 2; p < end; ++p) v = (v << 4) | static_cast<uintptr_t>(hex_digit(*p));
            return ZK_value::pointer(reinterpret_cast<const void*>(v));
        }
        case 5:
            return ZK_value::integer(static_cast<int32_t>(read_decimal(begin, end)));
        case 6: {
            bool negative = *begin == '-';
            uint32_t magnitude = read_decimal(begin + 1, end);
            return ZK_value::integer(static_cast<int32_t>(negative ? 0u - magnitude : magnitude));
        }
        case 7:
            return ZK_value::real(read_real(begin, end));
        default:
            return ZK_value::text(begin);
    }
}

bool sameWord(const char* a, const char* b) {
    for (int i = 0;; ++i) {
        bool a_end = a[i] == ' ' || a[i] == 0;
        bool b_end = b[i] == ' ' || b[i] == 0;
        if (a_end) return b_end;
        if (b_end || a[i] != b[i]) return false;
    }
}
