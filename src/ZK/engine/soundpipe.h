// ZK_Soundpipe: runs its effects in order once per block over its buffers.
#pragma once
#include <cstdint>

#include "ZK/core/chain.h"
#include "ZK/core/object.h"
#include "ZK/engine/plan/plan.h"

class ZK_Effect;

class ZK_Soundpipe : public ZK_Object {
public:
    int32_t blockLength = 0;
    ZK_Chain effects;               // the run order
    ZK_Effect* anchor = nullptr;    // new effects go in front of it; none appends
    ZK_Chain buffers;               // in creation order
    uint32_t generation = 0;        // counts changes of the effect list (joins, leaves, moves) and of
                                    // how an effect may be planned (zk_effect_changed)
    bool planned = true;            // false: every pass runs effect by effect (tests compare the two)
    ZK_Plan plan;

    ZK_Soundpipe();
    ~ZK_Soundpipe() override;

    // One pass over every effect. Audio thread. A fault inside an effect ends the pass there.
    int process();
    // Zeroes every buffer over its whole capacity and resets every effect.
    void reset();

    // The process-wide current pipe, to which new buffers and effects attach.
    static ZK_Soundpipe* current();
    static void setCurrent(ZK_Soundpipe* pipe);

    static ZK_value m_bl(ZK_Soundpipe* p, ZK_value v);
    static ZK_value m_be(ZK_Soundpipe* p, ZK_value v);
    static ZK_value m_b(ZK_Soundpipe* p, ZK_value v);
    static ZK_value m_e(ZK_Soundpipe* p, ZK_value v);
    static const ZK_option options[];
};
