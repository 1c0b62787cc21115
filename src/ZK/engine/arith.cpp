/*
 * Runs the sample passes of the clear, copy, two-buffer, constant and clamp effects, and holds the
 * option handlers that configure them. A pass fetches its buffer pointers, returns if a buffer it
 * needs is absent, limits the sample count to what the buffers hold, and then runs a loop.
 * Operation and combine mode select that loop once per pass, either inline here or from a table
 * for the current SIMD level. The handlers write the fields the passes read and return the value
 * now held, so a refused setting reads back as the old one.
 */
#include "ZK/engine/arith.h"

#include <algorithm>
#include <cstring>

#include "ZK/engine/effect_options.h"
#include "ZK/engine/gain_loops.h"
#include "ZK/engine/quotient_loops.h"
#include "ZK/engine/stride_loops.h"

namespace {

// The order is that of ZK_oper, because a position here is stored as the operation and switched on
// in process. The two lookups below carry the count 4 themselves, so a new name must change them
// too.
const char* const kOperNames[] = {"add", "sub", "mul", "div"};

// Runs out[j] := combine(out[j], f(j)) over [0, n) with the mode fixed at compile time.
template <class F>
void combine_each(int32_t mode, int32_t n, int32_t* out, F f) {
    // Index j reads and writes only its own place, so the output may be the same buffer as an
    // input.
    zk_with_mode(mode, [&](auto m) {
        for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<m()>(out[j], f(j));
    });
}

// The mode as an index of the loop tables: any unknown one combines as SET, as zk_with_mode has it.
int32_t known_mode(int32_t mode) { return mode >= ZK_MODE_SET && mode <= ZK_MODE_SBN ? mode : ZK_MODE_SET; }

// An operation name given to "oper": known names select it, any other text leaves it alone.
ZK_value oper_option(ZK_Effect* e, int32_t& oper, const ZK_value& v) {
    if (v.kind == ZK_KIND_TEXT) {
        const int32_t i = zk_oper_index(v.asText());
        // The change is announced only when the operation really differs, and after it is stored,
        // so repeating the current name costs nothing.
        if (i >= 0 && i != oper) {
            oper = i;
            zk_effect_changed(e);
        }
    }
    return ZK_value::text(zk_oper_name(oper));
}

}  // namespace

// The match is exact, case included; a null name gives -1 like any unknown text.
int32_t zk_oper_index(const char* name) {
    for (int32_t i = 0; i < 4; ++i)
        if (name && std::strcmp(name, kOperNames[i]) == 0) return i;
    return -1;
}

// An index out of range reads as "add", which agrees with the default branch of both switches on
// oper.
const char* zk_oper_name(int32_t oper) { return (oper >= 0 && oper < 4) ? kOperNames[oper] : "add"; }

// --- Zero -------------------------------------------------------------------------------------------

void ZK_Effect_Zero::process() {
    int32_t* out = accessBuffer(output);
    if (!output) return;
    // samples() is held between 0 and the buffer's capacity, so the fill stays inside the storage.
    // The combine mode plays no part: old samples are overwritten.
    std::fill(out, out + output->samples(), 0);
}

ZK_value ZK_Effect_Zero::m_o(ZK_Effect_Zero* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

const ZK_option ZK_Effect_Zero::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Zero),
    ZK_TABLE_OPTION(ZK_Effect_Zero, o),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// --- Copy -------------------------------------------------------------------------------------------

void ZK_Effect_Copy::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!input || !output) return;
    // Other modes go on, since combining a buffer with itself can still change it.
    if (in == out && mode == ZK_MODE_SET) return;
    const int32_t is = inputStride, os = outputStride;
    // Every index j*os must stay inside the output's storage, as j*is stays inside the input's.
    const int32_t room = zk_room(output);
    // With room 10 and output stride 4 the limit is (10 - 1) / 4 + 1 = 3, for indices 0, 4 and 8.
    // Room 0 needs its own case: -1 / 4 truncates to 0, and the formula would allow one write into
    // nothing.
    const int32_t n = std::min(input->samples() / is, room == 0 ? 0 : (room - 1) / os + 1);
    if (is == 1 && os == 1) {
        // Buffers never share storage (the same buffer was handled above).
        if (mode == ZK_MODE_SET)
            std::copy_n(in, std::max(n, 0), out);
        else
            combine_each(mode, n, out, [in](int32_t j) { return in[j]; });
        return;
    }
    // A packed output with a strided input has table loops of its own; they are called only when
    // there is at least one sample.
    if (os == 1) {
        if (n > 0) zk_stride_loops_at(zk_simd_level()).gather[known_mode(mode)](out, in, n, is);
        return;
    }
    // What remains is a strided output. The samples between the written ones keep their values.
    zk_with_mode(mode, [&](auto m) {
        for (int32_t j = 0; j < n; ++j) {
            int32_t& o = out[static_cast<size_t>(j) * static_cast<size_t>(os)];
            o = zk_combine_as<m()>(o, in[static_cast<size_t>(j) * static_cast<size_t>(is)]);
        }
    });
}

