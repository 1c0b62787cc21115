// The Linux picture layer: pixels in plain memory, exactly as ZK_Pic_Base keeps them. The X11 window
// copies from such memory with XPutImage, so no picture needs a server-side resource.
#pragma once
#include "ZK/gui/pic_base.h"

template <class TPix>
class ZK_Pic_X11 : public ZK_Pic_Base<TPix> {};

template <class TPix>
using ZK_Pic_Layer = ZK_Pic_X11<TPix>;
