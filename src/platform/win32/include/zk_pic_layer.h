// The Win32 picture layer: owned pixels live in a 32-bit top-down DIB section, so GDI can draw into a
// picture (text) and copy it to the screen (window cells). The handles stay opaque here: portable code
// that includes the picture sees no Windows header.
#pragma once
#include <cstdint>

#include "ZK/gui/pic_base.h"

// GDI work behind ZK_Pic_Win32, in pic_win32.cpp. Any thread (GDI objects are process-wide).
// Creates a width x height DIB section and answers its handle and pixel memory, or none.
void* zk_win32_dib_create(int32_t width, int32_t height, void** bits);
// Puts newBitmap in oldBitmap's place: selects it into dc (when both exist) and deletes the old one.
// Answers the handle the picture keeps: the old one stays while a context holds it and there is no new one.
void* zk_win32_dib_replace(void* dc, void* oldBitmap, void* newBitmap);
// Deletes the memory context and the bitmap, where present.
void zk_win32_dib_release(void* dc, void* bitmap);

template <class TPix>
class ZK_Pic_Win32 : public ZK_Pic_Base<TPix> {
public:
    void* dc = nullptr;      // HDC: a memory context with the bitmap selected, made by the picture's user
    void* bitmap = nullptr;  // HBITMAP: the DIB section holding the pixels

    ~ZK_Pic_Win32() override { zk_win32_dib_release(dc, bitmap); }

    // Deletes the previous bitmap and makes a new DIB section whose memory becomes the pixels. A context
    // already made for the picture is given the new bitmap, so it keeps drawing into the picture.
    void resize(int32_t w, int32_t h) override {
        static_assert(sizeof(TPix) == 4, "DIB sections hold 32-bit pixels");
        w = w < 0 ? 0 : w;
        h = h < 0 ? 0 : h;
        void* bits = nullptr;
        void* fresh = w && h ? zk_win32_dib_create(w, h, &bits) : nullptr;
        bitmap = zk_win32_dib_replace(dc, bitmap, fresh);
        this->adopt(static_cast<TPix*>(bits), w, h);
    }
};

template <class TPix>
using ZK_Pic_Layer = ZK_Pic_Win32<TPix>;
