// Writes the console fuzzer's dictionary: every class name of the registry, every option of their
// tables (with the dash), every directive, and the console's own syntax.
//
// Usage: console_dictionary OUTPUT   (fuzz/console.dict is its output, kept in the tree)
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "ZK/core/registry.h"
#include "console.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_dictionary OUTPUT\n");
        return 2;
    }
    std::set<std::string> words = {" = ", "$", "%", "0x", "#"};
    for (const ZK_class_entry* c = __ZK; c->name; ++c) {
        words.insert(c->name);
        for (const ZK_option* table = c->options; table;) {
            const ZK_option* o = table + 1;
            for (; o->name; ++o) words.insert(std::string(" -") + o->name);
            table = o->base;
        }
    }
    std::ostringstream ignored;
    Console console(ignored, ignored);
    zksh_add_engine_directives(console);
    zksh_add_extra_directives(console);
    for (const std::string& usage : console.directiveUsages()) words.insert(usage.substr(0, usage.find(' ')) + " ");

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "# The console fuzzer's dictionary, written by console_dictionary (fuzz/CMakeLists.txt).\n");
    for (const std::string& w : words) {
        std::fputc('"', out);
        for (char ch : w) {
            if (ch == '"' || ch == '\\') std::fputc('\\', out);
            std::fputc(ch, out);
        }
        std::fputs("\"\n", out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
