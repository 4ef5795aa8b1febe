// Compiled once as it stands, then once per misuse below with QD_MISUSE set to
// its number: each misuse must be refused by the compiler. ANSI text (the
// catalogue's cells) and byte-wise text (UTF-8 paths, ASCII names) are kept
// apart by their types; a byte-wise helper run over ANSI text would take the
// second byte of a double-byte character for a letter, '\' or '|'.
#include <string>
#include <string_view>

#include "core/catalogue/ItemTable.h"
#include "core/common/AnsiText.h"
#include "core/paths/RelativePath.h"

namespace {

[[maybe_unused]] void uses(qd::ItemTable& table, const std::string& utf8Path) {
    const qd::AnsiText& cell = table.cell(qd::ColTitle, 0);
    // The allowed doors: named conversions and character-wise operations.
    [[maybe_unused]] const std::string lower = qd::asciiLower(utf8Path);
    [[maybe_unused]] const qd::AnsiText name = cell.fileNamePart().lower();
    table.setCell(qd::ColTitle, 0, qd::AnsiText::fromBytes(utf8Path));
    [[maybe_unused]] const std::string& bytes = cell.bytes();
#if QD_MISUSE == 1
    qd::asciiLower(cell);
#elif QD_MISUSE == 2
    qd::fileNamePart(cell);
#elif QD_MISUSE == 3
    qd::drivePart(cell);
#elif QD_MISUSE == 4
    [[maybe_unused]] const std::string copy = cell;
#elif QD_MISUSE == 5
    [[maybe_unused]] const std::string_view view = cell;
#elif QD_MISUSE == 6
    table.setCell(qd::ColTitle, 0, utf8Path);
#elif QD_MISUSE == 7
    [[maybe_unused]] const qd::AnsiText fromPath = utf8Path;
#elif QD_MISUSE == 8
    [[maybe_unused]] const bool same = cell == utf8Path;
#elif QD_MISUSE == 9
    [[maybe_unused]] const qd::AnsiText fromPointer = utf8Path.c_str();
#endif
}

} // namespace
