#include "ZK/engine/noisegate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "ZK/core/fixed.h"
#include "ZK/core/interpreter.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/fourier.h"
#include "ZK/engine/soundpipe.h"

namespace {

constexpr int32_t kUnity = 2097151;  // 1.0 in the gain curve's Q21
constexpr double kScale = 1024.0 / 2147483647.0;

ZK_Fourier_Transform* make_transform(bool backward, bool sin, ZK_Buffer* input) {
    auto* t = new ZK_Fourier_Transform;
    t->optionTable = ZK_Fourier_Transform::options;
    t->setBackward(backward);
    t->setWindow(sin);
    t->setExponent(5);
    t->setInput(input);
    return t;
}

int32_t bit_length(int32_t v) {
    int32_t n = 0;
    for (uint32_t u = static_cast<uint32_t>(v); u; u >>= 1) ++n;
    return n;
}

// Bins of a transform's spectrum that its buffer really holds.
int32_t bins_of(const ZK_Fourier_Transform* t) {
    const ZK_Buffer* w = t->spectrum();
    return w ? std::min(t->points(), w->capacity / 2) : 0;
}

}  // namespace

ZK_Fourier_Noisegate::ZK_Fourier_Noisegate() {
    nf_ = zk_new_internal_buffer(0);
    g_ = zk_new_internal_buffer(0);
    d_ = zk_new_internal_buffer(0);
    // Created like any other object: while a pipe is current they join it after the gate.
    tg_ = make_transform(true, false, g_);
    th1_ = make_transform(false, false, tg_->spectrum());
    th2_ = make_transform(false, false, tg_->spectrum());
    ts_ = make_transform(false, true, nullptr);
    td_ = make_transform(false, false, d_);
    // The delay line lives in its own module; we build it through its commands as any client does.
    if (zk_find_class("ZK_Effect_Deline")) {
        ZK_Object* dl = nullptr;
        ZK_cmd("ZK_Effect_Deline -g % -go %o -ga 1 -d % -dt 512 -da 1", &dl, d_);
        dl_ = static_cast<ZK_Effect*>(dl);
    }
}

ZK_Fourier_Noisegate::~ZK_Fourier_Noisegate() {
    // Each piece is cleared before it goes, so that forget() calls made meanwhile meet live ones only.
    delete std::exchange(dl_, nullptr);
    for (ZK_Fourier_Transform** t : {&tg_, &th1_, &th2_, &ts_, &td_}) delete std::exchange(*t, nullptr);
    for (ZK_Buffer* b : std::exchange(created_, {})) delete b;
    for (ZK_Buffer** b : {&d_, &nf_, &g_}) delete std::exchange(*b, nullptr);
}

bool ZK_Fourier_Noisegate::whole() const { return nf_ && g_ && d_ && tg_ && th1_ && th2_ && ts_ && td_; }

void ZK_Fourier_Noisegate::forget(const ZK_Object* gone) {
    zk_forget(gone, i_, s_, o1_, o2_);
    std::erase_if(created_, [gone](const ZK_Buffer* b) { return b == gone; });
    // The pieces go only with the gate; one destroyed from outside leaves the gate idle (whole()).
    zk_forget(gone, nf_, g_, d_, dl_);
    zk_forget(gone, tg_, th1_, th2_, ts_, td_);
    for (ZK_Effect* e : std::initializer_list<ZK_Effect*>{tg_, th1_, th2_, ts_, td_, dl_})
        if (e) e->forget(gone);
}

void ZK_Fourier_Noisegate::process() {
    // Not provided for before "i", "s", "o1" and "o2": the network has no sizes to run with.
    if (!sized_ || !i_ || !s_ || !o1_ || !o2_ || !whole()) return;
    const int32_t* in = accessBuffer(i_);
    int32_t* o1 = accessBuffer(o1_);
    int32_t* o2 = accessBuffer(o2_);

    if (dl_) {
        if (!dl_->ready) dl_->prepare();
        if (dl_->ready) dl_->process();
    }
    td_->process();
    convolve(o1, o1_->samples(), in, i_->samples());  // with the previous pass's partitions
    ts_->process();
    learn();
    impulseResponse();
    convolve(o2, o2_->samples(), in, i_->samples());
}

void ZK_Fourier_Noisegate::convolve(int32_t* out, int32_t outSamples, const int32_t* in, int32_t inSamples) const {
    const int32_t bins = std::min({bins_of(th1_), bins_of(th2_), bins_of(td_), inSamples / 2, outSamples / 2});
    const int32_t* h1 = th1_->spectrum()->main;
    const int32_t* h2 = th2_->spectrum()->main;
    const int32_t* fd = td_->spectrum()->main;
    for (int32_t i = 0; i < bins; ++i) {
        const double ir = in[2 * i], ii = in[2 * i + 1];
        const double ar = h1[2 * i], ai = h1[2 * i + 1];
        const double dr = fd[2 * i], di = fd[2 * i + 1];
        const double br = h2[2 * i], bi = h2[2 * i + 1];
        // a ⊗ conj(b) = (a.re·b.re + a.im·b.im, a.im·b.re − a.re·b.im)
        const double re = (ir * ar + ii * ai) * kScale + (dr * br + di * bi) * kScale;
        const double im = (ii * ar - ir * ai) * kScale + (di * br - dr * bi) * kScale;
        out[2 * i] = zk_trunc_i32(re);
        out[2 * i + 1] = zk_trunc_i32(im);
    }
}

