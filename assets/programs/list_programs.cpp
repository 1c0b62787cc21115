// Writes the factory programs' names, numbered as the renderer's --program takes them, into the text
// file that the packages ship beside the README. The names come from the application's own table, so
// the list cannot drift from what the preset bar shows.
//
// Usage: list_programs OUTPUT_FILE
#include <cstdio>

#include "app/application.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_programs OUTPUT_FILE\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "error: cannot write '%s'\n", argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "Korvessa Emulation: the %d factory programs\n\n"
                 "Choose one with the editor's preset bar or with korvessa-render --program NUMBER|NAME.\n\n",
                 zk_program_count);
    for (int n = 0; n < zk_program_count; ++n) std::fprintf(out, "%2d  %s\n", n, zk_factory_programs[n].display);
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
