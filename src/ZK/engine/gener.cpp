#include "ZK/engine/gener.h"
#include "ZK/engine/effect_options.h"

#include <cmath>
#include <cstdlib>

#include "ZK/core/fixed.h"
#include "ZK/core/zk_math.h"
#include "ZK/engine/buffer.h"

void ZK_Gener::restart() {}

const ZK_option ZK_Gener::options[] = {
    ZK_TABLE_ABSTRACT,
    ZK_TABLE_BASE(ZK_Effect::options),
};

void ZK_Gener_White::process() {
    int32_t* o = accessBuffer(out);
    if (!o) return;
    // Filled from the end: the order in which the generator's values land is part of the signal.
    for (int32_t i = out->samples() - 1; i >= 0; --i) o[i] = (std::rand() % 32768 - 16384) * 65536;
}

ZK_value ZK_Gener_White::m_o(ZK_Gener_White* g, ZK_value v) {
    return zk_buffer_option(g, g->out, v);
}

const ZK_option ZK_Gener_White::options[] = {
    ZK_TABLE_FACTORY(ZK_Gener_White),
    ZK_TABLE_OPTION(ZK_Gener_White, o),
    ZK_TABLE_BASE(ZK_Gener::options),
};

void ZK_Gener_Exp::process() {
    int32_t* o = accessBuffer(out);
    // Without a clock or a positive time the envelope has no time axis: nothing is written.
    if (!o || clock <= 0 || !(time > 0)) return;
    const int32_t n = out->samples();
    for (int32_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(counter) / clock;
        const double v = t > begin ? zk_exp(-(t - begin) / time) : 1.0;
        o[i] = zk_trunc_i32(v * 33554432.0);
        counter = zk_add(counter, 1);
    }
}

ZK_value ZK_Gener_Exp::m_beg(ZK_Gener_Exp* g, ZK_value v) {
    zk_get_real(v, g->begin);
    return ZK_value::real(g->begin);
}

ZK_value ZK_Gener_Exp::m_time(ZK_Gener_Exp* g, ZK_value v) {
    float t;
    if (zk_get_real(v, t) && t > 0) g->time = t;  // a time of 0 or less would divide by zero
    return ZK_value::real(g->time);
}

ZK_value ZK_Gener_Exp::m_o(ZK_Gener_Exp* g, ZK_value v) {
    return zk_buffer_option(g, g->out, v);
}

const ZK_option ZK_Gener_Exp::options[] = {
    ZK_TABLE_FACTORY(ZK_Gener_Exp),
    ZK_TABLE_OPTION(ZK_Gener_Exp, beg),
    ZK_TABLE_OPTION(ZK_Gener_Exp, time),
    ZK_TABLE_OPTION(ZK_Gener_Exp, o),
    ZK_TABLE_BASE(ZK_Gener::options),
};
