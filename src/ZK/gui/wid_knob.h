// ZK_Wid_Knob: the editor's continuous control. A value range is mapped linearly onto the frames of a
// strip (frame 0 shows the minimum, F - 1 the maximum, either may be the larger); a drag steps one
// frame per pixel, right or up raising it.
#pragma once
#include <atomic>
#include <string>

#include "ZK/gui/vid.h"
#include "ZK/gui/wid.h"
#include "ZK/gui/wid_butt.h"

class ZK_Wid_Knob : public ZK_Wid {
public:
    ZK_Vid strip;
    int32_t dragX = 0, dragY = 0;  // widget-local anchor of the current drag
    int32_t dragFrame = 0;         // the frame at the anchor
    float minimum = 0.0f;
    float maximum = 100.0f;
    std::atomic<int32_t> frame{0};  // may lie outside the strip after a value outside the range
    ZK_com com = nullptr;
    void* dat = nullptr;
    ZK_value* var = nullptr;

    // Whether "res" has been given: only then does "val" move the frame.
    bool hasStrip() const { return res_.given; }
    // The frame for a value, truncated toward zero and not clamped.
    int32_t frameFor(float v) const;
    // The value the current frame shows, quantised to the strip's steps.
    float value() const;
    // Option "val".
    void setValue(float v);

    void draw(ZK_Pic<ZK_Pix_A32>& pic, int32_t x, int32_t y, const ZK_Rect& local) override;
    void refresh() override;
    void mouseDown(int32_t x, int32_t y) override;
    void mouseDrag(int32_t x, int32_t y) override;
    bool hitTest(int32_t x, int32_t y) override;

    static ZK_value m_res(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_com(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_val(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_dat(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_mn(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_mx(ZK_Wid_Knob* w, ZK_value v);
    static ZK_value m_var(ZK_Wid_Knob* w, ZK_value v);
    static const ZK_option options[];

private:
    // A stored frame outside the strip is drawn and hit-tested as the nearest end frame.
    int32_t shownFrame() const;

    ZK_Res_Name res_;
};
