// ZK_Rts_Win32: the real-time device over the Windows wave functions. One instance, "Windows": stereo
// input from the first input device, 2 or 4 output channels on the first output device, eight 10 ms
// periods in flight each way. Each completed input period drives the block callback and queues output.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "ZK/rts/rts.h"

class ZK_Rts_Win32 : public ZK_Rts {
public:
    static constexpr int periods = 8;

    // The user data of header i: which instance, which period.
    struct Tag {
        ZK_Rts_Win32* instance;
        int32_t index;
    };

    HWAVEIN input = nullptr;    // open while a mode runs
    HWAVEOUT output = nullptr;
    WAVEFORMATEX format{};      // PCM; reused for every open
    unsigned char* periodMemory = nullptr;  // 8 output periods, then 8 input periods
    size_t periodMemorySize = 0;
    unsigned char* outputPeriods[periods] = {};
    unsigned char* inputPeriods[periods] = {};
    WAVEHDR inputHeaders[periods]{};
    WAVEHDR outputHeaders[periods]{};
    Tag tags[periods]{};
    std::atomic<uint32_t> returned{0};  // input periods seen back while stopping, one bit each
    HANDLE stopSignal = nullptr;        // given when all eight input periods are back
    // Where the output channels point while no output period is free; never sent.
    std::unique_ptr<unsigned char[]> scratch;

    // Program thread. Stores the block callback and appends the one instance to ZK_Rts_instances.
    static ZK_result classInit(ZK_Rts_Callback callback);

    explicit ZK_Rts_Win32(const char* name);
    ~ZK_Rts_Win32() override;

    // Program thread.
    ZK_result init() override;
    ZK_result mode(Mode* m) override;
    ZK_result free() override;

    // Wave driver's callback thread.
    static void CALLBACK inputProc(HWAVEIN device, UINT message, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2);
    static void CALLBACK outputProc(HWAVEOUT device, UINT message, DWORD_PTR user, DWORD_PTR p1, DWORD_PTR p2);

private:
    void inputPeriod(WAVEHDR* header);  // callback thread
    void markHeadersDone();
    void closeAll();                    // after a failing mode: nothing stays open
    WAVEFORMATEX pcm(int32_t rate, int32_t bits, int32_t channels) const;

    std::atomic<bool> running_{false};  // a mode runs: the callback works, else it only collects
    std::atomic<int> inCallback_{0};    // callbacks between their check and their end
};