ZK_value ZK_Effect_Copy::m_i(ZK_Effect_Copy* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Copy::m_o(ZK_Effect_Copy* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }

// A stride below 1 would divide by zero or walk backwards; such values are refused.
ZK_value ZK_Effect_Copy::m_is(ZK_Effect_Copy* e, ZK_value v) {
    int32_t s;
    // The order of the test matters: s has no value until zk_get_int succeeds.
    if (zk_get_int(v, s) && s >= 1) e->inputStride = s;
    return ZK_value::integer(e->inputStride);
}

// process divides the output's room by this stride, so it has the same lower bound as the input's.
ZK_value ZK_Effect_Copy::m_os(ZK_Effect_Copy* e, ZK_value v) {
    int32_t s;
    if (zk_get_int(v, s) && s >= 1) e->outputStride = s;
    return ZK_value::integer(e->outputStride);
}

const ZK_option ZK_Effect_Copy::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Copy),
    ZK_TABLE_OPTION(ZK_Effect_Copy, i),
    ZK_TABLE_OPTION(ZK_Effect_Copy, o),
    ZK_TABLE_OPTION(ZK_Effect_Copy, is),
    ZK_TABLE_OPTION(ZK_Effect_Copy, os),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// --- Oper -------------------------------------------------------------------------------------------

void ZK_Effect_Oper::process() {
    const int32_t* a = accessBuffer(input1);
    const int32_t* b = accessBuffer(input2);
    int32_t* out = accessBuffer(output);
    if (!input1 || !input2 || !output) return;
    // The first input sets the length; the second input and the output can only shorten it.
    const int32_t n = std::min({input1->samples(), zk_room(input2), zk_room(output)});
    switch (oper) {
        case ZK_OPER_SUB:
            // The difference wraps, while the sum in the default branch saturates.
            combine_each(mode, n, out, [a, b](int32_t j) { return zk_sub(a[j], b[j]); });
            break;
        case ZK_OPER_MUL:
            // With 24 fractional bits 2^24 stands for one: 2^30 times 2^26 would give 2^32, and is
            // held at INT32_MAX.
            combine_each(mode, n, out, [a, b](int32_t j) { return zk_fixed_mul(a[j], b[j]); });
            break;
        case ZK_OPER_DIV:
            // By zk_oper_div's rule both magnitudes are raised by one, so 0 / 0 gives 1 / 1, which
            // is 2^24, and no divisor needs a test for zero.
            zk_quotient_loops_at(zk_simd_level()).oper[known_mode(mode)](out, a, b, n);
            break;
        default:
            combine_each(mode, n, out, [a, b](int32_t j) { return zk_saturating_add(a[j], b[j]); });
            break;
    }
}

ZK_value ZK_Effect_Oper::m_i1(ZK_Effect_Oper* e, ZK_value v) { return zk_buffer_option(e, e->input1, v); }
ZK_value ZK_Effect_Oper::m_i2(ZK_Effect_Oper* e, ZK_value v) { return zk_buffer_option(e, e->input2, v); }
ZK_value ZK_Effect_Oper::m_o(ZK_Effect_Oper* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }
ZK_value ZK_Effect_Oper::m_oper(ZK_Effect_Oper* e, ZK_value v) { return oper_option(e, e->oper, v); }

const ZK_option ZK_Effect_Oper::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Oper),
    ZK_TABLE_OPTION(ZK_Effect_Oper, i1),
    ZK_TABLE_OPTION(ZK_Effect_Oper, i2),
    ZK_TABLE_OPTION(ZK_Effect_Oper, o),
    ZK_TABLE_OPTION(ZK_Effect_Oper, oper),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// --- Koef -------------------------------------------------------------------------------------------

