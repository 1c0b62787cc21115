// Our own declarations of the ASIO driver interface, from its published facts: the records (4-byte
// packing), the sample types, and the driver's COM interface in slot order. On i686 the methods from
// slot 3 on use the thiscall convention (this in ECX, the callee pops); the IUnknown ones are
// stdcall. On x86_64 there is one convention. All integers are 32 bits ("long" on Windows).
#pragma once
#include <windows.h>

#include <cstdint>

#if defined(__i386__)
#define ZK_ASIO_METHOD __attribute__((thiscall))
#define ZK_ASIO_UNKNOWN __attribute__((stdcall))
#else
#define ZK_ASIO_METHOD
#define ZK_ASIO_UNKNOWN
#endif

using ASIOBool = int32_t;
using ASIOError = int32_t;
using ASIOSampleType = int32_t;

enum : ASIOError {
    ASE_OK = 0,
    ASE_SUCCESS = 0x3f4847a0,
    ASE_NotPresent = -1000,
    ASE_HWMalfunction = -999,
    ASE_InvalidParameter = -998,
    ASE_InvalidMode = -997,
    ASE_SPNotAdvancing = -996,
    ASE_NoClock = -995,
    ASE_NoMemory = -994,
};

enum : ASIOSampleType {
    ASIOSTInt16MSB = 0,
    ASIOSTInt24MSB = 1,
    ASIOSTInt32MSB = 2,
    ASIOSTFloat32MSB = 3,
    ASIOSTFloat64MSB = 4,
    ASIOSTInt16LSB = 16,
    ASIOSTInt24LSB = 17,
    ASIOSTInt32LSB = 18,
    ASIOSTFloat32LSB = 19,
    ASIOSTFloat64LSB = 20,
    ASIOSTInt32LSB16 = 24,
    ASIOSTInt32LSB18 = 25,
    ASIOSTInt32LSB20 = 26,
    ASIOSTInt32LSB24 = 27,
};

#pragma pack(push, 4)
struct ASIOChannelInfo {
    int32_t channel;
    ASIOBool isInput;
    ASIOBool isActive;
    int32_t channelGroup;
    ASIOSampleType type;
    char name[32];
};
struct ASIOBufferInfo {
    ASIOBool isInput;
    int32_t channelNum;
    void* buffers[2];
};
struct ASIOClockSource {
    int32_t index;
    int32_t associatedChannel;
    int32_t associatedGroup;
    ASIOBool isCurrentSource;
    char name[32];
};
struct ASIOSamples {
    uint32_t hi, lo;
};
struct ASIOTime;  // never looked into: the time-info buffer switch does nothing here
struct ASIOCallbacks {
    void (*bufferSwitch)(int32_t half, ASIOBool directProcess);
    void (*sampleRateDidChange)(double rate);
    int32_t (*asioMessage)(int32_t selector, int32_t value, void* message, double* opt);
    ASIOTime* (*bufferSwitchTimeInfo)(ASIOTime* time, int32_t half, ASIOBool directProcess);
};
#pragma pack(pop)
static_assert(sizeof(ASIOChannelInfo) == 52, "ASIOChannelInfo layout");
static_assert(sizeof(ASIOBufferInfo) == (sizeof(void*) == 8 ? 24 : 16), "ASIOBufferInfo layout");

// The driver object: a pointer to its table of methods.
struct IASIO;
struct IASIOVtbl {
    HRESULT(ZK_ASIO_UNKNOWN* QueryInterface)(IASIO* self, REFIID iid, void** out);
    ULONG(ZK_ASIO_UNKNOWN* AddRef)(IASIO* self);
    ULONG(ZK_ASIO_UNKNOWN* Release)(IASIO* self);
    ASIOBool(ZK_ASIO_METHOD* init)(IASIO* self, void* sysHandle);
    void(ZK_ASIO_METHOD* getDriverName)(IASIO* self, char* name);
    int32_t(ZK_ASIO_METHOD* getDriverVersion)(IASIO* self);
    void(ZK_ASIO_METHOD* getErrorMessage)(IASIO* self, char* text);
    ASIOError(ZK_ASIO_METHOD* start)(IASIO* self);
    ASIOError(ZK_ASIO_METHOD* stop)(IASIO* self);
    ASIOError(ZK_ASIO_METHOD* getChannels)(IASIO* self, int32_t* inputs, int32_t* outputs);
    ASIOError(ZK_ASIO_METHOD* getLatencies)(IASIO* self, int32_t* input, int32_t* output);
    ASIOError(ZK_ASIO_METHOD* getBufferSize)(IASIO* self, int32_t* min, int32_t* max, int32_t* preferred, int32_t* granularity);
    ASIOError(ZK_ASIO_METHOD* canSampleRate)(IASIO* self, double rate);
    ASIOError(ZK_ASIO_METHOD* getSampleRate)(IASIO* self, double* rate);
    ASIOError(ZK_ASIO_METHOD* setSampleRate)(IASIO* self, double rate);
    ASIOError(ZK_ASIO_METHOD* getClockSources)(IASIO* self, ASIOClockSource* clocks, int32_t* count);
    ASIOError(ZK_ASIO_METHOD* setClockSource)(IASIO* self, int32_t reference);
    ASIOError(ZK_ASIO_METHOD* getSamplePosition)(IASIO* self, ASIOSamples* position, ASIOSamples* timeStamp);
    ASIOError(ZK_ASIO_METHOD* getChannelInfo)(IASIO* self, ASIOChannelInfo* info);
    ASIOError(ZK_ASIO_METHOD* createBuffers)(IASIO* self, ASIOBufferInfo* list, int32_t count, int32_t size, ASIOCallbacks* callbacks);
    ASIOError(ZK_ASIO_METHOD* disposeBuffers)(IASIO* self);
    ASIOError(ZK_ASIO_METHOD* controlPanel)(IASIO* self);
    ASIOError(ZK_ASIO_METHOD* future)(IASIO* self, int32_t selector, void* opt);
    ASIOError(ZK_ASIO_METHOD* outputReady)(IASIO* self);
};
struct IASIO {
    const IASIOVtbl* vtbl;
};

// Driver names handed to getDriverName: the published size is 32, drivers are known to write more.
inline constexpr size_t zk_asio_name_buffer = 256;
