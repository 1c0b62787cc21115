// ZK_Pic<TPix>: the picture that windows and widgets hold. It derives from the platform's picture layer
// (plain memory on the headless platform, a DIB section on Windows), chosen by the build through the
// platform's include directory.
#pragma once
#include "ZK/gui/pic_base.h"
#include "zk_pic_layer.h"

template <class TPix>
class ZK_Pic : public ZK_Pic_Layer<TPix> {};
