// What the reverb's and the output's parameters (31..42) do to the chain, and the reflections.
#include <cmath>

#include "app/apply_common.h"

template <>
void zk_param<31>::apply(ZK_Application& app) {
    zk_section_switch(app, 31, zk_fx_R(3), zk_fx_R(17), zk_fx_O(4));
}

template <>
void zk_param<32>::apply(ZK_Application& app) {
    app.updateEarlyReflections();
}

template <>
void zk_param<33>::apply(ZK_Application& app) {
    app.updateEarlyReflections();
}

template <>
void zk_param<34>::apply(ZK_Application& app) {
    app.updateEarlyReflections();
}

template <>
void zk_param<35>::apply(ZK_Application& app) {
    app.updateEarlyReflections();
}

template <>
void zk_param<36>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Bapass %o -f %f", zk_R(app, 17), static_cast<double>(r()));
}

template <>
void zk_param<37>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Bapass %o -q %f", zk_R(app, 17), static_cast<double>(1.0f - r()));
}

template <>
void zk_param<38>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Shift %o -on %i", zk_R(app, 3), i());
}

template <>
void zk_param<39>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Shift %o -s %f", zk_R(app, 3), static_cast<double>(-r()));
}

template <>
void zk_param<40>::apply(ZK_Application& app) {
    zk_stereo_image(app);
}

template <>
void zk_param<41>::apply(ZK_Application& app) {
    zk_stereo_image(app);
}

template <>
void zk_param<42>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_R(app, 1), zk_db_arg(r()));
}
