// Where the renderer finds a plug-in named without a folder: the folders Linux hosts scan, in their
// order, the first that holds the name (or the name with .so) winning; a path is taken as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "plugin_search.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope, or unsets it (nullopt), and gives the old value back.
class scoped_env {
public:
    scoped_env(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~scoped_env() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct PluginSearch : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("korvessa_plugin_search_" + std::to_string(getpid()));
    std::string a = (root / "a").string(), b = (root / "b").string(), home = (root / "home").string();
    void SetUp() override {
        fs::remove_all(root);
        for (const char* name : {"a/x.so", "b/x.so", "b/y", "b/z.so", "home/.lxvst/h.so", "home/.vst/v.so"}) {
            fs::create_directories((root / name).parent_path());
            std::ofstream(root / name) << "not really a plug-in";
        }
        fs::create_directories(root / "a" / "d.so");  // a folder of that name is no plug-in
        std::ofstream(root / "b" / "d.so") << "the file";
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(PluginSearch, TheFirstFolderThatHoldsTheNameWins) {
    scoped_env lxvst("LXVST_PATH", a + "::" + root.string() + "/nowhere");
    scoped_env vst("VST_PATH", b);
    scoped_env h("HOME", home);
    const struct {
        const char* name;
        std::string found;
    } cases[] = {
        {"x", a + "/x.so"},                  // in both a and b: a comes first
        {"x.so", a + "/x.so"},               // the suffix given
        {"y", b + "/y"},                     // the name as it stands
        {"z", b + "/z.so"},                  // the suffix added
        {"d.so", b + "/d.so"},               // a's d.so is a folder
        {"h", home + "/.lxvst/h.so"},        // the user's own folders
        {"v", home + "/.vst/v.so"},
        {"sub/x.so", "sub/x.so"},            // a path, not searched
        {"/no/such.so", "/no/such.so"},
        {"missing", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(zk_find_plugin(c.name, error), c.found) << c.name;
        EXPECT_EQ(error.empty(), !c.found.empty()) << c.name << ": " << error;
    }
}

TEST_F(PluginSearch, ThePathsFirstThenThisProgramsPrefixThenTheUsersThenTheSystemsFolders) {
    scoped_env lxvst("LXVST_PATH", a);
    scoped_env vst("VST_PATH", std::nullopt);
    scoped_env h("HOME", home);
    // This program lives in a bin-like folder: its parent is the prefix.
    const std::string prefix = fs::canonical("/proc/self/exe").parent_path().parent_path().string();
    const std::vector<std::string> expected = {a,
                                               prefix + "/lib/lxvst",
                                               prefix + "/lib/vst",
                                               home + "/.lxvst",
                                               home + "/.vst",
                                               "/usr/local/lib/lxvst",
                                               "/usr/local/lib/vst",
                                               "/usr/lib/lxvst",
                                               "/usr/lib/vst"};
    EXPECT_EQ(zk_plugin_folders(), expected);
    std::string error;
    EXPECT_EQ(zk_find_plugin("korvessa-nowhere", error), "");
    EXPECT_NE(error.find("no plug-in 'korvessa-nowhere'"), std::string::npos) << error;
    EXPECT_NE(error.find(a + ", " + prefix + "/lib/lxvst"), std::string::npos) << "where it looked: " << error;
}

TEST_F(PluginSearch, AFileOfTheCurrentFolderComesFirst) {
    scoped_env lxvst("LXVST_PATH", a);
    const fs::path before = fs::current_path();
    fs::current_path(b);
    std::string error;
    EXPECT_EQ(zk_find_plugin("x.so", error), "./x.so");
    EXPECT_EQ(zk_find_plugin("x", error), a + "/x.so") << "only the name as given is looked for here";
    fs::current_path(before);
}

}  // namespace
