#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/catalogue/ItemTable.h"
#include "core/shell/AddSummary.h"
#include "win32/items/AddItems.h"

namespace qd {

// What a long add asks of the window while it runs.
struct AddManyHooks {
    // Runs between two programs and while folders are looked through, after
    // the waiting messages ran: true once the user asked to stop (Escape).
    std::function<bool()> stopAsked;
    // Folders are being looked through: `seen` programs so far.
    std::function<void(int seen)> looking;
    // The `done`th of `total` programs is being added.
    std::function<void(int done, int total)> progress;
    // A folder holds more programs than are added without asking: whether to
    // add them all.
    std::function<bool(const std::string& folder, std::size_t count)> addAll;
    // A row went in.
    std::function<void()> added;
};

// Adds what the user named at once: programs, shortcuts to programs (the
// shortcut's arguments become the item's command line) and folders (the
// programs a look through each finds). No box opens for one file: what
// became of each is in the summary returned. Each program goes in whole or
// not at all, and a stop keeps what went in before it. Paths are UTF-8.
AddSummary AddMany(ItemTable& table, const std::vector<std::string>& paths,
                   const AddContext& context, const AddManyHooks& hooks);

// Whether what was dropped is added as one add with a summary: it holds a
// folder or a shortcut. A drop of files alone is added file by file, each
// duplicate or failure told on its own, other files passed over in silence.
bool DropNeedsSummary(const std::vector<std::string>& paths);

} // namespace qd
