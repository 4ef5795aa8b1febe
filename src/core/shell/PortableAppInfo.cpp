#include "core/shell/PortableAppInfo.h"

#include <optional>

#include "core/common/AnsiText.h"
#include "core/shell/IniDocument.h"

namespace qd {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Notepad saves "Unicode" as UTF-16 with a byte order mark; a file that does
// not decode (odd length, a lone surrogate, a NUL) gives nothing.
std::optional<std::string> utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c == 0 || (c >= 0xDC00 && c <= 0xDFFF)) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const char16_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::optional<std::string> textOf(std::string_view bytes) {
    constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(Utf8Mark))
        bytes.remove_prefix(Utf8Mark.size());
    else if (bytes.starts_with("\xFF\xFE"))
        return utf8FromUtf16(bytes.substr(2), false);
    else if (bytes.starts_with("\xFE\xFF"))
        return utf8FromUtf16(bytes.substr(2), true);
    // UTF-16 without its mark, or not text at all.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(bytes);
}

// A value as the profile services hand it back, blanks around it trimmed
// again once its quotes are gone; empty when the key is not there.
std::string trimmedValue(const IniDocument& ini, std::string_view section, std::string_view key) {
    std::string value = unquotedProfileValue(ini.value(section, key).value_or(""));
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    value.erase(value.find_last_not_of(" \t") + 1);
    return value.substr(first);
}

// Text for a title or a group: a value that is not UTF-8 counts as absent.
std::optional<std::string> textValue(const IniDocument& ini, std::string_view section,
                                     std::string_view key) {
    std::string value = trimmedValue(ini, section, key);
    if (value.empty() || !isUtf8(value)) return std::nullopt;
    return value;
}

// The launcher program must sit at the app folder's top: anything that could
// reach elsewhere (a drive, a root, "..", a separator, a stream) or that is no
// file name Windows allows is refused.
AppInfoProblem startProblem(std::string_view start) {
    // A name in a code page would match no listed file name anyway.
    if (start == "." || start == ".." || !isUtf8(start)) return AppInfoProblem::StartNotAFileName;
    for (const char c : start)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return AppInfoProblem::StartNotAFileName;
    if (!asciiLower(start).ends_with(".exe")) return AppInfoProblem::StartNotAProgram;
    return AppInfoProblem::None;
}

} // namespace

AppInfoReading readPortableAppInfo(std::string_view bytes, std::string_view appFolderName) {
    AppInfoReading reading;
    const std::optional<std::string> text = textOf(bytes);
    if (!text) {
        reading.problem = AppInfoProblem::NotText;
        return reading;
    }
    const IniDocument ini(*text);
    const std::string start = trimmedValue(ini, "Control", "Start");
    if (start.empty()) {
        reading.problem = AppInfoProblem::NoStart;
        return reading;
    }
    reading.problem = startProblem(start);
    if (!reading.isApp()) return reading;
    reading.app.start = start;
    reading.app.name = textValue(ini, "Details", "Name").value_or(std::string(appFolderName));
    reading.app.category = textValue(ini, "Details", "Category").value_or("");
    return reading;
}

} // namespace qd
