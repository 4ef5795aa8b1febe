/*
 * Answers questions about the running program: its icon from the module's resources, the full
 * UTF-8 path and the folder of its executable, and the system's text for an error code, trimmed
 * for use inside a message.
 */
#include "win32/common/AppInfo.h"

#include <windows.h>

#include <vector>

#include "ResourceIds.h"
#include "win32/common/Handles.h"
#include "win32/common/WidePath.h"

namespace qd {

HICON ApplicationIcon() {
    return LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLDECK));
}

std::string ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // GetModuleFileNameW returns the buffer size itself when the path was cut short, so only a
        // length below the size is the whole path; otherwise the buffer doubles and the call is
        // tried again.
        if (length < buffer.size()) return PathFromWide(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableFolder() {
    const std::string path = ExecutablePath();
    // The trailing separator is kept; with no separator at all, npos + 1 wraps to 0 and the result
    // is empty.
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string SystemErrorText(unsigned long code) {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // The buffer FormatMessage allocated is freed with LocalFree when this goes out of scope; a
    // null one is left alone.
    const UniqueLocalMemory owned(text);
    std::string result =
        length ? std::string(text, length) : "System error " + std::to_string(code);
    // System texts end in a line break, trimmed so the text can sit inside a sentence.
    while (!result.empty() &&
           (result.back() == '\n' || result.back() == '\r' || result.back() == ' '))
        result.pop_back();
    return result;
}

} // namespace qd
