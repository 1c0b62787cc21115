// The delay line's loops as plain code, for the vectoriser of each level: included by
// deline_loops.cpp inside that level's target region and namespace, after its mul_shift.

inline void feed_loop(int32_t* fed, const int32_t* s, int32_t n, int32_t gain, bool first) {
    if (first)
        for (int32_t i = 0; i < n; ++i) fed[i] = mul_shift(s[i], gain, 23);
    else
        for (int32_t i = 0; i < n; ++i) fed[i] = zk_add(fed[i], mul_shift(s[i], gain, 23));
}

inline void write_loop(int32_t* w, const int32_t* in, const int32_t* fed, int32_t n) {
    if (fed)
        for (int32_t i = 0; i < n; ++i) w[-i] = zk_add(in[i], fed[i]);
    else
        for (int32_t i = 0; i < n; ++i) w[-i] = in[i];
}

template <int32_t Mode>
void out_loop(int32_t* out, const int32_t* s, int32_t n, int32_t gain) {
    for (int32_t i = 0; i < n; ++i) out[i] = zk_combine_as<Mode>(out[i], mul_shift(s[i], gain, 23));
}
