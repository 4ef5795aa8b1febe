#pragma once
#include <vector>

#include "core/catalogue/ItemTable.h"
#include "core/common/Profile.h"

namespace qd {

// The items that start once the start-up check has passed them, kept in the
// INI's own section by their relative paths (an item's identity: the editor
// never changes it), one a key "1", "2", ... An entry whose item is gone is
// kept and ignored; removing the item drops it.
constexpr char StartWithLauncherSection[] = "StartWithLauncher";

class StartWithLauncher {
  public:
    StartWithLauncher() = default;
    explicit StartWithLauncher(ProfileStore& store);

    bool contains(const AnsiText& relativePath) const;
    // Marks or unmarks an item; gives whether anything changed.
    bool set(const AnsiText& relativePath, bool starts);
    // An item was removed: its mark goes unless another row names the same
    // program. Gives whether anything changed.
    bool forgetRemoved(const AnsiText& relativePath, const ItemTable& table);
    // Replaces the section's keys with this list.
    void write(ProfileStore& store) const;
    // The rows to start, in list order: marked, and not disabled by the check.
    std::vector<int> rowsToStart(const ItemTable& table) const;

  private:
    std::vector<AnsiText> paths_;
};

} // namespace qd
