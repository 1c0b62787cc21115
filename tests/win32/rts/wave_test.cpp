// The wave back end under wine, on the ALSA device the test's own configuration gives it (a null PCM:
// opens succeed, periods come and go at the device's pace). Where a real device cannot produce the
// case, a function of the test stands in front of one winmm function.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/win32/rts/rts_win32.h"
#include "platform/win32/rts/winmm_api.h"

namespace {
std::atomic<int> callbacks{0};
void count_callback() { callbacks.fetch_add(1); }

ZK_Rts_Win32* windows_device() {
    static ZK_Rts_Win32* device = [] {
        EXPECT_EQ(ZK_Rts_Win32::classInit(&count_callback), ZK_OK);
        for (ZK_Rts* d : ZK_Rts_instances.owners<ZK_Rts>())
            if (std::string(d->name) == "Windows") return static_cast<ZK_Rts_Win32*>(d);
        return static_cast<ZK_Rts_Win32*>(nullptr);
    }();
    return device;
}

ZK_Rts::Mode* find_mode(ZK_Rts* d, int32_t rate, int32_t bits, int32_t channels) {
    for (ZK_Rts::Mode* m : d->modes.owners<ZK_Rts::Mode>())
        if (m->rate == rate && m->bits == bits && m->channels == channels) return m;
    return nullptr;
}

void wait_for_callbacks(int n) {
    for (int i = 0; i < 500 && callbacks.load() < n; ++i) Sleep(10);
}

// Every test leaves the table as winmm's own and the device closed.
class Wave : public ::testing::Test {
protected:
    void SetUp() override {
        device = windows_device();
        ASSERT_NE(device, nullptr);
        zk_winmm() = zk_winmm_system();
        ASSERT_EQ(device->init(), ZK_OK);
        callbacks = 0;
    }
    void TearDown() override {
        zk_winmm() = zk_winmm_system();
        // What a failing free left open goes now.
        if (device->input) {
            waveInReset(device->input);
            waveInClose(device->input);
            device->input = nullptr;
        }
        if (device->output) {
            waveOutReset(device->output);
            waveOutClose(device->output);
            device->output = nullptr;
        }
        device->exit();
    }
    ZK_Rts_Win32* device = nullptr;
};

// What the test puts in front of winmm records here.
std::vector<int> written;
std::vector<DWORD> waits, sleeps;
MMRESULT fail_code = MMSYSERR_ERROR;

// Stand-ins in front of winmm, with its calling convention (stdcall on i686, which lambdas lack).
MMRESULT WINAPI refuse_deep_input(LPHWAVEIN h, UINT id, LPCWAVEFORMATEX f, DWORD_PTR cb, DWORD_PTR user, DWORD flags) {
    if (f->wBitsPerSample > 16) return WAVERR_BADFORMAT;
    return zk_winmm_system().inOpen(h, id, f, cb, user, flags);
}
MMRESULT WINAPI record_write(HWAVEOUT h, LPWAVEHDR header, UINT size) {
    written.push_back(reinterpret_cast<ZK_Rts_Win32::Tag*>(header->dwUser)->index);
    return zk_winmm_system().outWrite(h, header, size);
}
MMRESULT WINAPI start_nothing(HWAVEIN) { return MMSYSERR_NOERROR; }
MMRESULT WINAPI fail_in_open(LPHWAVEIN, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD) { return fail_code; }
MMRESULT WINAPI fail_out_open(LPHWAVEOUT, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD) { return fail_code; }
MMRESULT WINAPI fail_in_header(HWAVEIN, LPWAVEHDR, UINT) { return fail_code; }
MMRESULT WINAPI fail_in(HWAVEIN) { return fail_code; }
MMRESULT WINAPI fail_out(HWAVEOUT) { return fail_code; }
}  // namespace

