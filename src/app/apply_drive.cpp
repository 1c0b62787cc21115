// What the overdrive's parameters (15..22) do to the chain.
#include "app/apply_common.h"

template <>
void zk_param<15>::apply(ZK_Application& app) {
    zk_section_switch(app, 15, zk_fx_D(2), zk_fx_D(17), zk_fx_D(19));
}

template <>
void zk_param<16>::apply(ZK_Application& app) {
    double k = 0.125 * zk_db_arg(static_cast<double>(r()) - zk_P(app, 19) - 13);
    zk_send("ZK_Effect_Koef %o -k %f", zk_D(app, 9), k);
}

template <>
void zk_param<17>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Bapass %o -f %f", zk_D(app, 3), static_cast<double>(r()));
}

template <>
void zk_param<18>::apply(ZK_Application& app) {
    // A wider band is a smaller q.
    zk_send("ZK_Effect_Bapass %o -q %f", zk_D(app, 3), static_cast<double>(1.0f - r()));
}

template <>
void zk_param<19>::apply(ZK_Application& app) {
    double v = r();
    zk_send("ZK_Effect_Dist %o -d %f", zk_D(app, 8), zk_db_arg(v));
    zk_send("ZK_Effect_Koef %o -k %f", zk_D(app, 9), 0.125 * zk_db_arg(static_cast<double>(zk_P(app, 16)) - v - 13));
}

template <>
void zk_param<20>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -k %f", zk_D(app, 8), static_cast<double>(r()));
}

template <>
void zk_param<21>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -l %i", zk_D(app, 8), i());
}

template <>
void zk_param<22>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Dist %o -s %f", zk_D(app, 8), static_cast<double>(r()));
}
