/*
 * Supplies defaults for applications without opaque state; loadState ignores its argument.
 */
#include "ZK/core/apptpl.h"

ZK_Apptpl::ZK_Apptpl() = default;
bool ZK_Apptpl::isChunked() { return false; }
ZK_value ZK_Apptpl::saveState() { return ZK_EMPTY; }
void ZK_Apptpl::loadState(ZK_value) {}