TEST_F(Wave, ModesInProbingOrder) {
    // Wine's device on a null PCM takes every format asked for: the whole list, in probing order.
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> expected, seen;
    for (int32_t bits : {32, 24, 16})
        for (int32_t rate : {48000, 96000, 192000, 44100})
            for (int32_t channels : {4, 2}) expected.emplace_back(rate, rate / 100, bits, channels);
    for (ZK_Rts::Mode* m : device->modes.owners<ZK_Rts::Mode>()) seen.emplace_back(m->rate, m->blockLength, m->bits, m->channels);
    EXPECT_EQ(seen, expected);
    EXPECT_STREQ(device->modeAt(0)->description, " 48.0 kHz, 32 bit, quadro");
    EXPECT_STREQ(device->modeAt(23)->description, " 44.1 kHz, 16 bit, stereo");
    EXPECT_STREQ(device->modeAt(5)->description, "192.0 kHz, 32 bit, stereo");
    ASSERT_EQ(device->inputs.count, 2);
    EXPECT_STREQ(ZK_Rts::chanAt(device->inputs, 0)->name, "Left");
    EXPECT_STREQ(ZK_Rts::chanAt(device->inputs, 1)->name, "Right");
}

TEST_F(Wave, ADeviceWithoutDeeperFormatsGivesSixteenBitModesOnly) {
    device->exit();
    zk_winmm().inOpen = refuse_deep_input;
    ASSERT_EQ(device->init(), ZK_OK);
    ASSERT_GT(device->modes.count, 0);
    for (ZK_Rts::Mode* m : device->modes.owners<ZK_Rts::Mode>()) EXPECT_EQ(m->bits, 16) << m->description;
}

TEST_F(Wave, SizesOfA48kHz16BitStereoMode) {
    ZK_Rts::Mode* m = find_mode(device, 48000, 16, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->blockLength, 480);
    ASSERT_EQ(device->mode(m), ZK_OK);
    EXPECT_EQ(device->periodMemorySize, 30720u);
    for (int i = 0; i < ZK_Rts_Win32::periods; ++i) {
        EXPECT_EQ(device->inputHeaders[i].dwBufferLength, 1920u);
        EXPECT_EQ(device->outputHeaders[i].dwBufferLength, 1920u);
        EXPECT_EQ(device->outputPeriods[i], device->periodMemory + i * 1920);
        EXPECT_EQ(device->inputPeriods[i], device->periodMemory + 8 * 1920 + i * 1920);
        EXPECT_EQ(reinterpret_cast<ZK_Rts_Win32::Tag*>(device->inputHeaders[i].dwUser)->index, i);
        EXPECT_EQ(device->outputHeaders[i].dwLoops, 1u);
    }
    ASSERT_EQ(device->outputs.count, 2);
    for (ZK_Rts::Chan* c : device->inputs.owners<ZK_Rts::Chan>()) EXPECT_EQ(c->format, 0x1004u);
    for (ZK_Rts::Chan* c : device->outputs.owners<ZK_Rts::Chan>()) {
        EXPECT_EQ(c->format, 0x1004u);
        EXPECT_EQ(c->length, 480);
    }
    EXPECT_STREQ(ZK_Rts::chanAt(device->outputs, 1)->name, "Right front");
    EXPECT_EQ(device->format.nBlockAlign, 4);
    EXPECT_EQ(device->format.nAvgBytesPerSec, 192000u);
    wait_for_callbacks(20);
    EXPECT_GE(callbacks.load(), 20);  // the device plays: periods come back and drive the callback
    EXPECT_EQ(device->free(), ZK_OK);
    EXPECT_EQ(device->input, nullptr);
    EXPECT_EQ(device->output, nullptr);
    EXPECT_EQ(device->outputs.count, 0);
    EXPECT_EQ(device->periodMemory, nullptr);
}

TEST_F(Wave, TheFirstInputPeriodSendsOutputPeriodsZeroAndOne) {
    written.clear();
    zk_winmm().outWrite = record_write;
    ZK_Rts::Mode* m = find_mode(device, 48000, 16, 2);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(device->mode(m), ZK_OK);
    wait_for_callbacks(8);
    EXPECT_EQ(device->free(), ZK_OK);
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[0], 0);
    EXPECT_EQ(written[1], 1);
    EXPECT_EQ(written[2], 2);  // six or more were free after the first: two again
    EXPECT_EQ(written[3], 3);
}

