/*
 * Converts between UTF-8 paths, ANSI-code-page text and wide strings. Two helpers each ask for the
 * needed length first, then convert into a buffer of exactly that length. The path and ANSI
 * routines chain through wide strings. UseSystemCodePage fills AnsiText's lead-byte table once per
 * process.
 */
#include "win32/common/WidePath.h"

#include <windows.h>

#include <mutex>

#include "core/common/AnsiText.h"

namespace qd {

namespace {

std::wstring toWide(unsigned codePage, const std::string& text) {
    // Empty input returns early, without calling the conversion API.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // A null buffer with size 0 only measures. The second call then fills the buffer to that exact
    // length, with no terminator counted.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string fromWide(unsigned codePage, std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace

void UseSystemCodePage() {
    static std::once_flag once;
    // call_once makes concurrent first callers wait until the table is set, and it runs the fill
    // only once.
    std::call_once(once, [] {
        LeadByteTable table{};
        CPINFO info;
        // If GetCPInfo fails, the table stays all false and every byte counts as a single-byte
        // character.
        if (GetCPInfo(CP_ACP, &info))
            // Pairs of first and last lead byte, ended by a zero pair.
            for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
                for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
                    table[b] = true;
        setAnsiLeadBytes(table);
    });
}

std::wstring WidePath(const std::string& path) {
    return toWide(CP_UTF8, path);
}

std::string PathFromWide(std::wstring_view path) {
    return fromWide(CP_UTF8, path);
}

std::wstring WideFromAnsi(const AnsiText& text) {
    return toWide(CP_ACP, text.bytes());
}

AnsiText AnsiFromWide(std::wstring_view text) {
    return AnsiText::fromBytes(fromWide(CP_ACP, text));
}

std::string PathFromAnsi(const AnsiText& text) {
    return PathFromWide(WideFromAnsi(text));
}

// The path passes through wide text into the ANSI code page, so any character the code page lacks
// shows as '?' in the message.
std::string MessageFromPath(const std::string& path) {
    return AnsiFromWide(WidePath(path)).bytes();
}

} // namespace qd
