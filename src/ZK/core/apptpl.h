// ZK_Apptpl: the application template through which the plug-in class drives an application.
#pragma once
#include <cstdint>

#include "ZK/core/result.h"
#include "ZK/core/value.h"

class ZK_Win;

class ZK_Apptpl {
public:
    int32_t editorWidth = 0;   // set by init
    int32_t editorHeight = 0;  // set by init

    ZK_Apptpl();
    virtual ~ZK_Apptpl() = default;

    virtual ZK_result init() = 0;
    virtual ZK_result attach(ZK_Win* window) = 0;
    virtual ZK_result detach() = 0;
    virtual ZK_result destroy() = 0;
    // Whether the whole state is one opaque block (the template: no).
    virtual bool isChunked();
    // value = address of the state block, extra = its length (the template: the empty value).
    virtual ZK_value saveState();
    virtual void loadState(ZK_value state);
};
