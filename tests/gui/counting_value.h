// A var object that counts its notifications, as a parameter record would apply them.
#pragma once
#include "ZK/core/value.h"

struct CountingValue : ZK_value {
    int notified = 0;
    void* lastUser = nullptr;
    void notify(void* user) override {
        ++notified;
        lastUser = user;
    }
};

// A "com" callback counting its calls through the dat reference.
inline void count_com(void* dat) { ++*static_cast<int*>(dat); }
