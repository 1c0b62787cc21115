// The combination modes on 256-bit registers of eight int32 lanes, wrapping as zk_combine does:
// included by the hand-written AVX2 loops inside their level's namespace and target region.

using v256 = __m256i;

template <int32_t Mode>
inline v256 combine(v256 o, v256 v) {
    switch (Mode) {
        case ZK_MODE_ADD: return _mm256_add_epi32(o, v);
        case ZK_MODE_SUB: return _mm256_sub_epi32(o, v);
        case ZK_MODE_STN: return _mm256_sub_epi32(_mm256_setzero_si256(), v);
        case ZK_MODE_ADN: return _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(o, v));
        case ZK_MODE_SBN: return _mm256_sub_epi32(v, o);
        default: return v;
    }
}

// out[j] := combine(out[j], f(in[j])) over [0, n), eight lanes at a time by f.lanes and the tail by
// f.one, the same function on single samples. The input may be the output itself.
template <int32_t Mode, class F>
void each_sample(int32_t* out, const int32_t* in, int32_t n, const F& f) {
    int32_t j = 0;
    for (; j + 8 <= n; j += 8) {
        const v256 x = _mm256_loadu_si256(reinterpret_cast<const v256*>(in + j));
        v256* o = reinterpret_cast<v256*>(out + j);
        const v256 old = Mode == ZK_MODE_SET || Mode == ZK_MODE_STN ? x : _mm256_loadu_si256(o);
        _mm256_storeu_si256(o, combine<Mode>(old, f.lanes(x)));
    }
    for (; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], f.one(in[j]));
}

// out[j] := combine(out[j], f(a[j], b[j])) over [0, n), eight lanes at a time by Lanes and the tail
// by One, the same function on single samples. The inputs may be the output itself.
template <int32_t Mode, v256 (*Lanes)(v256, v256), int32_t (*One)(int32_t, int32_t)>
void each_pair(int32_t* out, const int32_t* a, const int32_t* b, int32_t n) {
    int32_t j = 0;
    for (; j + 8 <= n; j += 8) {
        const v256 x = _mm256_loadu_si256(reinterpret_cast<const v256*>(a + j));
        const v256 y = _mm256_loadu_si256(reinterpret_cast<const v256*>(b + j));
        v256* o = reinterpret_cast<v256*>(out + j);
        const v256 old = Mode == ZK_MODE_SET || Mode == ZK_MODE_STN ? x : _mm256_loadu_si256(o);
        _mm256_storeu_si256(o, combine<Mode>(old, Lanes(x, y)));
    }
    for (; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], One(a[j], b[j]));
}
