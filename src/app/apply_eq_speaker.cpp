// What the equalizer's and the speaker's parameters do to the chain, where they do more than pass
// their value on (apply_table.h).
#include "app/apply_common.h"

template <>
void zk_param<kEqualizerState>::apply(ZK_Application& app) {
    zk_section_switch(app, kEqualizerState, zk_fx_E(2), zk_fx_E(7), -1);
}

template <>
void zk_param<kSpeakerState>::apply(ZK_Application& app) {
    zk_section_switch(app, kSpeakerState, zk_fx_S(2), zk_fx_S(36), -1);
}

template <>
void zk_param<kSpeakerType>::apply(ZK_Application& app) {
    zk_speaker_type(app);
}
