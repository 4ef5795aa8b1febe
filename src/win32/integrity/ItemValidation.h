#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "core/catalogue/ItemTable.h"
#include "win32/integrity/FolderListing.h"
#include "win32/integrity/Win32ValidationEnvironment.h"
#include "core/integrity/SecHash.h"
#include "core/integrity/Validation.h"

namespace qd {

// What the integrity commands work with: the launcher folder that item paths
// are resolved against, and the window that owns their messages.
struct IntegrityContext {
    HWND owner;
    std::string launcherFolder;
};

// The start-up check of every item, with the window's hooks. `listing` may
// hold folders listed ahead of the pass.
void ValidateAllItems(ItemTable& table, const ValidationOptions& options,
                      const IntegrityContext& context, PassHooks hooks, FolderListing listing = {});

// "Reset Security *" on a row: asks first, then stores a fresh fingerprint of
// the executable. Returns false when the user kept the item disabled. A file
// that cannot be digested, or that carries a SHA-1 collision attack, throws,
// and the item stays disabled.
bool ResetItemSecurity(ItemTable& table, int row, const IntegrityContext& context);

} // namespace qd
