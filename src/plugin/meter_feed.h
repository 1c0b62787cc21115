// The meter feed: after every host block, two level samples of the chain become positions on one of
// the editor's four level meters, in turn. This part computes the positions; the caller shows them.
#pragma once
#include <cstdint>

class ZK_Buffer;

// 20 log10(|n| / 1518729600) in single precision; minus infinity for 0.
float levelDb(int32_t n);

// The eight level buffers, two per meter, in meter order (line A then line B).
struct zk_meter_sources {
    ZK_Buffer* levels[8] = {};
};

struct zk_meter_reading {
    int32_t meter = -1;  // 0..3, or -1 when this call feeds none
    float lineA = 0.0f;  // 0..1
    float lineB = 0.0f;
};

// The meter position of a level sample: (levelDb(n') + 72 + k) / 72 clamped to 0..1, with
// n' = n + 1 (eightfold: 8n + 1) in wrapping arithmetic. NaN gives 0.
float zk_meter_position(int32_t n, bool eightfold, int32_t k);

// Audio thread. Reads the meter chosen by rotation and advances it: 0, 1, 2, 3, then one call that
// feeds none, then 0 again. A missing or empty buffer reads as level 0.
zk_meter_reading zk_meter_read(int32_t& rotation, const zk_meter_sources& sources);