// Moves the floor toward the signal's magnitudes (while learning) and makes the gain curve: zero at
// or below the floor, rising toward one above it, mirrored so the response comes out real.
void ZK_Fourier_Noisegate::learn() {
    const int32_t nfLength = nf_->capacity;
    const int32_t count = std::min(nfLength, bins_of(ts_));
    const int32_t gBins = g_->capacity / 2;
    const int32_t* spec = ts_->spectrum()->main;
    int32_t* nf = nf_->main;
    int32_t* g = g_->main;
    for (int32_t j = 0; j < count; ++j) {
        const double re = spec[2 * j], im = spec[2 * j + 1];
        const double mag = std::sqrt(re * re + im * im);
        const double floor = nf[j];
        if (learn_) nf[j] = zk_trunc_i32((mag - floor) * 0.1 + floor);
        const double m = std::max(mag, floor);
        const double gain = m != 0 ? (m - floor) / m : 1.0;
        const int32_t q = zk_trunc_i32(gain * 2147483647.0 * (1.0 / 1024.0));
        if (j < gBins) {
            g[2 * j] = q;
            g[2 * j + 1] = 0;
        }
        const int32_t mirror = 2 * (nfLength - 1) - j;
        if (j > 0 && mirror >= 0 && mirror < gBins) {
            g[2 * mirror] = q;
            g[2 * mirror + 1] = 0;
        }
    }
}

// The curve's impulse response h, split into two zero-padded halves whose spectra are the two
// partitions of the convolution.
void ZK_Fourier_Noisegate::impulseResponse() {
    const int32_t saved = g_->length;
    g_->length = 4 * (nf_->capacity - 1);
    tg_->process();
    g_->length = saved;

    ZK_Buffer* wb = tg_->spectrum();
    const int32_t m = tg_->points();
    if (!wb || wb->capacity < 2 * m) return;
    int32_t* w = wb->main;
    for (int32_t a = 0; a < m; ++a) {
        const int32_t b = m + a;
        if (a < m / 2) {
            w[a] = w[2 * a];      // re h[a]
            w[b] = w[2 * a + m];  // re h[a + M/2]
        } else {
            w[a] = 0;
            w[b] = 0;
        }
    }
    th1_->runForward(w, std::min(m, th1_->points()));
    th2_->runForward(w + m, std::min(m, th2_->points()));
}

ZK_value ZK_Fourier_Noisegate::m_i(ZK_Fourier_Noisegate* n, ZK_value v) {
    ZK_Buffer* b;
    if (v.kind >= ZK_KIND_INT && zk_get_buffer(v, b) && n->whole()) {
        if (!b) {
            n->i_ = nullptr;
        } else {
            const int32_t length = b->samples();
            const int32_t s = bit_length(length) - 3;
            // Sizes the transforms cannot take (fewer than 4 or more than 16383 samples) are refused.
            if (s >= 0 && s <= ZK_Fourier_Transform::kMaxExponent) {
                n->i_ = b;
                n->nf_->setLength(length / 4 + 1);
                n->g_->setLength(length);
                for (int32_t j = 0; j < length / 2; ++j) n->g_->main[2 * j] = kUnity;
                for (ZK_Fourier_Transform* t : {n->tg_, n->th1_, n->th2_, n->ts_, n->td_}) t->setExponent(s);
                n->sized_ = true;
            }
        }
    }
    return ZK_value::pointer(n->i_);
}

ZK_value ZK_Fourier_Noisegate::m_s(ZK_Fourier_Noisegate* n, ZK_value v) {
    ZK_Buffer* b;
    if (v.kind >= ZK_KIND_INT && zk_get_buffer(v, b) && n->whole()) {
        n->s_ = b;
        n->ts_->setInput(b);
        // D keeps S's length; one that follows the pipe follows it only while that pipe is current.
        if (!b)
            n->d_->setLength(0);
        else if (b->length == -1 && b->pipe && b->pipe == ZK_Soundpipe::current())
            n->d_->setLength(-1);
        else
            n->d_->setLength(b->samples());
        if (n->dl_) ZK_cmd("ZK_Effect_Deline %o -i %o", n->dl_, b);
    }
    return ZK_value::pointer(n->s_);
}

ZK_value ZK_Fourier_Noisegate::output(ZK_Buffer*& o, ZK_value v) {
    if (v.kind >= ZK_KIND_INT) {
        zk_get_buffer(v, o);
    } else if (!o && i_) {
        o = zk_new_internal_buffer(i_->samples());
        created_.push_back(o);
    }
    return ZK_value::pointer(o);
}

ZK_value ZK_Fourier_Noisegate::m_o1(ZK_Fourier_Noisegate* n, ZK_value v) { return n->output(n->o1_, v); }
ZK_value ZK_Fourier_Noisegate::m_o2(ZK_Fourier_Noisegate* n, ZK_value v) { return n->output(n->o2_, v); }

ZK_value ZK_Fourier_Noisegate::m_a(ZK_Fourier_Noisegate* n, ZK_value v) {
    int32_t on;
    if (v.kind >= ZK_KIND_INT && zk_get_int(v, on)) n->learn_ = on != 0;
    return ZK_value::integer(n->learn_ ? 1 : 0);
}

ZK_value ZK_Fourier_Noisegate::m_w(ZK_Fourier_Noisegate* n, ZK_value) { return ZK_value::pointer(n->nf_); }

ZK_value ZK_Fourier_Noisegate::m_delete(ZK_Fourier_Noisegate* n, ZK_value) {
    delete n;
    return ZK_EMPTY;
}

const ZK_option ZK_Fourier_Noisegate::options[] = {
    ZK_TABLE_FACTORY(ZK_Fourier_Noisegate),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, i),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, o1),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, o2),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, s),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, a),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, w),
    ZK_TABLE_OPTION(ZK_Fourier_Noisegate, delete),
    ZK_TABLE_BASE(ZK_Effect::options),
};
