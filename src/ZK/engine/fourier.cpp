#include "ZK/engine/fourier.h"
#include "ZK/engine/effect_options.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "ZK/core/fixed.h"
#include "ZK/core/zk_math.h"
#include "ZK/engine/buffer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Shared by every transform: quarter-turn cosines and sines in Q31 at angles iπ/2048, and the
// 12-bit bit reversal from which every smaller size's reversal is a shift.
struct Tables {
    int32_t cos[2048];
    int32_t sin[2048];
    uint16_t rev12[4096];
    Tables() {
        for (int32_t i = 0; i < 2048; ++i) {
            cos[i] = zk_trunc_i32(zk_cos(i * kPi / 2048) * 2147483647.0);
            sin[i] = zk_trunc_i32(zk_sin(i * kPi / 2048) * 2147483647.0);
        }
        for (int32_t i = 0; i < 4096; ++i) {
            uint16_t r = 0;
            for (int b = 0; b < 12; ++b)
                if (i & (1 << b)) r = static_cast<uint16_t>(r | (1 << (11 - b)));
            rev12[i] = r;
        }
    }
};

// Built with the first transform, never on the audio thread.
const Tables& tables() {
    static const Tables t;
    return t;
}

// The high word of the exact 64-bit product: the floor of a·b / 2^32.
inline int32_t mulhi(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 32);
}

}  // namespace

ZK_Buffer* zk_new_internal_buffer(int32_t length) {
    ZK_Buffer* b = new ZK_Buffer;
    b->optionTable = ZK_Buffer::options;  // so that "%o" commands on it find its options
    b->setLength(length);
    return b;
}

ZK_Fourier_Transform::ZK_Fourier_Transform() { tables(); }

ZK_Fourier_Transform::~ZK_Fourier_Transform() {
    // Cleared before each goes, so that forget() calls made meanwhile never meet a freed buffer.
    delete std::exchange(history_, nullptr);
    delete std::exchange(spectrum_, nullptr);
}

bool ZK_Fourier_Transform::setExponent(int32_t s) {
    if (s < 0 || s > kMaxExponent) return false;
    const int32_t m = int32_t{1} << (s + 1);
    s_ = s;
    if (!spectrum_) spectrum_ = zk_new_internal_buffer(2 * m); else spectrum_->setLength(2 * m);
    if (!history_) history_ = zk_new_internal_buffer(m); else history_->setLength(m);
    sin2_.resize(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
        const double w = zk_sin(i * kPi / m);
        sin2_[static_cast<size_t>(i)] = w * w;
    }
    return true;
}

int32_t* ZK_Fourier_Transform::output() {
    const int32_t m = points();
    // The buffers can be resized by commands ("w" hands the spectrum out); run only while they fit.
    if (m == 0 || !spectrum_ || !history_ || spectrum_->capacity < 2 * m || history_->capacity < m) return nullptr;
    return accessBuffer(spectrum_);
}

void ZK_Fourier_Transform::process() {
    if (!input_) return;
    const int32_t* x = accessBuffer(input_);
    const int32_t n = input_->samples();
    if (backward_)
        runBackward(x, n);
    else
        runForward(x, n);
}

void ZK_Fourier_Transform::runForward(const int32_t* x, int32_t n) {
    int32_t* out = output();
    if (!out) return;
    const int32_t m = points();
    const int shift = kMaxExponent - s_;
    const uint16_t* rev = tables().rev12;
    int32_t* h = history_->main;
    int32_t pos = history_->position;
    if (pos < 0 || pos >= m) pos = 0;
    for (int32_t j = 0; j < n; ++j) {
        h[pos] = x[j];
        pos = (pos + 1) & (m - 1);
    }
    history_->position = pos;
    for (int32_t i = 0; i < m; ++i) {
        int32_t v = h[(pos + i) & (m - 1)];
        if (window_) v = zk_trunc_i32(static_cast<double>(v) * sin2_[static_cast<size_t>(i)]);
        const int32_t r = rev[i] >> shift;
        out[2 * r] = v;
        out[2 * r + 1] = 0;
    }
    butterflies(out);
}

