// Block processing: one host block of single-precision samples through the fixed-point sound pipe, in
// sub-blocks no longer than the pipe's block length, with the output fade after a program change.
#pragma once
#include <atomic>
#include <cstdint>

#include "ZK/core/fixed.h"

class ZK_Buffer;
class ZK_Soundpipe;

// What block processing touches of an application's signal chain.
struct zk_block_io {
    ZK_Soundpipe* pipe = nullptr;
    ZK_Buffer* input = nullptr;      // "buf_i"
    ZK_Buffer* left = nullptr;       // "buf_l"
    ZK_Buffer* right = nullptr;      // "buf_r"
    ZK_Buffer* oversampled[2] = {};  // "buf_dist_over", "buf_dist_over1": eight times each sub-block
    std::atomic<int32_t>* fade = nullptr;  // output fade counter: 0 fade out, 1 fade in, >= 2 steady, < 0 mute
    int32_t blockLength = 512;       // the largest sub-block the buffers were made for
};

// A host sample as the engine takes it: clipped to +-1 (NaN to -1), times 2^30, truncated. Written
// as comparisons that select, so that loops of it vectorise; the scaled value is exact and in range.
inline int32_t zk_sample_in(float x) {
    const float below = x > 1.0f ? 1.0f : x;
    const float clipped = below >= -1.0f ? below : -1.0f;  // also NaN
    return zk_trunc_i32_float(clipped * 1073741824.0f);
}
// zk_sample_in over n host samples, four at a time on SSE2, which every x86 build has (the loop of
// zk_sample_in itself does not vectorise: its conversion's range test is a branch to the compiler).
void zk_samples_in(int32_t* to, const float* from, int32_t n);
// An engine sample as the host gets it: times 2^-28 in single precision, not clipped.
inline float zk_sample_out(int32_t s) { return static_cast<float>(s) * 3.7252903e-9f; }

// Audio thread. One pass of the pipe over the first count samples of the buffers, 0 < count <=
// blockLength: the pipe's block length and the oversampled buffers' lengths are set for it first.
void zk_run_pass(const zk_block_io& io, int32_t count);

// Audio thread. Reads in[0] and writes out[0] (left) and out[1] (right) over frames samples.
// frames <= 0 runs no pass and writes nothing. Allocates nothing and takes no lock.
void processBlock(const zk_block_io& io, float* const* in, float* const* out, int32_t frames);
