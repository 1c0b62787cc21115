// The token scanner: cuts one space-separated token out of a command text and classifies it as an
// integer, a real, a pointer written in hexadecimal, or plain text.
#pragma once
#include <cstdint>

#include "ZK/core/value.h"

// Character classes and automaton states, exposed for tests and for readers of the tables.
enum ZK_char_class : uint8_t {
    ZK_CC_OTHER, ZK_CC_SIGN, ZK_CC_ZERO, ZK_CC_DIGIT, ZK_CC_POINT,
    ZK_CC_EXPONENT, ZK_CC_HEX_MARKER, ZK_CC_HEX_LETTER, ZK_CC_SEPARATOR,
};
uint8_t zk_char_class(unsigned char c);
uint8_t zk_next_state(uint8_t state, uint8_t char_class);

// Reads the token starting at *pos (0 when pos is null), leaves *pos on the separator that ended it.
ZK_value scanToken(const char* text, int32_t* pos = nullptr);

// True when a and b hold the same word: equal characters up to a space or NUL that ends both.
bool sameWord(const char* a, const char* b);

// Length of the token at text: characters up to the next space or NUL.
int32_t zk_token_length(const char* text);