void ZK_Effect_Koef::process() {
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!input || !output) return;
    const int32_t n = std::min(input->samples(), zk_room(output));
    const int32_t k = factor;  // read once: a command may change it during the pass
    switch (oper) {
        case ZK_OPER_SUB:
            combine_each(mode, n, out, [in, k](int32_t j) { return zk_sub(in[j], k); });
            break;
        // The range test and the loop must see the same k. If the factor grew between them, the
        // narrow loop would run on products that need saturation. The border is a factor of 2^24,
        // reached at k = 127/128.
        case ZK_OPER_MUL: {
            // Gains below one, as most of the chain's are, never saturate: a shorter loop.
            const zk_gain_loops& loops = zk_gain_loops_at(zk_simd_level());
            (zk_fixed_mul_is_narrow(k) ? loops.narrow : loops.saturating)[known_mode(mode)](out, in, n, k);
            break;
        }
        case ZK_OPER_DIV:
            // By zk_koef_div's rule a factor of 0 counts as negative: sample 5 gives -(6 / 1) in
            // fixed point, or -100663296.
            zk_quotient_loops_at(zk_simd_level()).koef[known_mode(mode)](out, in, n, k);
            break;
        default:
            // This is zk_add, not the saturating sum that Oper uses.
            combine_each(mode, n, out, [in, k](int32_t j) { return zk_add(in[j], k); });
            break;
    }
}

ZK_value ZK_Effect_Koef::m_i(ZK_Effect_Koef* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Koef::m_o(ZK_Effect_Koef* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }
ZK_value ZK_Effect_Koef::m_oper(ZK_Effect_Koef* e, ZK_value v) { return oper_option(e, e->oper, v); }

// The factor is kept so that mul's division by 2^24 gives a gain of k*128/127.
ZK_value ZK_Effect_Koef::m_k(ZK_Effect_Koef* e, ZK_value v) {
    float k;
    // k = 1 is stored as 16909320, slightly above 2^24, so it takes the saturating loop; k = 0.5
    // gives 8454660 and takes the narrow one.
    if (zk_get_real(v, k)) e->factor = zk_trunc_i32(static_cast<double>(k) * 2147483648.0 / 127.0);
    // The answer is the scaled factor, not the k that was given.
    return ZK_value::integer(e->factor);
}

const ZK_option ZK_Effect_Koef::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Koef),
    ZK_TABLE_OPTION(ZK_Effect_Koef, i),
    ZK_TABLE_OPTION(ZK_Effect_Koef, o),
    ZK_TABLE_OPTION(ZK_Effect_Koef, oper),
    ZK_TABLE_OPTION(ZK_Effect_Koef, k),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// --- Gtzero, Ltzero ---------------------------------------------------------------------------------

template <bool Below>
void ZK_Effect_Clamp::clamp() {
    // This template is defined here rather than in the header, so its callers must be in this
    // file, as the two process methods below are.
    const int32_t* in = accessBuffer(input);
    int32_t* out = accessBuffer(output);
    if (!input || !output) return;
    const int32_t n = std::min(input->samples(), zk_room(output));
    // One read keeps the same limit for the whole pass.
    const int32_t l = bound;
    // With bound 0, samples -5 and 3 become 0 and 3 when Below is true, and -5 and 0 otherwise.
    // The combine mode is not consulted.
    for (int32_t j = 0; j < n; ++j) out[j] = Below ? std::max(in[j], l) : std::min(in[j], l);
}

void ZK_Effect_Gtzero::process() { clamp<true>(); }
void ZK_Effect_Ltzero::process() { clamp<false>(); }

ZK_value ZK_Effect_Clamp::m_i(ZK_Effect_Clamp* e, ZK_value v) { return zk_buffer_option(e, e->input, v); }
ZK_value ZK_Effect_Clamp::m_o(ZK_Effect_Clamp* e, ZK_value v) { return zk_buffer_option(e, e->output, v); }
ZK_value ZK_Effect_Clamp::m_l(ZK_Effect_Clamp* e, ZK_value v) {
    // No range is imposed, as the bound is only compared with samples.
    zk_get_int(v, e->bound);
    return ZK_value::integer(e->bound);
}

const ZK_option ZK_Effect_Gtzero::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Gtzero),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, i),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, o),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, l),
    ZK_TABLE_BASE(ZK_Effect::options),
};

// Only the factory row differs from Gtzero's table, so an option added to one belongs in the other
// as well.
const ZK_option ZK_Effect_Ltzero::options[] = {
    ZK_TABLE_FACTORY(ZK_Effect_Ltzero),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, i),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, o),
    ZK_TABLE_OPTION(ZK_Effect_Clamp, l),
    ZK_TABLE_BASE(ZK_Effect::options),
};
