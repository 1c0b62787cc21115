#include "plugin/process_block.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZK/core/fixed.h"
#include "ZK/engine/buffer.h"
#include "ZK/engine/soundpipe.h"

namespace {
// The samples a buffer holds for this pass, never more than its storage.
int32_t usable(const ZK_Buffer* b, int32_t count) {
    return b && b->main ? std::min(count, b->capacity) : 0;
}

// Sample i of an output buffer, or silence where the buffer holds none.
int32_t sample_at(const ZK_Buffer* b, int32_t n, int32_t i) { return i < n ? b->main[i] : 0; }

// One channel at full gain: the samples the buffer holds, silence after them. Loops the vectoriser
// takes whole.
void convert_out(float* to, const ZK_Buffer* b, int32_t n, int32_t count) {
    const int32_t* from = b ? b->main : nullptr;
    for (int32_t i = 0; i < n; ++i) to[i] = zk_sample_out(from[i]);
    std::fill(to + n, to + count, 0.0f);
}

// One sub-block of output, by the fade counter's state. Both channels share one gain.
void write_output(const zk_block_io& io, float* left, float* right, int32_t count) {
    const int32_t nl = usable(io.left, count);
    const int32_t nr = usable(io.right, count);
    int32_t c = io.fade ? io.fade->load(std::memory_order_acquire) : 2;
    if (c >= 2) {
        convert_out(left, io.left, nl, count);
        convert_out(right, io.right, nr, count);
        return;
    }
    if (c < 0) {
        std::fill(left, left + count, 0.0f);
        std::fill(right, right + count, 0.0f);
    } else {
        // Fade out (c = 0) over (count-1-i)/count, fade in (c = 1) over i/count, in extended precision.
        // Evaluated left to right as written: sample * 2^-28 * k / count.
        const long double scale = 1.0L / 268435456.0L;
        for (int32_t i = 0; i < count; ++i) {
            const long double k = c == 0 ? count - 1 - i : i;
            left[i] = static_cast<float>(sample_at(io.left, nl, i) * scale * k / count);
            right[i] = static_cast<float>(sample_at(io.right, nr, i) * scale * k / count);
        }
    }
    // Loads reset the counter only where the engine is owned, never during a block; should anything
    // else have reset it meanwhile, that wins and is seen next time.
    if (io.fade) io.fade->compare_exchange_strong(c, c + 1, std::memory_order_acq_rel);
}
}  // namespace

// The same bits as zk_sample_in: minps(1, x) is 1 < x ? 1 : x, which keeps NaN as the scalar select
// does; maxps(c, -1) is c > -1 ? c : -1, which differs from c >= -1 ? c : -1 only at c = -1, where
// both give -1, and gives -1 for NaN. The clipped value times 2^30 is exact and within the int32
// range, where the truncating conversion is the scalar one.
void zk_samples_in(int32_t* to, const float* from, int32_t n) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f), scale = _mm_set1_ps(1073741824.0f);
    for (; i + 4 <= n; i += 4) {
        const __m128 clipped = _mm_max_ps(_mm_min_ps(one, _mm_loadu_ps(from + i)), minusOne);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_cvttps_epi32(_mm_mul_ps(clipped, scale)));
    }
#endif
    for (; i < n; ++i) to[i] = zk_sample_in(from[i]);
}

void zk_run_pass(const zk_block_io& io, int32_t count) {
    ZK_Soundpipe::m_bl(io.pipe, ZK_value::integer(count));
    for (ZK_Buffer* b : io.oversampled)
        if (b) b->length = 8 * count;
    io.pipe->process();
}

void processBlock(const zk_block_io& io, float* const* in, float* const* out, int32_t frames) {
    if (frames <= 0 || !io.pipe || io.blockLength <= 0) return;
    const float* src = in ? in[0] : nullptr;
    float* left = out ? out[0] : nullptr;
    float* right = out ? out[1] : nullptr;
    if (!left || !right) return;
    for (int32_t index = 0; index < frames;) {
        const int32_t count = std::min(frames - index, io.blockLength);
        const int32_t ni = usable(io.input, count);
        int32_t* to = ni > 0 ? io.input->main : nullptr;
        if (src)
            zk_samples_in(to, src + index, ni);
        else
            std::fill(to, to + ni, 0);
        zk_run_pass(io, count);
        write_output(io, left + index, right + index, count);
        index += count;
    }
}
