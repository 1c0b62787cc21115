// Loading another plug-in from a shared library: the Linux part of the renderer's host.
#include <dlfcn.h>

#include <cstring>

#include "vst_host.h"

bool zk_vst_host::createFromLibrary(const std::string& path, std::string& error) {
    // A bare name would be searched on the library path: a file path is meant.
    const std::string where = path.find('/') == std::string::npos ? "./" + path : path;
    library_ = dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
        const char* why = dlerror();
        error = "cannot load plug-in '" + path + "': " + (why ? why : "unknown reason");
        return false;
    }
    void* sym = dlsym(library_, "VSTPluginMain");
    if (!sym) sym = dlsym(library_, "main");
    if (!sym) {
        error = "'" + path + "' exports neither VSTPluginMain nor main: no VST2 plug-in";
        return false;
    }
    vst_entry_fn entry;
    std::memcpy(&entry, &sym, sizeof entry);
    return create(entry, error);
}
