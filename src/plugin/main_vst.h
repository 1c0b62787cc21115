// ZK_Main_Vst: the plug-in instance the host sees. It builds the amplifier application, tells the host
// what the plug-in is, and passes each host call on to the application, its pipe or its editor.
#pragma once
#include <cstdint>

#include "app/application.h"
#include "plugin/process_block.h"
#include "plugin/vst_effect_x.h"

class ZK_Main_Vst : public vst_effect_x {
public:
    static constexpr int32_t uniqueId = vst_fourcc('0', 'd', '6', '1');  // 0x30643631
    static constexpr const char* effectName = "Korvessa Emulation";
    static constexpr const char* productString = "Ruxa Sound Korvessa Valve Amp 1";
    static constexpr const char* vendorString = "http://www.ruxasound.example/";

    ZK_Application app;

    // Host main thread, from the entry point.
    explicit ZK_Main_Vst(audioMasterCallback host);
    ~ZK_Main_Vst() override;

    // Host main thread.
    void open() override;
    // effMainsChanged: from resume on, parameter changes reach the engine at block starts only.
    void resume() override;
    void suspend() override;
    void setSampleRate(float rate) override;
    void setProgram(int32_t) override {}
    int32_t getProgram() override { return 0; }
    void setProgramName(char*) override {}
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    // Any host thread (hosts also ask from automation and audio threads): the recorded value's text,
    // never waiting.
    void getParameterName(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* text) override;
    // Host main thread, as the rest. The full name (hosts that ask show it whole), the 7-character
    // host name, and the switch or integer range.
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t getPlugCategory() override { return kPlugCategEffect; }

    // Any host thread, the audio thread included: recorded at once, never waiting (see
    // ZK_Application::setValue).
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;

    // Audio thread: the changes recorded since the last block, the block, then the meter feed.
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;

    // What block processing touches of the application's chain.
    zk_block_io blockIo();
    // Audio thread: feeds one meter (or none) by the application's meter rotation.
    void feedMeter();
};

// The editor object of this build: the headless window in tests and tools, the X11 window in the Linux
// plug-in, the Win32 window in the DLL, none in a Linux build without X11. Host main thread, from the
// constructor.
class vst_editor;
vst_editor* zk_make_editor(ZK_Main_Vst* plugin);
