/*
 * Stands in for a file dialog: answer stores a reply, and open and save count the question and
 * pass it through choose, which applies their different rules.
 */
#include <cstdio>

#include "zk_dlg_file_layer.h"

namespace {
constexpr size_t path_capacity = 4096;  // characters, the terminating zero included

bool has_extension(const std::string& path) {
    // Only a dot after the last separator counts: "a.b/c" has no extension.
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}
}  // namespace

void ZK_Dlg_File_Headless::answer(const char* path) {
    hasAnswer_ = path != nullptr;
    answer_ = path ? path : "";
}

const char* ZK_Dlg_File_Headless::choose(bool mustExist, bool addExtension) {
    if (!hasAnswer_) return nullptr;
    std::string chosen = answer_;
    if (addExtension && !has_extension(chosen)) chosen += ".bin";
    // Checked after the extension is added, so the longest accepted path is 4095 characters.
    if (chosen.empty() || chosen.size() >= path_capacity) return nullptr;
    if (mustExist) {
        std::FILE* f = std::fopen(chosen.c_str(), "rb");
        if (!f) return nullptr;
        std::fclose(f);
    }
    // The returned pointer refers to path_, so the next successful choice may invalidate it.
    path_ = chosen;
    return path_.c_str();
}

const char* ZK_Dlg_File_Headless::open() {
    ++opens;
    return choose(true, false);
}

const char* ZK_Dlg_File_Headless::save() {
    ++saves;
    return choose(false, true);
}
