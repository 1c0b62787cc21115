// Names for the signal chain's buffers, effects and delay-line handles, so that parameter code says
// which object it means (L23, D18, ...) instead of counting.
#pragma once
#include <cstdint>

// The buffers, in creation order.
enum zk_buf : int32_t {
    zk_buf_i,
    zk_buf_lim,
    zk_buf_lim_amp,
    zk_buf_lim_abs,
    zk_buf_lim_lo,
    zk_buf_lim_hi,
    zk_buf_lim_amp_lo,
    zk_buf_lim_abs_lo,
    zk_buf_lim_amp_hi,
    zk_buf_lim_abs_hi,
    zk_buf_lim_ampk_lo,
    zk_buf_lim_ampk_hi,
    zk_buf_lim_ca,
    zk_buf_lim_div,
    zk_buf_lim_amp_o,
    zk_buf_dis,
    zk_buf_dis1,
    zk_buf_dis_amp,
    zk_buf_dist_over,
    zk_buf_dist_over1,
    zk_buf_dis_preeq,
    zk_buf_dis_amp_o,
    zk_buf_eqo,
    zk_buf_eqo1,
    zk_buf_spk,
    zk_buf_spk_b1,
    zk_buf_spk_b2,
    zk_buf_rev,
    zk_buf_rev_first,
    zk_buf_rev_tail,
    zk_buf_rev_pair,
    zk_buf_l,
    zk_buf_r,
    zk_buf_l_amp,
    zk_buf_r_amp,
    zk_buffer_count
};

// The name each buffer is created with ("-t").
extern const char* const zk_buffer_names[zk_buffer_count];

// Effect labels: section letter and number, as positions in the creation (= processing) order.
inline constexpr int32_t zk_fx_L(int32_t n) { return n - 1; }        // L1..L30
inline constexpr int32_t zk_fx_D(int32_t n) { return 30 + n - 1; }   // D1..D20
inline constexpr int32_t zk_fx_E(int32_t n) { return 50 + n - 1; }   // E1..E7
inline constexpr int32_t zk_fx_S(int32_t n) { return 57 + n - 1; }   // S1..S36
inline constexpr int32_t zk_fx_R(int32_t n) { return 93 + n - 1; }   // R1..R17
inline constexpr int32_t zk_fx_O(int32_t n) { return 110 + n - 1; }  // O1..O6
inline constexpr int32_t zk_effect_count = 116;

inline constexpr int32_t zk_speaker_bands = 17;
inline constexpr int32_t zk_reflection_taps = 11;

// Group and tap handles of the delay lines that parameters change later. They are not objects of
// the command language; they are only handed back to the line's own options.
struct zk_delay_handles {
    void* tailGroup = nullptr;
    void* tailTap = nullptr;
    void* reflectionsGroup = nullptr;
    void* reflectionTaps[zk_reflection_taps] = {};
    void* leftGroup = nullptr;
    void* leftDirect = nullptr;
    void* leftDelayed = nullptr;
    void* rightGroup = nullptr;
    void* rightDirect = nullptr;
    void* rightDelayed = nullptr;
    void* leftFeedbackGroup = nullptr;
    void* leftFeedbackTap = nullptr;
    void* leftPassGroup = nullptr;
    void* leftPassTap = nullptr;
    void* rightFeedbackGroup = nullptr;
    void* rightFeedbackTap = nullptr;
    void* rightPassGroup = nullptr;
    void* rightPassTap = nullptr;
};
