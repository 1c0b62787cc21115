// The eight speaker types: the gain of each of the 17 bands, stored as gain in dB + 100.
#pragma once
#include <cstdint>

#include "app/chain_labels.h"
#include "app/editor_layout.h"
extern const int8_t zk_speaker_table[zk_speaker_types][zk_speaker_bands];

// dB(x) = 10^(x/20), computed as exp(ln 10 * 0.05 * x) in extended precision.
long double zk_db(long double x);
// The linear gain of band k for speaker type t.
double zk_speaker_gain(int32_t t, int32_t k);
