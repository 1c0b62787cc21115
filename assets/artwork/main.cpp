// Build-time generator of the editor's artwork: draws every picture resource and writes it as
// NAME.zkif (one picture) or NAME.zkvf (a frame strip) into the output directory.
//   korvessa_artwork OUTPUT_DIR FONT_DIR
// The output depends on nothing but the code and the fonts, so every build writes the same bytes.
#include <cstdio>
#include <exception>

#include "artwork.h"
#include "picture_files.h"
#include "text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR FONT_DIR\n", argv[0]);
        return 2;
    }
    try {
        art::load_fonts(argv[2]);
        art::Pictures pictures;
        art::draw_faceplate(pictures);
        art::draw_banner(pictures);
        art::draw_lettering(pictures);
        art::draw_knobs(pictures);
        art::draw_buttons(pictures);
        art::draw_meters(pictures);
        art::unload_fonts();
        for (const art::Picture& p : pictures) {
            const std::string dir = argv[1];
            if (p.strip)
                art::write_file(dir + "/" + p.name + ".zkvf", art::encode_zkvf(p.frames));
            else
                art::write_file(dir + "/" + p.name + ".zkif", art::encode_zkif(p.frames.front()));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
