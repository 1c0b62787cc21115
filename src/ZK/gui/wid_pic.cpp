/*
 * Shows a mapped picture and lets it supply the widget's size where none is set.
 */
#include "ZK/gui/wid_pic.h"

#include "ZK/core/resource.h"

void ZK_Wid_Pic::draw(ZK_Pic<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& local) { zk_draw(pic, dst, x, y, local); }

ZK_value ZK_Wid_Pic::m_res(ZK_Wid_Pic* w, ZK_value v) {
    if (const char* name = w->res_.take(v)) {
        w->pic.map(ZK_resource(name));
        // A dimension already set is kept, so a later picture does not resize the widget.
        if (w->width == 0) w->width = w->pic.width;
        if (w->height == 0) w->height = w->pic.height;
    }
    return w->res_.answer();
}

const ZK_option ZK_Wid_Pic::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Pic),
    ZK_TABLE_OPTION(ZK_Wid_Pic, res),
    ZK_TABLE_BASE(ZK_Wid::options),
};
