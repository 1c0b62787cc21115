// Writes a picture as an 8-bit RGBA PNG file, for tests, tools and documentation. One writer for every
// platform, without libpng (which the Windows cross builds do not have).
#pragma once
#include "ZK/gui/pic_base.h"

// False (with nothing left behind but possibly a partial file) when the file cannot be written.
bool zk_write_png(const ZK_Pic_Base<ZK_Pix_A32>& pic, const char* path);
