/*
 * Checks that embedded resources are found by name whatever the letter case, and that a failed
 * lookup yields null and one error report. A MessageReports object made before the call collects
 * the reports for inspection.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ZK/core/error.h"
#include "ZK/core/resource.h"
#include "support/message_reports.h"

namespace {

using Reports = MessageReports;

TEST(Resource, FoundWithoutRegardToCaseAndStable) {
    const void* a = ZK_resource("zk_test_blob");
    const void* b = ZK_resource("ZK_TEST_BLOB");
    const void* c = ZK_resource("Zk_Test_Blob");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // The 23 bytes are the text with its newline but without a terminating zero.
    EXPECT_EQ(std::memcmp(a, "korvessa test resource\n", 23), 0);
}

TEST(Resource, MissingOneIsReported) {
    Reports reports;
    EXPECT_EQ(ZK_resource("no_such_picture"), nullptr);
    ASSERT_EQ(reports.seen.size(), 1u);
    const zk_message_report& r = reports.seen[0];
    EXPECT_EQ(r.caption, "ERROR");
    // rfind from position 0 tests for a prefix. The comparison stops at the date, as date and time
    // are not fixed here.
    EXPECT_EQ(r.text.rfind("Error: no_such_picture\nFile: projects/ZK/ZK_cfuncs\nLine: 121\nProc: ZK_resource\nDate: ", 0), 0u)
        << r.text;
    EXPECT_NE(r.text.find("\nTime: "), std::string::npos);
}

TEST(ErrorReport, ExactText) {
    Reports reports;
    // Passing date and time by hand makes the whole report predictable, including the absence of a
    // final newline.
    ZK_error_func("projects/ZK/ZK_cfuncs", 130, "ZK_resource", "Dec 18 2026", "13:00:00", "Cannot load resource");
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(reports.seen[0].text,
              "Error: Cannot load resource\nFile: projects/ZK/ZK_cfuncs\nLine: 130\nProc: ZK_resource\nDate: Dec 18 2026\nTime: 13:00:00");
}

}  // namespace
