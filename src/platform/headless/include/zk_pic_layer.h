// The headless picture layer: pixels in plain memory, exactly as ZK_Pic_Base keeps them.
#pragma once
#include "ZK/gui/pic_base.h"

template <class TPix>
class ZK_Pic_Headless : public ZK_Pic_Base<TPix> {};

template <class TPix>
using ZK_Pic_Layer = ZK_Pic_Headless<TPix>;
