#pragma once
#include <array>
#include <compare>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace qd {

// Case changes of byte-wise text (UTF-8 paths, ASCII names) touch only ASCII
// A-Z/a-z: every other byte stays as it is, whatever the C locale says. ANSI
// text is an AnsiText, which these do not take.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

// Bytes of the system's ANSI code page that start a two-byte character. In the
// East Asian pages the second byte may be any of 0x40..0xFE, '|' and '\\'
// among them ("\x83\x7C" is one katakana in Shift-JIS), so a scan for such a
// byte must step over whole characters. Single-byte pages, the default, have
// none. Set once at start-up, before any thread reads ANSI text.
using LeadByteTable = std::array<bool, 256>;
void setAnsiLeadBytes(const LeadByteTable& leadBytes);

// Text in the system's ANSI code page, as the catalogue and the INI file hold
// it. Every operation steps over whole characters: the second byte of a
// two-byte character may look like a letter, '\\' or '|' and is never taken
// for one. It does not turn into a string or a string_view by itself, so a
// byte-wise helper cannot be applied to it; its bytes are reached by name.
class AnsiText {
  public:
    AnsiText() = default;
    // A literal of the source: ASCII, which every ANSI code page spells alike,
    // or bytes written out ("\x83\x7C").
    template <std::size_t N> AnsiText(const char (&literal)[N]) : bytes_(literal) {}

    // Bytes as a file or an "A" call gives them.
    static AnsiText fromBytes(std::string bytes);
    static AnsiText fromBytes(std::string_view bytes) { return fromBytes(std::string(bytes)); }
    static AnsiText number(long long value);

    const std::string& bytes() const { return bytes_; }
    const char* c_str() const { return bytes_.c_str(); }
    bool empty() const { return bytes_.empty(); }
    std::size_t byteLength() const { return bytes_.size(); }

    bool operator==(const AnsiText&) const = default;
    std::strong_ordering operator<=>(const AnsiText&) const = default;
    AnsiText& operator+=(const AnsiText& more);
    friend AnsiText operator+(AnsiText text, const AnsiText& more) { return text += more; }

    // Offset of the first character `c` (a single-byte character) at or after
    // `from`, or npos.
    std::size_t find(char c, std::size_t from = 0) const;
    // Single-byte ASCII letters only: "\x83\x51", a katakana, keeps its 'Q'.
    AnsiText lower() const;
    AnsiText upper() const;
    // Each character `c` (single-byte) given as `by`.
    AnsiText replaced(char c, const AnsiText& by) const;
    // The text after the last '\' or ':', and the text up to it.
    AnsiText fileNamePart() const;
    AnsiText folderPart() const;
    // The longest beginning of at most `limit` bytes that ends on a character.
    AnsiText cutTo(std::size_t limit) const;
    // Whether `ascii` (ASCII only) appears, starting on a character, with
    // ASCII letters compared without regard to case.
    bool containsIgnoringCase(std::string_view ascii) const;

    // Cuts `bytes` at each character `separator` into `pieces`; what follows
    // the last piece's separator is left out. Returns the number of pieces set.
    static std::size_t split(std::string_view bytes, char separator, std::span<AnsiText> pieces);

  private:
    std::string bytes_;
};

// Its bytes, as they are: for test failures and logs.
std::ostream& operator<<(std::ostream& out, const AnsiText& text);

// Strict decimal conversion of a table cell: optional '-', digits only, fits in
// an int. Anything else (empty, spaces, "1x", overflow) gives no value.
bool parseDecimal(const AnsiText& text, int& value);

} // namespace qd
