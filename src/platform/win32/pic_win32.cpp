#include <windows.h>

#include "zk_pic_layer.h"

void* zk_win32_dib_create(int32_t width, int32_t height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // rows stored top-down, as the pictures keep them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (!bitmap) *bits = nullptr;
    return bitmap;
}

void* zk_win32_dib_replace(void* dc, void* oldBitmap, void* newBitmap) {
    // A bitmap still selected into a context cannot be deleted: hand the context the new one first.
    if (dc && oldBitmap && !newBitmap) return oldBitmap;
    if (dc && newBitmap) SelectObject(static_cast<HDC>(dc), static_cast<HBITMAP>(newBitmap));
    if (oldBitmap) DeleteObject(static_cast<HBITMAP>(oldBitmap));
    return newBitmap;
}

void zk_win32_dib_release(void* dc, void* bitmap) {
    if (dc) DeleteDC(static_cast<HDC>(dc));
    if (bitmap) DeleteObject(static_cast<HBITMAP>(bitmap));
}
