// The console's line handling, where a script file holds what a text editor would not show.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console.h"

using namespace std::string_literals;

TEST(Console, RefusesLinesWithANulCharacter) {
    // The interpreter would stop at the NUL: "%i" would take a call argument the console has none of,
    // and what follows it would go unchecked.
    for (const std::string& line : {"ZK_Buffer -l %i\0 5"s, "%o\0"s, "ZK_Buffer -t a\0b"s, ".echo a\0b"s}) {
        std::ostringstream out, err;
        Console console(out, err);
        zksh_add_engine_directives(console);
        EXPECT_FALSE(console.runLine(line));
        EXPECT_EQ(err.str(), "error: 1: the line holds a NUL character\n");
        EXPECT_EQ(out.str(), "");
    }
}
