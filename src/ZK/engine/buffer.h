// ZK_Buffer: a named block of fixed-point samples with a shadow copy for the switch crossfade.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ZK/core/chain.h"
#include "ZK/core/object.h"

class ZK_Soundpipe;

class ZK_Buffer : public ZK_Object {
public:
    int32_t length = -1;    // samples per pass; -1 follows the pipe's block length
    int32_t capacity = 0;   // samples allocated for each of the two arrays
    int32_t* main = nullptr;
    int32_t* shadow = nullptr;
    int32_t position = 0;   // ring index kept for the spectral objects
    int32_t limit = 1073741823;
    ZK_Soundpipe* pipe = nullptr;  // the pipe followed while length is -1
    ZK_Soundpipe* attached = nullptr;  // the pipe whose buffer list holds this buffer
    int32_t crossfade = 0;  // -1, 0 or +1 within the current pass
    ZK_Chain_Item link{this};

    ZK_Buffer();
    ~ZK_Buffer() override;

    // The length effects process: the length, or the followed pipe's block length.
    int32_t effectiveLength() const;
    // The effective length bounded by the storage: what an effect may touch.
    int32_t samples() const;
    // Longest length option "l" takes: 32 MiB of storage with the shadow array.
    static constexpr int32_t kMaxLength = 1 << 22;

    // Sets the length and reallocates, as option "l" does.
    void setLength(int32_t v);
    const char* name() const { return name_.c_str(); }

    static ZK_value m_l(ZK_Buffer* b, ZK_value v);
    static ZK_value m_t(ZK_Buffer* b, ZK_value v);
    static ZK_value m_limit(ZK_Buffer* b, ZK_value v);
    static ZK_value m_delete(ZK_Buffer* b, ZK_value v);
    static const ZK_option options[];

private:
    std::unique_ptr<int32_t[]> storage_;
    // Our own copy: command texts reach handlers only for the duration of the call.
    std::string name_;
};
