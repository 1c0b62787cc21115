// What the overdrive's parameters do to the chain, where they do more than pass their value on
// (apply_table.h).
#include "app/apply_common.h"

template <>
void zk_param<kOverdriveState>::apply(ZK_Application& app) {
    zk_section_switch(app, kOverdriveState, zk_fx_D(2), zk_fx_D(17), zk_fx_D(19));
}

template <>
void zk_param<kOutputLevel>::apply(ZK_Application& app) {
    double k = zk_drive_makeup_share * zk_makeup_gain(r(), zk_P(app, kLimitLevel));
    zk_send("ZK_Effect_Koef %o -k %f", zk_D(app, 9), k);
}

template <>
void zk_param<kLimitLevel>::apply(ZK_Application& app) {
    double v = r();
    zk_send("ZK_Effect_Dist %o -d %f", zk_D(app, 8), zk_db_arg(v));
    double k = zk_drive_makeup_share * zk_makeup_gain(zk_P(app, kOutputLevel), v);
    zk_send("ZK_Effect_Koef %o -k %f", zk_D(app, 9), k);
}
