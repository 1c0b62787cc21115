#include "ZK/core/platform.h"

// Linux hosts run with the processor's defaults, which are what the engine's arithmetic expects.
zk_platform_fpu_scope::zk_platform_fpu_scope() {}
zk_platform_fpu_scope::~zk_platform_fpu_scope() {}
