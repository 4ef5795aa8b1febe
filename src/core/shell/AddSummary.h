#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/shell/PortableAppInfo.h"

namespace qd {

// What became of one file or folder the user added.
enum class AddOutcome {
    Added,
    AlreadyListed,
    NotAProgram,
    ShortcutToDocument,
    CollisionAttack,
    CannotRead,
    PathTooLong,
    HelperProgram,
    NotAnApp,
    StartMissing,
    CannotList,
    FolderTooLarge,
    NoProgramFound,
    NotReached, // the user stopped before it was looked at
};

// How the user named the program: a folder or a shortcut always earns a summary.
enum class AddedVia { File, Shortcut, Folder };

struct FileOutcome {
    std::string path; // UTF-8: the program, the shortcut or the folder
    AddOutcome outcome = AddOutcome::Added;
    AddedVia via = AddedVia::File;
    // CannotRead: the system's text; StartMissing: the missing program's name.
    std::string detail;
    AppInfoProblem appInfo = AppInfoProblem::None; // NotAnApp
};

// One add by the user: a drop, a choice in the open dialog, or a folder.
struct AddSummary {
    bool dropped = false;
    std::vector<FileOutcome> outcomes;
    bool stopped = false; // Escape ended it early
};

// At most this many names are listed; the rest are counted.
constexpr std::size_t MaxSummaryNames = 15;

// No box for what used to need none: programs named one by one (dropped, or
// a single one chosen), all added; nor for an add with no outcome at all.
// Any file not added, a folder, a shortcut, several files chosen at once, or
// a stop get a box (a folder without programs reports NoProgramFound).
bool summaryNeeded(const AddSummary& summary);

// The box's text in UTF-8, lines ended by CRLF: the count added, then each
// file not added by name with why, then a word on a stop.
std::string summaryText(const AddSummary& summary);

} // namespace qd
