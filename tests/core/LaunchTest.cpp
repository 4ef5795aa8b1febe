/*
 * Checks decideLaunch against one-row tables. An empty table gives Nothing, and a row whose
 * fingerprint cell is exactly "0" is refused. Any other row starts with its stored path and
 * parameters. The style cell only picks the show command, so a bad style still starts the item,
 * with a show command of 0.
 */
#include "core/integrity/Launch.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

// The style and fingerprint arguments fill the sixth and seventh cells. The parameters hold a
// quoted argument with a space, which must come back unchanged.
ItemTable oneItem(const AnsiText& style, const AnsiText& fingerprint,
                  const AnsiText& path = "tools\\x.exe") {
    ItemTable table;
    table.addItem({"X", path, "x.exe", "0", "-a \"b c\"", style, fingerprint, "0"}, IconImage{});
    return table;
}

TEST(LaunchDecision, WindowStyleGivesShowCommandOrNothing) {
    using Action = LaunchDecision::Action;
    struct Case {
        AnsiText style;
        int show;
    };
    const AnsiText print = AnsiText::fromBytes(std::string(40, 'K'));
    for (const Case& c : {Case{"0", ShowNormal}, Case{"1", ShowMinimized}, Case{"2", ShowMaximized},
                          Case{"3", 0}, Case{"-1", 0}, Case{"", 0}, Case{"1x", 0}, Case{" 1", 0}}) {
        const LaunchDecision d = decideLaunch(oneItem(c.style, print), 0);
        EXPECT_EQ(d.action, Action::Start) << c.style;
        EXPECT_EQ(d.showCommand, c.show) << c.style;
        EXPECT_EQ(d.relativePath, "tools\\x.exe");
        EXPECT_EQ(d.parameters, "-a \"b c\"");
    }
}

TEST(LaunchDecision, EmptyTableDoesNothingAndDisabledItemIsRefused) {
    EXPECT_EQ(decideLaunch(ItemTable{}, 0).action, LaunchDecision::Action::Nothing);
    // Refused whatever the style, and before it is looked at.
    EXPECT_EQ(decideLaunch(oneItem("9", "0"), 0).action, LaunchDecision::Action::Refuse);
    // Only the exact mark disables.
    EXPECT_EQ(decideLaunch(oneItem("0", "00"), 0).action, LaunchDecision::Action::Start);
}

TEST(LaunchDecision, FullPathOnAnotherDriveIsKept) {
    EXPECT_EQ(decideLaunch(oneItem("0", "K", "d:\\apps\\y.exe"), 0).relativePath,
              "d:\\apps\\y.exe");
}

} // namespace
} // namespace qd
