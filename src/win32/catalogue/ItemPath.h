#pragma once
#include <string>

#include "common/AnsiText.h"

namespace qd {

// Full path of an item's RelativePath, expanded against the launcher folder
// itself (a full path comes back as it is). The process's current directory
// is neither read nor moved: the read-ahead thread resolves paths too, and a
// launch must not change how later paths resolve. The launcher folder and the
// result are UTF-8 paths; RelativePath is ANSI text.
std::string ResolveItemPath(const std::string& launcherFolder, const AnsiText& relativePath);

} // namespace qd
