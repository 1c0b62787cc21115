/*
 * Turns a speaker type and a band number into a linear gain. zk_speaker_gain takes the table
 * entry, subtracts the offset of 100 to get dB, and passes that to zk_db.
 */
#include "app/speaker_table.h"

#include "ZK/core/zk_math.h"

const int8_t zk_speaker_table[zk_speaker_types][zk_speaker_bands] = {
    {74, 96, 101, 107, 94, 97, 99, 97, 97, 94, 95, 96, 97, 83, 85, 81, 69},
    {96, 95, 101, 107, 97, 98, 99, 99, 97, 96, 98, 99, 94, 90, 85, 81, 68},
    {82, 97, 101, 108, 100, 95, 100, 101, 99, 97, 95, 98, 92, 88, 83, 80, 70},
    {91, 98, 105, 98, 102, 98, 100, 99, 99, 98, 100, 102, 98, 95, 88, 83, 72},
    {88, 97, 103, 105, 94, 102, 98, 98, 95, 96, 97, 97, 90, 84, 78, 76, 65},
    {88, 98, 106, 98, 102, 92, 98, 98, 94, 96, 96, 96, 89, 86, 82, 82, 71},
    {86, 100, 105, 106, 104, 96, 101, 100, 100, 97, 97, 97, 96, 88, 84, 80, 80},
    {78, 104, 100, 105, 100, 93, 97, 98, 95, 94, 95, 95, 90, 86, 83, 81, 81},
};

// ln 10 in extended precision, the value a correct library's log(10.0L) gives.
constexpr long double kLn10 = 2.302585092994045684017991454684364208L;

long double zk_db(long double x) { return zk_expl(kLn10 * 0.05L * x); }

// Neither index is checked, so the caller keeps both inside the table. Entry 74 means -26 dB, a
// gain of about 0.05; 107 means +7 dB, about 2.24.
double zk_speaker_gain(int32_t t, int32_t k) {
    return static_cast<double>(zk_db(static_cast<long double>(zk_speaker_table[t][k]) - 100));
}
