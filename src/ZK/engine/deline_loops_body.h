// The delay line's memory write as plain code, for the vectoriser of each level: included by
// deline_loops.cpp inside that level's target region and namespace.

inline void write_loop(int32_t* w, const int32_t* in, const int32_t* fed, int32_t n) {
    if (fed)
        for (int32_t i = 0; i < n; ++i) w[-i] = zk_add(in[i], fed[i]);
    else
        for (int32_t i = 0; i < n; ++i) w[-i] = in[i];
}
