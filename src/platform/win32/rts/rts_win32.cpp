/*
 * Runs the wave input and output devices with the input as the clock. mode opens both, divides one
 * memory block into periods, queues the input periods and starts. Each finished input period is
 * queued again, the channels are pointed at it and at a free output period, and the block callback
 * runs before output is sent. Device callbacks find the instance through a file-wide atomic that
 * init sets. Once free lowers running_, returning periods are only counted, and the last one
 * signals that the devices can be closed.
 */
#include "platform/win32/rts/rts_win32.h"

#include <new>

#include "platform/win32/rts/winmm_api.h"

namespace {
ZK_Rts_Callback block_callback = nullptr;
// The instance that serves device callbacks: the one that last ran init.
std::atomic<ZK_Rts_Win32*> serving{nullptr};

// WAVE_FORMAT_DIRECT rules out conversion by the system's audio codecs, so an open succeeds only
// for a format the device takes as it is.
constexpr DWORD open_flags = WAVE_MAPPED | WAVE_FORMAT_DIRECT;
constexpr int retries = 10;
constexpr DWORD retry_ms = 500;
constexpr DWORD stop_wait_ms = 10000;
constexpr DWORD settle_ms = 100;
// One bit per input period: with 8 periods, (1 << 8) - 1 = 0xFF.
constexpr uint32_t all_returned = (1u << ZK_Rts_Win32::periods) - 1;

// Tries a step up to ten times, 500 ms apart.
template <class F> bool retried(F step) {
    for (int i = 0; i < retries; ++i) {
        if (step() == MMSYSERR_NOERROR) return true;
        // No wait follows the last try, so ten failures cost nine waits, 4.5 seconds.
        if (i + 1 < retries) zk_winmm().sleep(retry_ms);
    }
    return false;
}

const char* const output_names[] = {"Left front", "Right front", "Left back", "Right back"};
}  // namespace

ZK_result ZK_Rts_Win32::classInit(ZK_Rts_Callback callback) {
    block_callback = callback;
    ZK_Rts_Win32* rts = new (std::nothrow) ZK_Rts_Win32("Windows");
    if (!rts) return ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
    ZK_Rts_instances.insert(&rts->instanceLink);
    return ZK_OK;
}

