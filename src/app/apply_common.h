// Shared pieces of the parameters' apply: reading other parameters, showing a value on the
// parameter's own widget, section switches, and the computations that several parameters share.
#pragma once
#include <cstdint>

#include "app/application.h"
#include "app/param.h"
#include "app/send.h"

inline float zk_P(const ZK_Application& app, int32_t n) { return app.records[n]->r(); }
inline int32_t zk_Pi(const ZK_Application& app, int32_t n) { return app.records[n]->i(); }
inline ZK_Effect* zk_L(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_L(n)]; }
inline ZK_Effect* zk_D(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_D(n)]; }
inline ZK_Effect* zk_E(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_E(n)]; }
inline ZK_Effect* zk_S(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_S(n)]; }
inline ZK_Effect* zk_R(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_R(n)]; }
inline ZK_Effect* zk_O(const ZK_Application& app, int32_t n) { return app.effects[zk_fx_O(n)]; }

// dB as the single the commands receive: 10^(x/20) in extended precision, passed on as a double.
double zk_db_arg(double x);

// A limiter's make-up gain brings a signal limited depth dB down back up to level dB, less this
// much: ZK_Effect_Koef holds factors below 127 (42.08 dB), and the deepest sustain, 55 dB, less 13
// is 42 dB.
inline constexpr double zk_makeup_headroom_db = 13.0;
// The overdrive limits up to 73 dB deep: its make-up (up to 60 dB, a factor of 1000) is split over
// two Koefs, this share in D9 and 8 in D10, so that each factor stays below 127.
inline constexpr double zk_drive_makeup_share = 0.125;
inline double zk_makeup_gain(double level, double depth) {
    return zk_db_arg(level - depth - zk_makeup_headroom_db);
}

// A section state: the effects first..last (positions in the creation order) and one more effect
// (or -1) on or off.
void zk_section_switch(ZK_Application& app, int32_t n, int32_t first, int32_t last, int32_t extra);
// The band gains of a speaker type (parameter 30).
void zk_speaker_type(ZK_Application& app);
// A speaker type from outside (a preset, a host) held to the table.
int32_t zk_speaker_index(int32_t type);
