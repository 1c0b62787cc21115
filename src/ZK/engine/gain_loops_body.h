// Koef's gain loops and Oper's products as plain code, for SSE2's vectoriser: included by gain_loops.cpp in that level's
// namespace. The product is the one on 32-bit words (arith.h), which needs no signed 32x32->64
// multiply, which SSE2 lacks.

template <int32_t Mode>
void saturating(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], zk_fixed_mul(in[j], k));
}

template <int32_t Mode>
void narrow(int32_t* out, const int32_t* in, int32_t n, int32_t k) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], zk_fixed_mul_narrow(in[j], k));
}

template <int32_t Mode>
void products(int32_t* out, const int32_t* a, const int32_t* b, int32_t n) {
    for (int32_t j = 0; j < n; ++j) out[j] = zk_combine_as<Mode>(out[j], zk_fixed_mul(a[j], b[j]));
}
