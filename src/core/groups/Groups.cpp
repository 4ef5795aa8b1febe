/*
 * Keeps the in-memory group list in step with the profile and with the item table's Group column.
 * Group k is stored under key k + 1, "Groups" holds the count including Main, and each item names
 * its group by number in its Group cell. Adding and deleting first compare the held list with the
 * stored one, so that changes another program wrote are picked up. Only then do they write keys,
 * change the list and renumber the items. selectGroup filters by row height, which the navigation
 * helpers read through isShown.
 */
#include "core/groups/Groups.h"

#include <algorithm>

#include "core/catalogue/RowNavigation.h"

namespace qd {

namespace {

constexpr char CountKey[] = "Groups";

// Group 1 is stored under key "2": Main takes index 0 but has no key.
std::string nameKey(int group) {
    return std::to_string(group + 1);
}

// The deleted group's items go to Main; later groups' items follow their group.
void renumberItems(ItemTable& table, int deletedGroup) {
    // The empty table's single row has no group to renumber.
    if (table.isEmpty()) return;
    for (int row = 0; row < table.rowCount(); ++row) {
        int group;
        // Cells that are not strict decimals, and groups before the deleted one, are left alone.
        // Deleting group 2 turns "2" into "0" and "3" into "2", while "1" stays.
        if (!parseDecimal(table.cell(ColGroup, row), group) || group < deletedGroup) continue;
        table.setCell(ColGroup, row, AnsiText::number(group == deletedGroup ? 0 : group - 1));
    }
}

} // namespace

GroupList readGroups(ProfileStore& store) {
    GroupList groups{MainGroupName};
    // A missing count reads as 1, Main alone, and a damaged count is capped at MaxGroups.
    const int count = std::min(store.readInteger(CountKey, 1), MaxGroups);
    // A count beyond the last stored name names no groups that exist (a
    // damaged or hand-edited file): the list ends with the last stored name.
    // No stored value can be a line break, so it marks a missing key.
    constexpr char Absent[] = "\n";
    // Length of the list up to the last name found, so Main alone gives 1.
    std::size_t stored = 1;
    for (int group = 1; group < count; ++group) {
        const std::string name = store.readString(nameKey(group), Absent);
        if (name == Absent) {
            // A gap stays as an empty name, so later groups keep their numbers.
            groups.emplace_back();
        } else {
            groups.push_back(name);
            stored = groups.size();
        }
    }
    // With count 5, keys 2 and 4 stored and keys 3 and 5 missing, the list Main, a, "", b, "" is
    // cut to its first four entries.
    groups.resize(stored);
    return groups;
}

bool isMainCaption(std::string_view caption) {
    return caption == "Main" || caption == "&Main";
}

std::string withoutAmpersands(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '&') out += c;
    return out;
}

std::string browsedGroupName(const GroupList& groups, int position) {
    // Positions at or below 1 give Main, and positions beyond the end give the last group: with
    // three entries, position 7 gives index 2.
    const int index = std::clamp(position, 1, static_cast<int>(groups.size())) - 1;
    return withoutAmpersands(groups[index]);
}

int selectGroup(ItemTable& table, const GroupList& groups, int index) {
    if (index < 0 || index >= static_cast<int>(groups.size())) index = 0;
    // Main shows all rows and leaves the current row where it is; no Group cell is compared.
    if (isMainCaption(groups[index])) {
        for (int row = 0; row < table.rowCount(); ++row)
            table.setRowHeight(row, DefaultRowHeight);
        return index;
    }
    // Rows match by the exact bytes of the number, so a cell reading "03" or " 3" is not in group
    // 3.
    const AnsiText number = AnsiText::number(index);
    for (int row = 0; row < table.rowCount(); ++row)
        table.setRowHeight(row, table.cell(ColGroup, row) == number ? DefaultRowHeight
                                                                    : HiddenRowHeight);
    // When no row is shown, firstShownRow returns the current row, which stays selected although
    // hidden.
    table.setCurrentRow(firstShownRow(table, table.currentRow()));
    return index;
}

bool takeStoredGroups(ProfileStore& store, GroupList& groups) {
    GroupList stored = readGroups(store);
    // Held names may carry an "&" typed in this run, stored ones never do; the two lists must also
    // have the same length.
    const bool same = std::equal(groups.begin(), groups.end(), stored.begin(), stored.end(),
                                 [](const std::string& held, const std::string& onDisk) {
                                     return withoutAmpersands(held) == onDisk;
                                 });
    if (same) return false;
    groups = std::move(stored);
    return true;
}

bool addGroup(ProfileStore& store, GroupList& groups, const std::string& typed) {
    // Taking the stored list first places the new key after any group another program added.
    takeStoredGroups(store, groups);
    if (typed.empty() || std::find(groups.begin(), groups.end(), typed) != groups.end() ||
        static_cast<int>(groups.size()) >= MaxGroups)
        return false;
    const int group = static_cast<int>(groups.size());
    store.writeInteger(CountKey, group + 1);
    store.writeString(nameKey(group), withoutAmpersands(typed));
    groups.push_back(typed);
    return true;
}

bool deleteGroup(ProfileStore& store, GroupList& groups, ItemTable& table, int position,
                 const std::string& nameField) {
    // When the stored list differs, it is taken and the deletion refused, since `position` was
    // chosen against the old list.
    if (takeStoredGroups(store, groups)) return false;
    const int count = static_cast<int>(groups.size());
    // Position 1 is Main; position p is group p - 1, stored under key p.
    if (nameField == MainGroupName || nameField.empty() || position < 2 || position > count)
        return false;
    // Key j takes the name of key j + 1, for every key after the deleted one.
    for (int key = position; key < count; ++key)
        store.writeString(std::to_string(key), store.readString(std::to_string(key + 1), ""));
    // With count 4 (Main and keys 2 to 4) and position 2, key 2 takes key 3's name and key 3 takes
    // key 4's. The count then becomes 3 and key 4 is removed.
    store.writeInteger(CountKey, count - 1);
    store.deleteKey(std::to_string(count));
    // Browse positions are 1-based, so the list index and the group number are both position - 1.
    const int deleted = position - 1;
    groups.erase(groups.begin() + deleted);
    renumberItems(table, deleted);
    return true;
}

} // namespace qd
