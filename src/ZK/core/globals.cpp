#include "ZK/core/globals.h"

const char* ZK_specialobject = nullptr;
void* hInstance = nullptr;
ZK_Chain ZK_Rts_instances;

void ZK_initall() {}
