// ZK_Fourier_Noisegate: a spectral noise gate. It learns a noise floor per bin from the spectrum of
// its signal input, turns the floor into a gain curve, makes a two-partition impulse response of the
// curve and filters its spectrum input with it: O1 with the previous curve, O2 with the new one.
// It drives a small network of its own: five transforms, a delay line and the buffers between them.
#pragma once
#include <cstdint>
#include <vector>

#include "ZK/engine/effect.h"

class ZK_Fourier_Transform;

class ZK_Fourier_Noisegate : public ZK_Effect {
public:
    ZK_Fourier_Noisegate();
    ~ZK_Fourier_Noisegate() override;

    // One pass of the gate, running its internal objects itself. Audio thread.
    void process() override;

    ZK_Buffer* noiseFloor() const { return nf_; }
    ZK_Buffer* gain() const { return g_; }
    ZK_Buffer* delayed() const { return d_; }
    ZK_Effect* delayLine() const { return dl_; }
    void forget(const ZK_Object* gone) override;

    static ZK_value m_i(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_o1(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_o2(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_s(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_a(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_w(ZK_Fourier_Noisegate* n, ZK_value v);
    static ZK_value m_delete(ZK_Fourier_Noisegate* n, ZK_value v);
    static const ZK_option options[];

private:
    ZK_value output(ZK_Buffer*& o, ZK_value v);
    // Every piece of the network is there (none was destroyed from outside).
    bool whole() const;
    // out[i] := I[i] ⊗ conj(H1[i])·k + FD[i] ⊗ conj(H2[i])·k over the bins every array holds.
    void convolve(int32_t* out, int32_t outSamples, const int32_t* in, int32_t inSamples) const;
    void learn();
    void impulseResponse();

    ZK_Buffer* i_ = nullptr;   // spectrum input
    ZK_Buffer* s_ = nullptr;   // signal input
    ZK_Buffer* o1_ = nullptr;
    ZK_Buffer* o2_ = nullptr;
    ZK_Buffer* nf_ = nullptr;  // noise floor, one magnitude per bin 0 ... M/2
    ZK_Buffer* g_ = nullptr;   // gain curve, M complex Q21 values
    ZK_Buffer* d_ = nullptr;   // the signal delayed by 513 samples
    bool learn_ = false;
    bool sized_ = false;       // "i" has sized the network
    ZK_Fourier_Transform* tg_ = nullptr;   // gain curve -> impulse response
    ZK_Fourier_Transform* th1_ = nullptr;  // first partition of the response
    ZK_Fourier_Transform* th2_ = nullptr;  // second partition
    ZK_Fourier_Transform* ts_ = nullptr;   // signal, sin² window
    ZK_Fourier_Transform* td_ = nullptr;   // delayed signal
    ZK_Effect* dl_ = nullptr;              // delay line S -> D, none when the class is not built in
    std::vector<ZK_Buffer*> created_;      // outputs made on a query: ours to destroy
};
