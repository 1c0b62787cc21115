// What the equalizer's and the speaker's parameters (23..30) do to the chain.
#include "app/apply_common.h"

template <>
void zk_param<23>::apply(ZK_Application& app) {
    zk_section_switch(app, 23, zk_fx_E(2), zk_fx_E(7), -1);
}

template <>
void zk_param<24>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_E(app, 3), static_cast<double>(r()));
}

template <>
void zk_param<25>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_E(app, 5), static_cast<double>(r()));
}

template <>
void zk_param<26>::apply(ZK_Application& app) {
    zk_send("ZK_Effect_Koef %o -k %f", zk_E(app, 7), static_cast<double>(r()));
}

template <>
void zk_param<27>::apply(ZK_Application& app) {
    zk_middle_band(app);
}

template <>
void zk_param<28>::apply(ZK_Application& app) {
    zk_middle_band(app);
}

template <>
void zk_param<29>::apply(ZK_Application& app) {
    zk_section_switch(app, 29, zk_fx_S(2), zk_fx_S(36), -1);
}

template <>
void zk_param<30>::apply(ZK_Application& app) {
    zk_speaker_type(app);
}
