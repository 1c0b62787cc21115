#include "plugin/meter_feed.h"

#include <cmath>
#include <cstdlib>

#include "ZK/core/fixed.h"
#include "ZK/core/zk_math.h"
#include "ZK/engine/buffer.h"

float levelDb(int32_t n) {
    // |INT32_MIN| does not fit an int32: take the magnitude in 64 bits.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(n));
    const long double ratio = static_cast<long double>(magnitude) / 1518729600.0L;
    return static_cast<float>(20.0 * zk_log10(static_cast<double>(ratio)));
}

float zk_meter_position(int32_t n, bool eightfold, int32_t k) {
    const int32_t shifted = eightfold ? zk_add(zk_mul32(n, 8), 1) : zk_add(n, 1);
    const long double sum = static_cast<long double>(levelDb(shifted)) + 72 + k;
    const float v = static_cast<float>(sum * (1.0L / 72));
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

namespace {
struct line_rule {
    bool eightfold;
    int32_t k;
};
// Per meter, line A and line B: limiter bands +6 dB, limiter in +6 / out, overdrive in / out,
// output left / right from the eightfold level.
constexpr line_rule rules[4][2] = {
    {{false, 6}, {false, 6}},
    {{false, 6}, {false, 0}},
    {{false, 0}, {false, 0}},
    {{true, 0}, {true, 0}},
};

int32_t first_sample(const ZK_Buffer* b) { return b && b->main && b->capacity > 0 ? b->main[0] : 0; }
}  // namespace

zk_meter_reading zk_meter_read(int32_t& rotation, const zk_meter_sources& sources) {
    zk_meter_reading r;
    if (rotation < 0 || rotation > 3) {
        rotation = 0;
        return r;
    }
    const int32_t m = rotation;
    r.meter = m;
    r.lineA = zk_meter_position(first_sample(sources.levels[2 * m]), rules[m][0].eightfold, rules[m][0].k);
    r.lineB = zk_meter_position(first_sample(sources.levels[2 * m + 1]), rules[m][1].eightfold, rules[m][1].k);
    rotation = m + 1;
    return r;
}
