#pragma once
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace qdtest {

// WM_DROPFILES as the shell sends it: a DROPFILES header, then the ANSI or
// wide names, each ended by a NUL, and one more NUL. The handler frees the memory.
template <typename Char> HGLOBAL dropList(const std::vector<std::basic_string<Char>>& names) {
    std::basic_string<Char> list;
    for (const auto& name : names)
        list += name + Char(0);
    list += Char(0);
    const std::size_t bytes = list.size() * sizeof(Char);
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + bytes);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = sizeof(Char) > 1;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), bytes);
    GlobalUnlock(memory);
    return memory;
}

template <typename Char>
void dropNames(HWND window, const std::vector<std::basic_string<Char>>& names) {
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(dropList(names)), 0);
}

inline void dropFiles(HWND window, const std::vector<std::string>& names) {
    dropNames(window, names);
}

} // namespace qdtest