ZK_Rts_Win32::ZK_Rts_Win32(const char* text) : ZK_Rts(text) {
    format.wFormatTag = WAVE_FORMAT_PCM;
    for (int i = 0; i < periods; ++i) {
        // The tag tells inputPeriod which period a header belongs to. Tags and headers are members
        // of the same object, so the stored pointers last as long as the headers.
        tags[i] = {this, i};
        inputHeaders[i].dwUser = reinterpret_cast<DWORD_PTR>(&tags[i]);
        outputHeaders[i].dwUser = reinterpret_cast<DWORD_PTR>(&tags[i]);
        outputHeaders[i].dwLoops = 1;
    }
    markHeadersDone();
    // Manual reset: once given, the signal stays until free resets it.
    stopSignal = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

ZK_Rts_Win32::~ZK_Rts_Win32() {
    // Runs while serving still points here: the returning periods reach this object through it,
    // and without them free would wait its full ten seconds.
    if (input || output) free();
    ZK_Rts_Win32* self = this;
    serving.compare_exchange_strong(self, nullptr);
    if (stopSignal) CloseHandle(stopSignal);
}

// On an output header the done flag means the period is free for inputPeriod to take. Without it
// at the start no period would ever be chosen and every block would go to scratch.
void ZK_Rts_Win32::markHeadersDone() {
    for (int i = 0; i < periods; ++i) {
        inputHeaders[i].dwFlags = WHDR_DONE;
        outputHeaders[i].dwFlags = WHDR_DONE;
    }
}

WAVEFORMATEX ZK_Rts_Win32::pcm(int32_t rate, int32_t bits, int32_t channels) const {
    WAVEFORMATEX f = format;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = static_cast<WORD>(bits);
    // Bytes of one frame over all channels: 4 channels of 24 bits make 12, which at 48000 Hz gives
    // 576000 bytes per second.
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = static_cast<DWORD>(rate) * f.nBlockAlign;
    f.cbSize = 0;
    return f;
}

ZK_result ZK_Rts_Win32::init() {
    ZK_result r = ZK_Rts::init();
    if (r != ZK_OK) return r;
    zk_winmm_api& api = zk_winmm();
    // Each format is tried by opening the device and closing it at once. Input is always stereo,
    // and a rate and depth it refuses is not tried on the output. The order of the loops is the
    // order of the modes, 32 bits first.
    for (int32_t bits : {32, 24, 16}) {
        for (int32_t rate : {48000, 96000, 192000, 44100}) {
            format = pcm(rate, bits, 2);
            HWAVEIN in = nullptr;
            if (api.inOpen(&in, 0, &format, 0, 0, open_flags | CALLBACK_NULL) != MMSYSERR_NOERROR) continue;
            api.inClose(in);
            for (int32_t channels : {4, 2}) {
                format = pcm(rate, bits, channels);
                HWAVEOUT out = nullptr;
                if (api.outOpen(&out, 0, &format, 0, 0, open_flags | CALLBACK_NULL) != MMSYSERR_NOERROR) continue;
                api.outClose(out);
                // A block is a hundredth of a second: 480 frames at 48000 Hz, 441 at 44100.
                appendMode(rate, rate / 100, bits, channels);
            }
        }
    }
    // Format and length stay 0 until mode knows the sample size and block length.
    appendChan(inputs, new Chan("Left", 0, 0));
    appendChan(inputs, new Chan("Right", 0, 0));
    serving.store(this);
    return ZK_OK;
}

ZK_result ZK_Rts_Win32::mode(Mode* m) {
    ZK_Rts::mode(m);
    zk_winmm_api& api = zk_winmm();
    const int32_t b = m->bits, n = m->blockLength, c = m->channels;
    // Bytes of one channel in one period: 24 bits and 480 frames give 3 * 480 = 1440.
    const size_t g = static_cast<size_t>(b / 8) * static_cast<size_t>(n);

    format = pcm(m->rate, b, 2);
    if (api.inOpen(&input, 0, &format, reinterpret_cast<DWORD_PTR>(&inputProc), reinterpret_cast<DWORD_PTR>(this),
                   open_flags | CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        // Nulled so that closeAll does not reset or close a handle that was never opened.
        input = nullptr;
        closeAll();
        return ZK_ERROR_AUDIO_CANNOT_OPEN;
    }
    format = pcm(m->rate, b, c);
    if (api.outOpen(&output, 0, &format, reinterpret_cast<DWORD_PTR>(&outputProc), reinterpret_cast<DWORD_PTR>(this),
                    open_flags | CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
        output = nullptr;
        closeAll();
        return ZK_ERROR_AUDIO_CANNOT_OPEN;
    }
    // Room for c output and 2 input channels in every period, zeroed so that unwritten output is
    // silent. 32 bits, 480 frames and 4 outputs make g 1920 and the whole 8 * 1920 * 6 = 92160
    // bytes.
    periodMemorySize = periods * g * static_cast<size_t>(c + 2);
    periodMemory = new (std::nothrow) unsigned char[periodMemorySize]();
    scratch.reset(new (std::nothrow) unsigned char[static_cast<size_t>(c) * g]());
    if (!periodMemory || !scratch) {
        closeAll();
        return ZK_ERROR_MEMORY_CANNOT_ALLOCATE;
    }
    // In that example output periods are 7680 bytes apart, and input periods start at 61440, 3840
    // bytes apart.
    for (int i = 0; i < periods; ++i) {
        outputPeriods[i] = periodMemory + static_cast<size_t>(i) * static_cast<size_t>(c) * g;
        inputPeriods[i] = periodMemory + periods * static_cast<size_t>(c) * g + static_cast<size_t>(i) * 2 * g;
    }
    markHeadersDone();
    for (Chan* in : inputs.owners<Chan>()) {
        // Samples are interleaved, so the first argument is the step from one sample of a channel
        // to its next: 6 bytes for 24-bit stereo.
        in->format = zk_rts_format(static_cast<uint32_t>(2 * b / 8), static_cast<uint32_t>(b));
        in->length = n;
    }
    for (int32_t k = 0; k < c && k < 4; ++k)
        appendChan(outputs, new Chan(output_names[k], zk_rts_format(static_cast<uint32_t>(c * b / 8), static_cast<uint32_t>(b)), n));
    // Input periods are prepared and queued before the start, so the device has somewhere to
    // record. Output headers only get address and length; inputPeriod prepares them each time it
    // sends one.
    for (int i = 0; i < periods; ++i) {
        WAVEHDR& ih = inputHeaders[i];
        ih.lpData = reinterpret_cast<LPSTR>(inputPeriods[i]);
        ih.dwBufferLength = static_cast<DWORD>(2 * g);
        if (api.inPrepare(input, &ih, sizeof ih) != MMSYSERR_NOERROR || api.inAdd(input, &ih, sizeof ih) != MMSYSERR_NOERROR) {
            closeAll();
            return ZK_ERROR_AUDIO;
        }
        outputHeaders[i].lpData = reinterpret_cast<LPSTR>(outputPeriods[i]);
        outputHeaders[i].dwBufferLength = static_cast<DWORD>(static_cast<size_t>(c) * g);
    }
    // Must precede the start: a period arriving while this is false is taken for one returned by a
    // stop and is not queued again.
    running_.store(true);
    if (api.inStart(input) != MMSYSERR_NOERROR) {
        running_.store(false);
        closeAll();
        return ZK_ERROR_AUDIO;
    }
    return ZK_OK;
}

// Works with neither, one or both devices open. running_ must be false, so that periods given back
// by the reset are not queued again. The memory goes last, after the devices that use it are
// closed.
void ZK_Rts_Win32::closeAll() {
    zk_winmm_api& api = zk_winmm();
    // The queued input periods come back before the device can close.
    if (input) {
        api.inReset(input);
        api.inClose(input);
    }
    if (output) {
        api.outReset(output);
        api.outClose(output);
    }
    input = nullptr;
    output = nullptr;
    delete[] periodMemory;
    periodMemory = nullptr;
    periodMemorySize = 0;
    scratch.reset();
    ZK_Rts::free();
}

ZK_result ZK_Rts_Win32::free() {
    zk_winmm_api& api = zk_winmm();
    // Cleared before running_ falls, because from then on callbacks set these bits and a later
    // clear could lose one.
    returned.store(0);
    ResetEvent(stopSignal);
    // No callback may be using the output channels while they go.
    running_.store(false);
    while (inCallback_.load() != 0) Sleep(1);
    ZK_Rts::free();
    if (!input && !output) return ZK_OK;  // nothing runs
    // Periods now come back without being queued again, and the eighth gives the signal. The wait
    // is bounded and its result unused, so stopping goes on even if some never return.
    api.wait(stopSignal, stop_wait_ms);
    api.sleep(settle_ms);
    // A step that fails all its tries ends free here with the period memory still allocated, as a
    // device may still hold it.
    if (!retried([&] { return api.inStop(input); })) return ZK_ERROR_AUDIO_CANNOT_INPUT_STOP;
    if (!retried([&] { return api.outReset(output); })) return ZK_ERROR_AUDIO_CANNOT_OUTPUT_RESET;
    if (!retried([&] { return api.inClose(input); })) return ZK_ERROR_AUDIO_CANNOT_INPUT_CLOSE;
    input = nullptr;
    if (!retried([&] { return api.outClose(output); })) return ZK_ERROR_AUDIO_CANNOT_OUTPUT_CLOSE;
    output = nullptr;
    delete[] periodMemory;
    periodMemory = nullptr;
    periodMemorySize = 0;
    scratch.reset();
    return ZK_OK;
}

void CALLBACK ZK_Rts_Win32::inputProc(HWAVEIN, UINT message, DWORD_PTR, DWORD_PTR p1, DWORD_PTR) {
    ZK_Rts_Win32* rts = serving.load();
    if (message != WIM_DATA || !rts || !p1) return;
    rts->inputPeriod(reinterpret_cast<WAVEHDR*>(p1));
}

// Nothing to do on completion: the driver sets the done flag in the header, and inputPeriod looks
// for it there.
void CALLBACK ZK_Rts_Win32::outputProc(HWAVEOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

void ZK_Rts_Win32::inputPeriod(WAVEHDR* header) {
    const Tag* tag = reinterpret_cast<const Tag*>(header->dwUser);
    const int32_t index = tag ? tag->index : -1;
    // Accepts only the very header its tag names, which keeps the index within the arrays and the
    // shift below.
    if (index < 0 || index >= periods || header != &inputHeaders[index]) return;
    // Counted before the check, so that free either sees this callback inside or it sees free's flag.
    inCallback_.fetch_add(1);
    if (!running_.load()) {
        inCallback_.fetch_sub(1);
        const uint32_t bit = 1u << index;
        // fetch_or answers the bits from before, so this one is added for the test: 0x7F with 0x80
        // makes 0xFF and gives the signal.
        if ((returned.fetch_or(bit) | bit) == all_returned) SetEvent(stopSignal);
        return;
    }
    zk_winmm_api& api = zk_winmm();
    // Queued again before its samples are read; it goes behind the periods already waiting, which
    // are filled first.
    api.inAdd(input, header, sizeof *header);
    const int32_t bytes = current->bits / 8;
    int32_t k = 0;
    // Channel k starts k samples into the first frame: at 16 bits, left at byte 0 and right at
    // byte 2.
    for (Chan* in : inputs.owners<Chan>()) in->buffer = header->lpData + k++ * bytes;
    int free_count = 0, first = -1, second = -1;
    for (int i = 0; i < periods; ++i) {
        if (!(outputHeaders[i].dwFlags & WHDR_DONE)) continue;
        ++free_count;
        if (first < 0) first = i;
        else if (second < 0) second = i;
    }
    // With no period free the callback still needs somewhere to write, so the block goes to
    // scratch and is dropped.
    unsigned char* target = first >= 0 ? outputPeriods[first] : scratch.get();
    k = 0;
    for (Chan* out : outputs.owners<Chan>()) out->buffer = target + k++ * bytes;
    if (block_callback) block_callback();
    auto send = [&](int i) {
        WAVEHDR& h = outputHeaders[i];
        // Overwriting the flags clears the done mark, so the period counts as busy until the
        // driver finishes it. A loop of one pass plays it once.
        h.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        h.dwLoops = 1;
        api.outPrepare(output, &h, sizeof h);
        api.outWrite(output, &h, sizeof h);
    };
    // Builds up a reserve of queued output. With all 8 free two are sent, leaving 6; if none
    // finishes, the next call sends two more, leaving 4, and from there one goes per block. The
    // second period is sent with what its memory already holds, zeros if nothing was written since
    // mode. With one free, nothing is sent.
    if (free_count >= 2) send(first);
    if (free_count >= 6) send(second);
    inCallback_.fetch_sub(1);
}
