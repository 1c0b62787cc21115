// ZK_Fourier_Transform: a fixed-point radix-2 FFT of M = 2^(s+1) points in either direction.
// Spectra are buffers of interleaved complex samples (element 2k the real part of bin k, 2k + 1 the
// imaginary part). Both directions use the positive exponent; forward scales by 1/M, backward not.
#pragma once
#include <cstdint>
#include <vector>

#include "ZK/engine/effect.h"

// A buffer that belongs to an object rather than to a command: sized now, reachable by "%o" commands.
ZK_Buffer* zk_new_internal_buffer(int32_t length);

class ZK_Fourier_Transform : public ZK_Effect {
public:
    static constexpr int32_t kMaxExponent = 11;  // 4096 points: every twiddle index stays in the table

    ZK_Fourier_Transform();
    ~ZK_Fourier_Transform() override;

    // One pass over the input's effective length. Audio thread.
    void process() override;

    // The same passes on a raw array of n samples, for owners that feed part of a buffer (the noise
    // gate). Forward pushes x into the history ring; backward reads 2M samples of x (missing ones
    // count as 0). Audio thread.
    void runForward(const int32_t* x, int32_t n);
    void runBackward(const int32_t* x, int32_t n);
    void forget(const ZK_Object* gone) override { zk_forget(gone, input_, history_, spectrum_); }

    int32_t exponent() const { return s_; }
    int32_t points() const { return s_ < 0 ? 0 : int32_t{1} << (s_ + 1); }
    ZK_Buffer* spectrum() const { return spectrum_; }
    ZK_Buffer* input() const { return input_; }
    // Sets s and sizes the two internal buffers; false (nothing changed) for s outside 0 ... 11.
    bool setExponent(int32_t s);
    void setInput(ZK_Buffer* b) { input_ = b; }
    void setBackward(bool b) { backward_ = b; }
    void setWindow(bool sin) { window_ = sin; }

    static ZK_value m_i(ZK_Fourier_Transform* t, ZK_value v);
    static ZK_value m_w(ZK_Fourier_Transform* t, ZK_value v);
    static ZK_value m_d(ZK_Fourier_Transform* t, ZK_value v);
    static ZK_value m_win(ZK_Fourier_Transform* t, ZK_value v);
    static ZK_value m_s(ZK_Fourier_Transform* t, ZK_value v);
    static ZK_value m_delete(ZK_Fourier_Transform* t, ZK_value v);
    static const ZK_option options[];

private:
    // The output array for this pass, or null when the buffers do not hold M points.
    int32_t* output();
    void butterflies(int32_t* x) const;

    ZK_Buffer* input_ = nullptr;
    ZK_Buffer* history_ = nullptr;   // M samples, a ring at the buffer's position
    ZK_Buffer* spectrum_ = nullptr;  // 2M samples
    int32_t s_ = -1;                 // no size until "s"
    bool backward_ = false;
    bool window_ = false;
    std::vector<double> sin2_;       // sin²(iπ/M), made when s is set so a pass computes no sines
};
