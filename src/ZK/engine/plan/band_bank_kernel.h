// The band bank's sample loop on the vector lanes `lanes` of one level (lanes_*.h). Included by
// band_bank_simd.cpp inside that level's target region and namespace, after its lanes.

// The registers of one chunk: C vectors of filters.
template <int C>
struct bank_regs {
    lanes::v y1[C], y2[C];
    lanes::coef k0[C], k1[C], k2[C], g[C];
};

// One sample of every filter of the chunk, d being x - x2 per vector (as zk_bandpass_difference forms
// it). The band-pass step
//     y = floor(d*K2/2^31) - y2 + floor(y2*K1/2^31) + 2*y1 - 2*floor(y1*K0/2^31)
// with the whole y2 and y1 taken into the products: floor(y2*K1/2^31) - y2 = floor(y2*(K1 - 2^31)/2^31)
// exactly, and likewise for y1 (k0 and k1 hold K0 - 2^31 and K1 - 2^31). Answers the sum of the
// gains' products per lane.
// Unsaturated, the products are taken as they come and misfit marks any that did not fit.
template <int C, bool Unsaturated>
__attribute__((always_inline)) inline lanes::v bank_step(bank_regs<C>& r, const lanes::v* d, lanes::v& misfit) {
    using v = lanes::v;
    v total = lanes::set1(0);
#pragma GCC unroll 8
    for (int c = 0; c < C; ++c) {
        const v p = lanes::mulshr31(r.y1[c], r.k0[c]);
        const v y = lanes::sub(lanes::add(lanes::mulshr31(d[c], r.k2[c]), lanes::mulshr31(r.y2[c], r.k1[c])),
                               lanes::add(p, p));
        r.y2[c] = r.y1[c];
        r.y1[c] = y;
        if constexpr (Unsaturated)
            total = lanes::add(total, lanes::fixmul_unsaturated(y, r.g[c], misfit));
        else
            total = lanes::add(total, lanes::fixmul(y, r.g[c]));
    }
    return total;
}

// One chunk of C vectors: bands [first, first + C * kLanes). The sum receives the chunk's gains
// (set when `set`, added otherwise); `last` >= 0 names the lane of the bank's last band in the
// chunk's last vector, whose output goes to the band buffer. Unsaturated (which sets the sum), it
// answers whether every product fitted: where one did not, the sums it wrote are not the bank's.
template <int C, bool Unsaturated>
bool bank_chunk(zk_bank_lanes& s, int32_t first, const zk_bank_io& io, bool set, int32_t last) {
    using v = lanes::v;
    constexpr int32_t L = lanes::kLanes;
    bank_regs<C> r;
#pragma GCC unroll 8
    for (int c = 0; c < C; ++c) {
        const int32_t at = first + c * L;
        r.y1[c] = lanes::load(s.y1 + at);
        r.y2[c] = lanes::load(s.y2 + at);
        r.k0[c] = lanes::prep(lanes::sub(lanes::load(s.k0 + at), lanes::set1(INT32_MIN)));
        r.k1[c] = lanes::prep(lanes::sub(lanes::load(s.k1 + at), lanes::set1(INT32_MIN)));
        r.k2[c] = lanes::prep(lanes::load(s.k2 + at));
        r.g[c] = lanes::prep(lanes::load(s.gain + at));
    }
    const int32_t* in = io.in;
    uint32_t* sum = reinterpret_cast<uint32_t*>(io.sum);
    int32_t* band = io.band;
    const int32_t n = io.n;
    // The first two samples meet each filter's own input history; after them every lane has seen
    // the same inputs, so x - x2 is one value for all.
    const int32_t head = n < 2 ? n : 2;
    v misfit = lanes::set1(0);
    for (int32_t j = 0; j < head; ++j) {
        v d[C];
#pragma GCC unroll 8
        for (int c = 0; c < C; ++c) d[c] = lanes::load(s.d[j] + first + c * L);
        const uint32_t t = static_cast<uint32_t>(lanes::hsum(bank_step<C, Unsaturated>(r, d, misfit)));
        sum[j] = set ? t : sum[j] + t;
        if (last >= 0) band[j] = lanes::lane(r.y1[C - 1], last);
    }
    for (int32_t j = head; j < n; ++j) {
        v d[C];
        const v x = lanes::set1(zk_bandpass_difference(in[j], in[j - 2]));
#pragma GCC unroll 8
        for (int c = 0; c < C; ++c) d[c] = x;
        const uint32_t t = static_cast<uint32_t>(lanes::hsum(bank_step<C, Unsaturated>(r, d, misfit)));
        sum[j] = set ? t : sum[j] + t;
        if (last >= 0) band[j] = lanes::lane(r.y1[C - 1], last);
    }
#pragma GCC unroll 8
    for (int c = 0; c < C; ++c) {
        lanes::store(s.y1 + first + c * L, r.y1[c]);
        lanes::store(s.y2 + first + c * L, r.y2[c]);
    }
    if constexpr (Unsaturated)
        return lanes::fitted(misfit);
    else
        return true;
}

// A chunk as above. Where the lanes saturate at a cost, a chunk that sets the sum runs unsaturated
// first and again with the saturation only should a product not have fitted: the filters' state
// goes back to where it was, and the second run writes every sum and band sample again.
template <int C>
void bank_chunk_of(zk_bank_lanes& s, int32_t first, const zk_bank_io& io, bool set, int32_t last) {
    if constexpr (lanes::kFitsAfter) {
        if (set) {
            constexpr int32_t L = lanes::kLanes;
            alignas(64) int64_t y1[C * L], y2[C * L];
            std::copy(s.y1 + first, s.y1 + first + C * L, y1);
            std::copy(s.y2 + first, s.y2 + first + C * L, y2);
            if (bank_chunk<C, true>(s, first, io, set, last)) return;
            std::copy(y1, y1 + C * L, s.y1 + first);
            std::copy(y2, y2 + C * L, s.y2 + first);
        }
    }
    bank_chunk<C, false>(s, first, io, set, last);
}

// Every band, in as few chunks of at most kChunk vectors as hold them, of about equal size.
inline void bank_run(zk_bank_lanes& s, const zk_bank_io& io) {
    constexpr int32_t L = lanes::kLanes;
    const int32_t vectors = (io.bands + L - 1) / L;
    const int32_t chunks = (vectors + lanes::kChunk - 1) / lanes::kChunk;
    for (int32_t c = 0, done = 0; c < chunks; ++c) {
        const int32_t size = (vectors - done) / (chunks - c);
        const int32_t first = done * L;
        const bool set = c == 0 && !io.add;
        const int32_t last = c == chunks - 1 ? (io.bands - 1) % L : -1;
        switch (size) {
            case 1: bank_chunk_of<1>(s, first, io, set, last); break;
            case 2: bank_chunk_of<2>(s, first, io, set, last); break;
            case 3: bank_chunk_of<3>(s, first, io, set, last); break;
            case 4: bank_chunk_of<4>(s, first, io, set, last); break;
            default: bank_chunk_of<5>(s, first, io, set, last); break;
        }
        done += size;
    }
}
