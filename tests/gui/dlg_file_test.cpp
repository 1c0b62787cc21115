/*
 * Sets the answer of a file dialog with answer() instead of a user and checks what open() and
 * save() return: a path, or null on cancel, a missing file or an overlong name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ZK/gui/dlg_file.h"

TEST(FileDialog, AnswersTheChosenPathOrNone) {
    static const char filter[] = "Preset file (*.ruxa)\0*.ruxa\0";
    ZK_Dlg_File dlg(nullptr, filter);
    EXPECT_EQ(dlg.filter, filter);
    EXPECT_EQ(dlg.open(), nullptr) << "nothing chosen: cancelled";
    dlg.answer("/nonexistent/dir/x.ruxa");
    EXPECT_EQ(dlg.open(), nullptr) << "a file that does not exist is refused";
    const std::string name = testing::TempDir() + "korvessa_dialog_preset";
    dlg.answer(name.c_str());
    ASSERT_NE(dlg.save(), nullptr);
    EXPECT_EQ(std::string(dlg.save()), name + ".bin") << "the default extension is bin";
    std::FILE* f = std::fopen((name + ".bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    dlg.answer((name + ".bin").c_str());
    ASSERT_NE(dlg.open(), nullptr);
    EXPECT_EQ(std::string(dlg.open()), name + ".bin");
    dlg.answer(std::string(5000, 'a').c_str());
    EXPECT_EQ(dlg.save(), nullptr) << "a path longer than the buffer fails";
    // The four calls to open() count, including the two that returned null; the three calls to
    // save() do not.
    EXPECT_EQ(dlg.opens, 4);
    std::remove((name + ".bin").c_str());
}