void ZK_Fourier_Transform::runBackward(const int32_t* x, int32_t n) {
    int32_t* out = output();
    if (!out) return;
    const int32_t m = points();
    const int shift = kMaxExponent - s_;
    const uint16_t* rev = tables().rev12;
    // An input shorter than 2M samples is read as far as it holds and padded with zeros.
    for (int32_t i = 0; i < m; ++i) {
        const int32_t r = rev[i] >> shift;
        out[2 * r] = 2 * i < n ? x[2 * i] : 0;
        out[2 * r + 1] = 2 * i + 1 < n ? x[2 * i + 1] : 0;
    }
    butterflies(out);
}

// In place over bit-reversed data: each butterfly multiplies hi by e^(+iθ) and halves it (the high
// word of a Q31 product); forward halves lo as well, backward doubles the product back.
void ZK_Fourier_Transform::butterflies(int32_t* x) const {
    const Tables& t = tables();
    const int32_t m = points();
    for (int32_t c = 0; c <= s_; ++c) {
        const int32_t half = int32_t{1} << c;
        const int step = kMaxExponent - c;
        for (int32_t base = 0; base < m; base += 2 * half) {
            for (int32_t k = 0; k < half; ++k) {
                const int32_t cs = t.cos[k << step];
                const int32_t sn = t.sin[k << step];
                int32_t* lo = x + 2 * (base + k);
                int32_t* hi = lo + 2 * half;
                int32_t tr = zk_sub(mulhi(hi[0], cs), mulhi(hi[1], sn));
                int32_t ti = zk_add(mulhi(hi[0], sn), mulhi(hi[1], cs));
                int32_t ur, ui;
                if (backward_) {
                    tr = zk_shl(tr, 1);
                    ti = zk_shl(ti, 1);
                    ur = lo[0];
                    ui = lo[1];
                } else {
                    ur = lo[0] >> 1;
                    ui = lo[1] >> 1;
                }
                lo[0] = zk_add(ur, tr);
                lo[1] = zk_add(ui, ti);
                hi[0] = zk_sub(ur, tr);
                hi[1] = zk_sub(ui, ti);
            }
        }
    }
}

ZK_value ZK_Fourier_Transform::m_i(ZK_Fourier_Transform* t, ZK_value v) {
    return zk_buffer_option(t, t->input_, v);
}

ZK_value ZK_Fourier_Transform::m_w(ZK_Fourier_Transform* t, ZK_value) { return ZK_value::pointer(t->spectrum_); }

ZK_value ZK_Fourier_Transform::m_d(ZK_Fourier_Transform* t, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT) {
        if (std::strcmp(v.asText(), "forward") == 0) t->backward_ = false;
        if (std::strcmp(v.asText(), "backward") == 0) t->backward_ = true;
    }
    return ZK_value::text(t->backward_ ? "backward" : "forward");
}

ZK_value ZK_Fourier_Transform::m_win(ZK_Fourier_Transform* t, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT) {
        if (std::strcmp(v.asText(), "none") == 0) t->window_ = false;
        if (std::strcmp(v.asText(), "sin") == 0) t->window_ = true;
    }
    return ZK_value::text(t->window_ ? "sin" : "none");
}

ZK_value ZK_Fourier_Transform::m_s(ZK_Fourier_Transform* t, ZK_value v) {
    int32_t s;
    if (v.kind >= ZK_KIND_INT && zk_get_int(v, s)) t->setExponent(s);
    return ZK_value::integer(t->s_);
}

ZK_value ZK_Fourier_Transform::m_delete(ZK_Fourier_Transform* t, ZK_value) {
    delete t;
    return ZK_EMPTY;
}

const ZK_option ZK_Fourier_Transform::options[] = {
    ZK_TABLE_FACTORY(ZK_Fourier_Transform),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, i),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, w),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, d),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, win),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, s),
    ZK_TABLE_OPTION(ZK_Fourier_Transform, delete),
    ZK_TABLE_BASE(ZK_Effect::options),
};
