// What the reverb's parameters do to the chain, where they do more than pass their value on
// (apply_table.h); the reflections are computed in early_reflections.cpp.
#include "app/apply_common.h"

template <>
void zk_param<kReverbState>::apply(ZK_Application& app) {
    zk_section_switch(app, kReverbState, zk_fx_R(3), zk_fx_R(17), zk_fx_O(4));
}
