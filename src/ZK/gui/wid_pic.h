// ZK_Wid_Pic: a widget that shows a ZKIF picture, repeated when the widget is larger than the picture.
#pragma once
#include <string>

#include "ZK/gui/wid.h"

class ZK_Wid_Pic : public ZK_Wid {
public:
    ZK_Pic<ZK_Pix_A32> pic;

    void draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) override;

    static ZK_value m_res(ZK_Wid_Pic* w, ZK_value v);
    static const ZK_option options[];

protected:
    ZK_Res_Name res_;
};
