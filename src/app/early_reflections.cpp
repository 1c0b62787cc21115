// The room's early reflections, tail and diffusers, all timed from four parameters: the first delays'
// length and begin, the tail level and the room amount. Every named step is a single, as the sound has it.
#include "app/apply_common.h"
#include "app/speaker_table.h"
#include "ZK/core/zk_math.h"

namespace {
const float reflection_times[zk_reflection_taps] = {0.0f,  0.12f, 0.24f, 0.28f, 0.4f, 0.48f,
                                                    0.52f, 0.64f, 0.72f, 0.84f, 1.0f};
}

void ZK_Application::updateEarlyReflections() {
    const float L = zk_P(*this, kFirstDelaysLength), B = zk_P(*this, kFirstDelaysBegin), T = zk_P(*this, kTailLevel);
    const float A = static_cast<float>(zk_db(zk_P(*this, kRoomAmount)));
    const float e = 0.05f + (0.1f - 0.05f) * L;  // span of the reflections, 0.05..0.1 s
    const float f = 0.01f + (0.1f - 0.01f) * B;  // the first reflection, 0.01..0.1 s
    const float d = 2.0f - L;
    ZK_Effect* R4 = zk_R(*this, 4);
    float h = 0.0f;
    for (int32_t i = 0; i < zk_reflection_taps; ++i) {
        float dt = e * reflection_times[i] + f;
        h = (T + (1.0f - T) * (1.0f - 0.1f * static_cast<float>(i))) * A * 0.5f;
        h = (i % 2 == 1) ? h * L : h * d;
        float da = (i % 3 == 0) ? -h : h;
        zk_send("ZK_Effect_Deline %o -g %o -d %o -dt %f -da %f", R4, delays.reflectionsGroup,
                delays.reflectionTaps[i], static_cast<double>(dt), static_cast<double>(da));
    }
    float tailTime = f + e * 0.5f / 7.0f;
    zk_send("ZK_Effect_Deline %o -g %o -d %o -dt %f -da %f", R4, delays.tailGroup, delays.tailTap,
            static_cast<double>(tailTime), static_cast<double>(h));
    for (int32_t j = 0; j < 6; ++j) {
        float g = (reflection_times[j + 1] + 0.48f) * e / 7.0f;
        float r = (e * 0.5f / 7.0f + (f + e)) * 2.0f / g;
        float k = zk_expf(-1.0f / r);
        zk_send("ZK_Effect_Deline %o -dt %f -da %f", zk_R(*this, 5 + 2 * j), static_cast<double>(g),
                static_cast<double>(-k));
        zk_send("ZK_Effect_Deline %o -dt %f -da %f", zk_R(*this, 6 + 2 * j), static_cast<double>(g),
                static_cast<double>(k));
    }
}

void zk_early_reflections(ZK_Application& app) { app.updateEarlyReflections(); }
