/*
 * Implements AnsiText's character-aware operations over one process-wide lead-byte table. Every
 * scan advances with charLength, so the second byte of a two-byte character is never matched,
 * cased or cut apart. setAnsiLeadBytes fills the table that all these scans read; until it runs,
 * every byte is a character of its own. The byte-wise ASCII case helpers and the strict cell
 * parser also live here.
 */
#include "core/common/AnsiText.h"

#include <charconv>

namespace qd {

namespace {

// A function-local static, so the table exists, all false, before any caller reads it, whatever
// the order of static initialisation.
LeadByteTable& leadBytes() {
    static LeadByteTable table{};
    return table;
}

// Length of the character at `at`: 2 for a lead byte that has a byte after it.
std::size_t charLength(std::string_view text, std::size_t at) {
    // A lead byte in the last position has no partner and counts as one, so no loop steps past the
    // end.
    return leadBytes()[static_cast<unsigned char>(text[at])] && at + 1 < text.size() ? 2 : 1;
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
    for (std::size_t at = from; at < text.size(); at += charLength(text, at))
        if (text[at] == c) return at;
    return std::string_view::npos;
}

// Adds `shift` to every single-byte character in [from, to].
std::string shiftLetters(std::string text, char from, char to, int shift) {
    for (std::size_t at = 0; at < text.size(); at += charLength(text, at))
        if (text[at] >= from && text[at] <= to) text[at] = static_cast<char>(text[at] + shift);
    return text;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Offset just past the last '\' or ':' that is a character of its own.
std::size_t fileNameStart(std::string_view path) {
    std::size_t name = 0;
    for (std::size_t at = 0; at < path.size(); at += charLength(path, at))
        if (path[at] == '\\' || path[at] == ':') name = at + 1;
    return name;
}

} // namespace

void setAnsiLeadBytes(const LeadByteTable& table) {
    leadBytes() = table;
}

AnsiText AnsiText::fromBytes(std::string bytes) {
    AnsiText text;
    text.bytes_ = std::move(bytes);
    return text;
}

AnsiText AnsiText::number(long long value) {
    return fromBytes(std::to_string(value));
}

AnsiText& AnsiText::operator+=(const AnsiText& more) {
    bytes_ += more.bytes_;
    return *this;
}

std::size_t AnsiText::find(char c, std::size_t from) const {
    return findChar(bytes_, c, from);
}

AnsiText AnsiText::lower() const {
    return fromBytes(shiftLetters(bytes_, 'A', 'Z', 'a' - 'A'));
}

AnsiText AnsiText::upper() const {
    return fromBytes(shiftLetters(bytes_, 'a', 'z', 'A' - 'a'));
}

AnsiText AnsiText::replaced(char c, const AnsiText& by) const {
    std::size_t at = find(c);
    // With no occurrence the text comes back unchanged and no new string is built.
    if (at == std::string::npos) return *this;
    std::string out;
    std::size_t kept = 0;
    // Searching resumes one byte after a match, because the matched character is single-byte and
    // the next character starts there.
    for (; at != std::string::npos; at = find(c, at + 1)) {
        out.append(bytes_, kept, at - kept);
        out += by.bytes_;
        kept = at + 1;
    }
    out.append(bytes_, kept);
    return fromBytes(std::move(out));
}

AnsiText AnsiText::fileNamePart() const {
    return fromBytes(bytes_.substr(fileNameStart(bytes_)));
}

AnsiText AnsiText::folderPart() const {
    return fromBytes(bytes_.substr(0, fileNameStart(bytes_)));
}

AnsiText AnsiText::cutTo(std::size_t limit) const {
    std::size_t at = 0;
    while (at < bytes_.size()) {
        const std::size_t next = at + charLength(bytes_, at);
        // Stops before a character that would cross the limit: with limit 3 and a two-byte
        // character at offset 2, only two bytes are kept.
        if (next > limit) break;
        at = next;
    }
    return fromBytes(bytes_.substr(0, at));
}

bool AnsiText::containsIgnoringCase(std::string_view ascii) const {
    const std::string_view text = bytes_;
    // Start positions advance by whole characters, so a match never begins on a second byte. An
    // empty `ascii` matches any text, the empty one included.
    for (std::size_t at = 0; at + ascii.size() <= text.size(); at += charLength(text, at)) {
        std::size_t i = 0;
        while (i < ascii.size() && lowerAscii(text[at + i]) == lowerAscii(ascii[i]))
            ++i;
        // A match ends on a character too: ASCII is never the first byte of two.
        if (i == ascii.size()) return true;
    }
    return false;
}

std::size_t AnsiText::split(std::string_view bytes, char separator, std::span<AnsiText> pieces) {
    std::size_t count = 0;
    for (AnsiText& piece : pieces) {
        // Each piece runs up to the next separator. Without one, the rest of the input is the last
        // piece and the loop ends: "a|b" into three pieces sets two and leaves the third as it
        // was.
        const std::size_t end = findChar(bytes, separator, 0);
        piece.bytes_.assign(bytes.substr(0, end));
        ++count;
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return count;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool parseDecimal(const AnsiText& cell, int& value) {
    const std::string& text = cell.bytes();
    if (text.empty()) return false;
    if (text.front() == '+') return false;
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Overflow gives result_out_of_range, and trailing bytes leave `end` short ("12x" stops at
    // 'x'); either way `value` is left untouched.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

} // namespace qd
