// When the list reaches its file: soon after each change, with no close;
// a save that fails asks before anything is lost; a file another program
// wrote meanwhile is kept.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

#include "core/catalogue/CatalogueFile.h"
#include "core/catalogue/ItemTable.h"
#include "core/common/Error.h"
#include "win32/common/Handles.h"
#include "win32/shell/MainWindowSeam.h"
#include "support/DialogWatcher.h"
#include "support/LauncherFolder.h"
#include "support/RealInput.h"

namespace qd {
namespace {

using qdtest::DialogWatcher;
using Launcher = qdtest::LauncherFolder;
using Texts = std::vector<std::string>;
using Titles = std::vector<AnsiText>;

// The titles in the catalogue on disk, as a launcher started now would see them.
Titles savedTitles(const std::string& catalogue) {
    ItemTable saved;
    try {
        decodeCatalogue(qdtest::readFile(catalogue), saved);
    } catch (const EQuillDeck& e) {
        return {AnsiText::fromBytes(std::string(e.what()))};
    }
    Titles titles;
    for (int row = 0; !saved.isEmpty() && row < saved.rowCount(); ++row)
        titles.push_back(saved.cell(ColTitle, row));
    return titles;
}

// The first row removed by a click of the real mouse on Remove.
void removeFirstRow(TForm1& form) {
    qdtest::clickRow(form, 0);
    qdtest::clickWithMouse(seam(form).ToolButton_delete->Handle());
}

TEST(ListSaving, AChangeReachesTheFileSoonWithNoClose) {
    Launcher launcher;
    launcher.addUncheckedItems({"First", "Second", "Third"});
    launcher.setPreference("ConfirmDelete", "0");
    auto form = launcher.start();
    const std::string catalogue = seam(*form).CataloguePath();
    removeFirstRow(*form);
    EXPECT_TRUE(qdtest::waitUntil([&] {
        return savedTitles(catalogue) == Titles{"Second", "Third"};
    })) << "on disk: "
        << testing::PrintToString(savedTitles(catalogue));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

// Another program holds the catalogue so that it cannot be replaced; the
// first of two rows is removed and the save that follows fails and is
// cancelled.
struct HeldCatalogue : ::testing::Test {
    Launcher launcher;
    qdtest::OpenForm form;
    std::string catalogue, before;
    UniqueKernelHandle holder{INVALID_HANDLE_VALUE};
    std::optional<DialogWatcher> dialogs;

    void SetUp() override {
        launcher.addUncheckedItems({"First", "Second"});
        launcher.setPreference("ConfirmDelete", "0");
        form = launcher.start();
        catalogue = seam(*form).CataloguePath();
        before = qdtest::readFile(catalogue);
        holder.reset(CreateFileA(catalogue.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        dialogs.emplace(IDCANCEL);
        removeFirstRow(*form);
        ASSERT_TRUE(qdtest::waitUntil([&] { return !dialogs->seen().empty(); }))
            << "the failed save said nothing";
    }
};

// The save after the change and the one at the close say so and offer Retry;
// Cancel keeps the launcher open with its list, and once the file is free
// the close saves it.
TEST_F(HeldCatalogue, ASaveThatFailsAsksAndCancelLosesNothing) {
    const std::string failed =
        "The changes to the list are not saved.\r\nCannot create file \"" + catalogue + "\".";
    EXPECT_EQ(dialogs->seen()[0].text.rfind(failed, 0), 0u) << dialogs->seen()[0].text;
    EXPECT_EQ(dialogs->seen()[0].buttons, (Texts{"&Retry", "Cancel"}));

    seam(*form).Close();
    ASSERT_EQ(dialogs->seen().size(), 2u);
    EXPECT_EQ(dialogs->seen()[1].text.rfind(failed, 0), 0u) << dialogs->seen()[1].text;
    EXPECT_EQ(dialogs->seen()[1].buttons, (Texts{"&Retry", "Cancel", "&Abort"}));
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(qdtest::readFile(catalogue), before);

    holder.reset();
    qdtest::closeForm(*form);
    EXPECT_FALSE(IsWindow(form->Handle()));
    EXPECT_EQ(dialogs->seen().size(), 2u);
    EXPECT_EQ(savedTitles(catalogue), Titles{"Second"});
}

// At the end of a Windows session no box can wait for Retry: the list that
// could not be saved is kept beside the catalogue, never over an earlier one.
TEST_F(HeldCatalogue, AListThatCannotBeSavedAtASessionsEndIsKeptBesideIt) {
    qdtest::writeFile(catalogue + ".unsaved", "an earlier session's");
    SendMessageA(form->Handle(), WM_ENDSESSION, TRUE, 0);
    ASSERT_EQ(dialogs->seen().size(), 2u);
    EXPECT_EQ(dialogs->seen()[1].text.rfind("The changes to the list are not saved.\r\n", 0), 0u);
    EXPECT_NE(dialogs->seen()[1].text.find("The list is kept as \"" + catalogue + ".unsaved-2\""),
              std::string::npos)
        << dialogs->seen()[1].text;
    EXPECT_EQ(savedTitles(catalogue + ".unsaved-2"), Titles{"Second"});
    EXPECT_EQ(qdtest::readFile(catalogue + ".unsaved"), "an earlier session's");
    EXPECT_EQ(qdtest::readFile(catalogue), before);
    holder.reset();
}

// The next start offers the kept list: OK takes it in place of the list read
// (saved at once, and the kept file goes); Cancel keeps the list read and the
// kept file under another name, not to be offered again.
TEST(ListSaving, TheNextStartOffersTheKeptList) {
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "OK" : "Cancel");
        Launcher launcher;
        launcher.addUncheckedItems({"First", "Second"});
        ItemTable kept = launcher.table;
        kept.setCell(ColTitle, 0, "Kept");
        const std::string keptBytes = encodeCatalogue(kept);
        const std::string catalogue = launcher.folder.file("QuillDeck.rcc");
        qdtest::writeFile(catalogue + ".unsaved", keptBytes);

        DialogWatcher dialogs(take ? IDOK : IDCANCEL);
        auto form = launcher.start();
        ASSERT_EQ(dialogs.seen().size(), 1u);
        EXPECT_EQ(dialogs.seen()[0].text.rfind("The list of a session that ended before it could "
                                               "be saved is kept in \"" +
                                                   catalogue + ".unsaved\".",
                                               0),
                  0u)
            << dialogs.seen()[0].text;
        const Titles shown = take ? Titles{"Kept", "Second"} : Titles{"First", "Second"};
        EXPECT_EQ(seam(*form).Table().cell(ColTitle, 0), shown[0]);
        EXPECT_EQ(savedTitles(catalogue), shown);
        EXPECT_FALSE(qdtest::fileExists(catalogue + ".unsaved"));
        if (!take) {
            EXPECT_EQ(qdtest::readFile(catalogue + ".declined"), keptBytes);
        }
        qdtest::closeForm(*form);
        EXPECT_EQ(dialogs.seen().size(), 1u);
    }
}

// A sync tool or a second launcher writes the catalogue while this one runs:
// a session that changed nothing leaves that file as it is; one that
// changes the list keeps it beside the catalogue and says where.
TEST(ListSaving, AFileAnotherProgramWroteIsNeverWrittenOver) {
    Launcher launcher;
    launcher.addUncheckedItems({"First", "Second"});
    launcher.setPreference("ConfirmDelete", "0");
    auto form = launcher.start();
    const std::string catalogue = seam(*form).CataloguePath();
    ItemTable theirs = launcher.table;
    theirs.setCell(ColTitle, 1, "Theirs");
    qdtest::writeFile(catalogue, encodeCatalogue(theirs));
    qdtest::closeForm(*form);
    EXPECT_EQ(savedTitles(catalogue), (Titles{"First", "Theirs"}));

    form = launcher.startAgain();
    theirs.setCell(ColTitle, 0, "Newer");
    const std::string newer = encodeCatalogue(theirs);
    qdtest::writeFile(catalogue, newer);
    DialogWatcher dialogs;
    removeFirstRow(*form);
    ASSERT_TRUE(qdtest::waitUntil([&] { return !dialogs.seen().empty(); })) << "nobody was told";
    EXPECT_EQ(dialogs.seen()[0].text,
              "Another program changed \"" + catalogue +
                  "\" while the list was open here. That version is kept as \"" + catalogue +
                  ".other\", and the list shown here is saved in its place.");
    EXPECT_TRUE(qdtest::readFile(catalogue + ".other") == newer);
    EXPECT_EQ(savedTitles(catalogue), Titles{"Theirs"});
}

} // namespace
} // namespace qd
