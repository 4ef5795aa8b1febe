/*
 * Keeps the list of relative paths of items that start with the launcher, compared without regard
 * to ASCII case, and stores it in numbered keys "1", "2", ... of a ProfileStore. The constructor
 * reads keys until the first missing one, dropping empty and repeated values. set and
 * forgetRemoved change the list, write replaces the keys, and rowsToStart matches the list against
 * the item table.
 */
#include "core/shell/StartWithLauncher.h"

#include <algorithm>
#include <string>

namespace qd {

namespace {

// No stored value can be a line break: it marks a missing key.
constexpr char Absent[] = "\n";

// Paths name the same file whatever the case of their ASCII letters.
bool samePath(const AnsiText& a, const AnsiText& b) {
    return a.lower() == b.lower();
}

} // namespace

StartWithLauncher::StartWithLauncher(ProfileStore& store) {
    for (int key = 1;; ++key) {
        const std::string path = store.readString(std::to_string(key), Absent);
        // Stops at the first missing key, so any keys after a gap in the numbering are not read.
        if (path == Absent) break;
        if (!path.empty() && !contains(AnsiText::fromBytes(path)))
            paths_.push_back(AnsiText::fromBytes(path));
    }
}

bool StartWithLauncher::contains(const AnsiText& relativePath) const {
    return std::any_of(paths_.begin(), paths_.end(),
                       [&](const AnsiText& path) { return samePath(path, relativePath); });
}

bool StartWithLauncher::set(const AnsiText& relativePath, bool starts) {
    // False for an empty path or when the mark already has the wanted state, so a repeated call
    // changes nothing.
    if (relativePath.empty() || contains(relativePath) == starts) return false;
    if (starts)
        paths_.push_back(relativePath);
    else
        std::erase_if(paths_, [&](const AnsiText& path) { return samePath(path, relativePath); });
    return true;
}

bool StartWithLauncher::forgetRemoved(const AnsiText& relativePath, const ItemTable& table) {
    // A path still named by another row keeps its mark.
    if (!table.isEmpty())
        for (int row = 0; row < table.rowCount(); ++row)
            if (samePath(table.cell(ColRelativePath, row), relativePath)) return false;
    return set(relativePath, false);
}

void StartWithLauncher::write(ProfileStore& store) const {
    int key = 1;
    for (const AnsiText& path : paths_)
        store.writeString(std::to_string(key++), path.bytes());
    // The keys after the list's end, however many the file holds by now.
    for (;; ++key) {
        const std::string name = std::to_string(key);
        if (store.readString(name, Absent) == Absent) break;
        store.deleteKey(name);
    }
}

std::vector<int> StartWithLauncher::rowsToStart(const ItemTable& table) const {
    std::vector<int> rows;
    if (table.isEmpty()) return rows;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isDisabled(row) && contains(table.cell(ColRelativePath, row)))
            rows.push_back(row);
    return rows;
}

} // namespace qd
