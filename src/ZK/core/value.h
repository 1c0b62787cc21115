// ZK_value: the tagged value in which the interpreter hands an argument to an option handler and in
// which the handler answers. The payload word is pointer-sized so that objects survive on 64 bits.
#pragma once
#include <cstdint>
#include <cstring>

enum ZK_kind : int32_t {
    ZK_KIND_PLACEHOLDER = 0,
    ZK_KIND_EMPTY = 1,
    ZK_KIND_INT = 2,
    ZK_KIND_REAL = 3,
    ZK_KIND_TEXT = 4,
    ZK_KIND_POINTER = 5,
};

class ZK_value {
public:
    uintptr_t value = 0;
    int32_t kind = ZK_KIND_EMPTY;
    int32_t extra = -1;  // length of a byte block for pointers to one, else -1

    ZK_value() = default;
    ZK_value(const ZK_value&) = default;
    ZK_value& operator=(const ZK_value&) = default;
    virtual ~ZK_value() = default;

    // Called by whoever wrote a new value into this object (widgets bound with "-var").
    virtual void notify(void* user);

    static ZK_value integer(int32_t v) { return make(static_cast<uint32_t>(v), ZK_KIND_INT); }
    static ZK_value real(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return make(bits, ZK_KIND_REAL);
    }
    static ZK_value text(const char* t) { return make(reinterpret_cast<uintptr_t>(t), ZK_KIND_TEXT); }
    static ZK_value pointer(const void* p) { return make(reinterpret_cast<uintptr_t>(p), ZK_KIND_POINTER); }
    static ZK_value block(const void* p, int32_t bytes) {
        ZK_value v = pointer(p);
        v.extra = bytes;
        return v;
    }

    int32_t asInt() const { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
    float asReal() const {
        uint32_t bits = static_cast<uint32_t>(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    const char* asText() const { return reinterpret_cast<const char*>(value); }
    void* asPointer() const { return reinterpret_cast<void*>(value); }
    template <class T> T* as() const { return static_cast<T*>(asPointer()); }

    bool isEmpty() const { return kind == ZK_KIND_EMPTY || kind == ZK_KIND_PLACEHOLDER; }
    bool isNumber() const { return kind == ZK_KIND_INT || kind == ZK_KIND_REAL; }

private:
    static ZK_value make(uintptr_t v, int32_t k) {
        ZK_value r;
        r.value = v;
        r.kind = k;
        return r;
    }
};

// The empty value: value 0, kind 1, extra -1.
extern const ZK_value ZK_EMPTY;

// Numeric readings shared by the handlers that accept an integer or a real for the same option.
// They answer false (and leave the target alone) for any other kind.
bool zk_get_int(const ZK_value& v, int32_t& out);     // a real is truncated toward zero
bool zk_get_real(const ZK_value& v, float& out);      // an integer counts as the same number
bool zk_get_double(const ZK_value& v, double& out);   // the same, widened without rounding
