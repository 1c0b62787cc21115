// What the limiter's parameters do to the chain, where they do more than pass their value on
// (apply_table.h).
#include <cmath>

#include "app/apply_common.h"

template <>
void zk_param<kLimiterState>::apply(ZK_Application& app) {
    // Must come before the routing: it gives L28 the same state as the rest, and the routing then
    // turns L28 off where both bands are limited as one.
    zk_section_switch(app, kLimiterState, zk_fx_L(3), zk_fx_L(30), zk_fx_D(18));
    // The band sum L28 is restored by the routing, which knows whether it may run.
    if (i() != 0) zk_limiter_routing(app);
}

// Each side takes half the balance in dB: 12 dB gives g of about 2, so L21 gets 0.5 and L22 gets
// 2.
template <>
void zk_param<kLfHfBalance>::apply(ZK_Application& app) {
    float g = static_cast<float>(std::sqrt(zk_db_arg(r())));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 21), static_cast<double>(1.0f / g));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 22), static_cast<double>(g));
}

template <>
void zk_param<kAmplitudeSource>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -i %o", zk_L(app, 23), app.buffer(i() != 0 ? zk_buf_lim_ampk_hi : zk_buf_lim_ampk_lo));
    zk_limiter_routing(app);
}

// Depth and make-up move together: sustain -40 with output 0 sends 0.005 to L23 and 27 dB, about
// 22.4, to L25.
template <>
void zk_param<kSustain>::apply(ZK_Application& app) {
    double v = r();
    zk_send("ZK_Effect_Dist %o -d %f", zk_L(app, 23), 0.5 * zk_db_arg(v));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 25), zk_makeup_gain(zk_P(app, kLimiterOutput), v));
}

template <>
void zk_param<kLimiterOutput>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 25), zk_makeup_gain(r(), zk_P(app, kSustain)));
}

// All three detector paths get one frequency, and the predelay is derived from it, so it is
// computed again last.
template <>
void zk_param<kAmplitudeDetectorFrequency>::apply(ZK_Application& app) {
    double v = r();
    for (int32_t n : {3, 11, 16}) zk_send("ZK_Effect_Ampdet %o -f1 %f -f2 %f", zk_L(app, n), v, v);
    for (int32_t n : {4, 12, 17}) zk_send("ZK_Effect_Bapass %o -f %f", zk_L(app, n), v);
    zk_predelay(app);
}

template <>
void zk_param<kAmplitudeDetectorOrder>::apply(ZK_Application& app) {
    for (int32_t n : {5, 13, 18}) zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, n), static_cast<double>(r()));
}
