#pragma once
#include <string>

#include "core/common/AnsiText.h"

namespace qd {

// Where an item's path changes form. The launcher folder and full paths are
// UTF-8; a RelativePath is ANSI text, as the catalogue stores it. Relative
// paths themselves are made by paths/RelativePath, which knows no system.

// The RelativePath under which the catalogue stores `path` (UTF-8, any letter
// case), relative to the launcher folder (UTF-8). The catalogue holds ANSI
// text: a name the code page cannot spell is stored by its short (8.3) name,
// lower case, which the volume keeps wherever the stick goes. A name with no
// short name (exFAT, short names off) is refused with EQuillDeck saying why;
// a path that names no file throws ESecHashException ("File not found !").
AnsiText StoredRelativePath(const std::string& launcherFolder, const std::string& path);

// Full path of an item's RelativePath, expanded against the launcher folder
// itself (a full path comes back as it is). The process's current directory
// is neither read nor moved: the read-ahead thread resolves paths too, and a
// launch must not change how later paths resolve. The launcher folder and the
// result are UTF-8 paths; RelativePath is ANSI text.
std::string ResolveItemPath(const std::string& launcherFolder, const AnsiText& relativePath);

} // namespace qd
