/*
 * Turns a plug-in's name into a path by testing candidate files in a fixed order and answering the
 * first regular file. The folder list is rebuilt for each search from the environment and the
 * running program's location, and the error message prints that same list. Folders join it without
 * a check that they exist or are already listed.
 */
#include "plugin_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {
// Empty entries are dropped: "/a::/b:" adds /a and /b. An unset variable arrives as null and adds
// nothing.
void add_list(std::vector<std::string>& out, const char* list) {
    if (!list) return;
    std::string rest = list;
    for (size_t start = 0; start <= rest.size();) {
        const size_t colon = rest.find(':', start);
        const size_t end = colon == std::string::npos ? rest.size() : colon;
        if (end > start) out.push_back(rest.substr(start, end - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
}

// The prefix of the running program: /usr for /usr/bin/korvessa-render. Empty when unknown.
std::string own_prefix() {
    char path[4096];
    // readlink writes no terminating NUL, so the string below is built from the length n.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    const std::string bin = exe.substr(0, slash);
    const size_t up = bin.rfind('/');
    // A program in /bin gives an empty prefix, which the caller takes as unknown.
    return up == std::string::npos ? std::string() : bin.substr(0, up);
}

bool regular_file(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}
}  // namespace

std::vector<std::string> zk_plugin_folders() {
    std::vector<std::string> folders;
    add_list(folders, std::getenv("LXVST_PATH"));
    add_list(folders, std::getenv("VST_PATH"));
    if (const std::string prefix = own_prefix(); !prefix.empty()) {
        folders.push_back(prefix + "/lib/lxvst");
        folders.push_back(prefix + "/lib/vst");
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.lxvst");
        folders.push_back(std::string(home) + "/.vst");
    }
    for (const char* f : {"/usr/local/lib/lxvst", "/usr/local/lib/vst", "/usr/lib/lxvst", "/usr/lib/vst"})
        folders.emplace_back(f);
    return folders;
}

std::string zk_find_plugin(const std::string& name, std::string& error) {
    if (name.find('/') != std::string::npos) return name;
    // The "./" gives the answer a slash, so that dlopen takes it as a file path and does not
    // search the library path.
    if (regular_file(name)) return "./" + name;
    const bool suffixed = name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0;
    const std::vector<std::string> folders = zk_plugin_folders();
    for (const std::string& folder : folders) {
        // Both spellings are tried before the next folder, so NAME.so in an earlier folder wins
        // over NAME in a later one.
        if (regular_file(folder + "/" + name)) return folder + "/" + name;
        if (!suffixed && regular_file(folder + "/" + name + ".so")) return folder + "/" + name + ".so";
    }
    error = "no plug-in '" + name + "' in the current folder nor in";
    for (size_t i = 0; i < folders.size(); ++i) error += (i ? ", " : " ") + folders[i];
    error += "; give its path";
    return {};
}
