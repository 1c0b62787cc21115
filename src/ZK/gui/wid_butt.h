// ZK_Wid_Butt: a two-state button drawn from a two-frame strip (frame 0 off, frame 1 on). Every press
// toggles it, or, with "var", asks the owner to toggle it.
#pragma once
#include <atomic>
#include <string>

#include "ZK/gui/vid.h"
#include "ZK/gui/wid.h"

class ZK_Wid_Butt : public ZK_Wid {
public:
    ZK_Vid strip;
    std::atomic<bool> state{false};  // read by paints on any thread
    std::atomic<int32_t> frame{0};   // what hit tests look at; set by refresh
    ZK_com com = nullptr;
    void* dat = nullptr;
    ZK_value* var = nullptr;

    // Option "val": a new state is stored, shown and reported to "com"; an equal one changes nothing.
    void setState(bool on);

    void draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) override;
    void refresh() override;
    void mouseDown(int32_t x, int32_t y) override;
    bool hitTest(int32_t x, int32_t y) override;

    static ZK_value m_res(ZK_Wid_Butt* w, ZK_value v);
    static ZK_value m_com(ZK_Wid_Butt* w, ZK_value v);
    static ZK_value m_var(ZK_Wid_Butt* w, ZK_value v);
    static ZK_value m_val(ZK_Wid_Butt* w, ZK_value v);
    static ZK_value m_dat(ZK_Wid_Butt* w, ZK_value v);
    static const ZK_option options[];

private:
    ZK_Res_Name res_;
};
