#pragma once
#include <string>
#include <string_view>

#include "core/common/AnsiText.h"

namespace qd {

// The launcher may live in a folder named in any script, while the catalogue
// and the INI file hold text in the system's ANSI code page. So paths the
// program carries (the launcher folder, resolved item paths) are UTF-8, stored
// text stays ANSI, and both become wide only where they meet a "W" call.

// Tells the text routines which bytes of the system's ANSI code page start
// two-byte characters (AnsiText.h). The table is written once per process,
// by the first call, which must come before any thread reads ANSI text: a
// thread that reads it calls this before it starts.
void UseSystemCodePage();

std::wstring WidePath(const std::string& path);
std::string PathFromWide(std::wstring_view path);

std::wstring WideFromAnsi(const AnsiText& text);
// Characters the code page lacks become '?'.
AnsiText AnsiFromWide(std::wstring_view text);

// A path read from stored text, and a path as a message (ANSI text in a
// std::string) quotes it.
std::string PathFromAnsi(const AnsiText& text);
std::string MessageFromPath(const std::string& path);

} // namespace qd
