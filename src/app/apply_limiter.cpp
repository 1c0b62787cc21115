// What the limiter's parameters (0..14) do to the chain.
#include <cmath>

#include "app/apply_common.h"

template <>
void zk_param<0>::apply(ZK_Application& app) {
    zk_section_switch(app, 0, zk_fx_L(3), zk_fx_L(30), zk_fx_D(18));
    // The band sum L28 is restored by the routing, which knows whether it may run.
    if (i() != 0) zk_limiter_routing(app);
}

template <>
void zk_param<1>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Lopass %o -f %f", zk_L(app, 7), static_cast<double>(r()));
}

template <>
void zk_param<2>::apply(ZK_Application& app) {
    float g = static_cast<float>(std::sqrt(zk_db_arg(r())));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 21), static_cast<double>(1.0f / g));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 22), static_cast<double>(g));
}

template <>
void zk_param<3>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -i %o", zk_L(app, 23), app.buffer(i() != 0 ? zk_buf_lim_ampk_hi : zk_buf_lim_ampk_lo));
    zk_limiter_routing(app);
}

template <>
void zk_param<4>::apply(ZK_Application& app) {
    zk_limiter_routing(app);
}

template <>
void zk_param<5>::apply(ZK_Application& app) {
    zk_limiter_routing(app);
}

template <>
void zk_param<6>::apply(ZK_Application& app) {
    double v = r();
    zk_send("ZK_Effect_Dist %o -d %f", zk_L(app, 23), 0.5 * zk_db_arg(v));
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 25), zk_db_arg(static_cast<double>(zk_P(app, 8)) - v - 13));
}

template <>
void zk_param<7>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -s %f", zk_L(app, 23), static_cast<double>(r()));
}

template <>
void zk_param<8>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, 25), zk_db_arg(static_cast<double>(r()) - zk_P(app, 6) - 13));
}

template <>
void zk_param<9>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Ampdet %o -f1 %f", zk_L(app, 24), static_cast<double>(r()));
}

template <>
void zk_param<10>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Ampdet %o -f2 %f", zk_L(app, 24), static_cast<double>(r()));
}

template <>
void zk_param<11>::apply(ZK_Application& app) {
    double v = r();
    for (int32_t n : {3, 11, 16}) zk_send("ZK_Effect_Ampdet %o -f1 %f -f2 %f", zk_L(app, n), v, v);
    for (int32_t n : {4, 12, 17}) zk_send("ZK_Effect_Bapass %o -f %f", zk_L(app, n), v);
    zk_predelay(app);
}

template <>
void zk_param<12>::apply(ZK_Application& app) {
    for (int32_t n : {5, 13, 18}) zk_send("ZK_Effect_Koef %o -k %f", zk_L(app, n), static_cast<double>(r()));
}

template <>
void zk_param<13>::apply(ZK_Application& app) {
    zk_predelay(app);
}

template <>
void zk_param<14>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_D(app, 18), zk_db_arg(r()));
}