TEST_F(Wave, FreeGoesOnAfterTenSecondsWhenTheInputKeepsItsPeriods) {
    waits.clear();
    sleeps.clear();
    // The input never starts, so none of its eight periods comes back.
    zk_winmm().inStart = start_nothing;
    zk_winmm().wait = [](HANDLE object, DWORD ms) {
        waits.push_back(ms);
        const DWORD r = zk_winmm_system().wait(object, ms);
        waits.push_back(r);
        return r;
    };
    zk_winmm().sleep = [](DWORD ms) { sleeps.push_back(ms); };
    ASSERT_EQ(device->mode(find_mode(device, 48000, 16, 2)), ZK_OK);
    const ZK_result r = device->free();
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0], 10000u);
    EXPECT_EQ(waits[1], static_cast<DWORD>(WAIT_TIMEOUT));  // the real wait ran out, and free went on
    // Then the 100 ms, and stop, reset and both closes at the first try.
    EXPECT_EQ(sleeps, std::vector<DWORD>{100});
    EXPECT_EQ(r, ZK_OK);
    EXPECT_EQ(device->input, nullptr);
    EXPECT_EQ(device->output, nullptr);
}

TEST_F(Wave, EveryFailureAnswersItsCodeAndAFailingModeLeavesNothingOpen) {
    struct Row {
        const char* what;
        void (*install)();
        bool inMode;  // the failure is mode's; else free's
        ZK_result expected;
    };
    const Row rows[] = {
        {"input open", [] { zk_winmm().inOpen = fail_in_open; },
         true, ZK_ERROR_AUDIO_CANNOT_OPEN},
        {"output open", [] { zk_winmm().outOpen = fail_out_open; },
         true, ZK_ERROR_AUDIO_CANNOT_OPEN},
        {"prepare", [] { zk_winmm().inPrepare = fail_in_header; }, true, ZK_ERROR_AUDIO},
        {"add", [] { zk_winmm().inAdd = fail_in_header; }, true, ZK_ERROR_AUDIO},
        {"start", [] { zk_winmm().inStart = fail_in; }, true, ZK_ERROR_AUDIO},
        {"input stop", [] { zk_winmm().inStop = fail_in; }, false, ZK_ERROR_AUDIO_CANNOT_INPUT_STOP},
        {"output reset", [] { zk_winmm().outReset = fail_out; }, false, ZK_ERROR_AUDIO_CANNOT_OUTPUT_RESET},
        {"input close", [] { zk_winmm().inClose = fail_in; }, false, ZK_ERROR_AUDIO_CANNOT_INPUT_CLOSE},
        {"output close", [] { zk_winmm().outClose = fail_out; }, false, ZK_ERROR_AUDIO_CANNOT_OUTPUT_CLOSE},
    };
    ZK_Rts::Mode* m = find_mode(device, 48000, 16, 2);
    ASSERT_NE(m, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        zk_winmm() = zk_winmm_system();
        sleeps.clear();
        zk_winmm().sleep = [](DWORD ms) { sleeps.push_back(ms); };
        if (row.inMode) {
            row.install();
            EXPECT_EQ(device->mode(m), row.expected);
            EXPECT_EQ(device->input, nullptr);
            EXPECT_EQ(device->output, nullptr);
            EXPECT_EQ(device->periodMemory, nullptr);
            EXPECT_EQ(device->outputs.count, 0);
            EXPECT_EQ(device->current, nullptr);
            continue;
        }
        ASSERT_EQ(device->mode(m), ZK_OK);
        wait_for_callbacks(callbacks.load() + 3);
        row.install();
        EXPECT_EQ(device->free(), row.expected);
        // The 100 ms settle, then nine waits of 500 ms between ten tries.
        EXPECT_EQ(sleeps, (std::vector<DWORD>{100, 500, 500, 500, 500, 500, 500, 500, 500, 500}));
        zk_winmm() = zk_winmm_system();
        TearDown();
        ASSERT_EQ(device->init(), ZK_OK);
        m = find_mode(device, 48000, 16, 2);
    }
    // After all of that the device opens and plays again.
    zk_winmm() = zk_winmm_system();
    ASSERT_EQ(device->mode(m), ZK_OK);
    const int before = callbacks.load();
    wait_for_callbacks(before + 5);
    EXPECT_GE(callbacks.load(), before + 5);
    EXPECT_EQ(device->free(), ZK_OK);
}
