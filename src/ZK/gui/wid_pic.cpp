#include "ZK/gui/wid_pic.h"

#include "ZK/core/resource.h"

void ZK_Wid_Pic::draw(ZK_Pic<ZK_Pix_A32>& dst, int32_t x, int32_t y, const ZK_Rect& local) { zk_draw(pic, dst, x, y, local); }

ZK_value zk_res_answer(bool has, const std::string& name) { return has ? ZK_value::text(name.c_str()) : ZK_EMPTY; }

ZK_value ZK_Wid_Pic::m_res(ZK_Wid_Pic* w, ZK_value v) {
    if (v.kind == ZK_KIND_TEXT && v.asText()) {
        w->resName_ = v.asText();
        w->hasRes_ = true;
        w->pic.map(ZK_resource(v.asText()));
        if (w->width == 0) w->width = w->pic.width;
        if (w->height == 0) w->height = w->pic.height;
    }
    return zk_res_answer(w->hasRes_, w->resName_);
}

const ZK_option ZK_Wid_Pic::options[] = {
    ZK_TABLE_FACTORY(ZK_Wid_Pic),
    ZK_TABLE_OPTION(ZK_Wid_Pic, res),
    ZK_TABLE_BASE(ZK_Wid::options),
};
