/*
 * Checks selectsRestrictedMode against a table of argument lists: only a first argument that
 * begins with "/s" or "/S" selects restricted mode, while a dash form, a bare "/", a leading space
 * or a later "/s" does not.
 */
#include "core/shell/CommandLine.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(RestrictedMode, OnlyAFirstArgumentStartingWithSlashSSelectsIt) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        bool restricted;
    };
    for (const Case& c :
         {Case{{}, false}, Case{{"/s"}, true}, Case{{"/S"}, true}, Case{{"/silent"}, true},
          Case{{"/Sx", "more"}, true}, Case{{"-s"}, false}, Case{{"/"}, false}, Case{{"s"}, false},
          Case{{"x", "/s"}, false}, Case{{""}, false}, Case{{" /s"}, false}}) {
        // Brackets each argument so that an empty or space-led one is visible in a failure
        // message.
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "]";
        EXPECT_EQ(selectsRestrictedMode(c.args), c.restricted) << shown;
    }
}

} // namespace
} // namespace qd
