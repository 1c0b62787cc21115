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

// A section state: the effects first..last (positions in the creation order) and one more effect
// (or -1) on or off.
void zk_section_switch(ZK_Application& app, int32_t n, int32_t first, int32_t last, int32_t extra);
// Which band signals L26, L27 and D18 use, from "Limit LF", "Limit HF" and "Amplitude source".
void zk_limiter_routing(ZK_Application& app);
// The delay that lets the detectors' gain meet the signal (parameters 11 and 13).
void zk_predelay(ZK_Application& app);
// The equalizer's middle band (parameters 27 and 28).
void zk_middle_band(ZK_Application& app);
// Pan and width (parameters 40 and 41).
void zk_stereo_image(ZK_Application& app);
// The band gains of a speaker type (parameter 30).
void zk_speaker_type(ZK_Application& app);
// A speaker type from outside (a preset, a host) held to the table.
int32_t zk_speaker_index(int32_t type);
