// The wave functions the wave back end calls, behind one table: winmm's own by default. Tests put a
// function of theirs in front of one where a real device cannot produce the case (a device that never
// gives its periods back, a stop that keeps failing). Waits and sleeps go through the table too.
#pragma once
#include <windows.h>
#include <mmsystem.h>

struct zk_winmm_api {
    decltype(&waveInOpen) inOpen;
    decltype(&waveInClose) inClose;
    decltype(&waveInPrepareHeader) inPrepare;
    decltype(&waveInAddBuffer) inAdd;
    decltype(&waveInStart) inStart;
    decltype(&waveInStop) inStop;
    decltype(&waveInReset) inReset;
    decltype(&waveOutOpen) outOpen;
    decltype(&waveOutClose) outClose;
    decltype(&waveOutPrepareHeader) outPrepare;
    decltype(&waveOutWrite) outWrite;
    decltype(&waveOutReset) outReset;
    void (*sleep)(DWORD ms);
    DWORD (*wait)(HANDLE object, DWORD ms);
};

// The process-wide table, winmm's functions unless a test changed an entry (only while no device
// runs: the device thread calls through it too).
zk_winmm_api& zk_winmm();
// winmm's own functions, for a test to restore or to call through.
const zk_winmm_api& zk_winmm_system();
