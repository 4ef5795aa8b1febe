#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/catalogue/CatalogueBytes.h"
#include "core/catalogue/ItemTable.h"
#include "core/integrity/SecHash.h"

namespace qd {

// What the file at the catalogue path held at start-up, for every later write
// over it: a file that was not read into the table is never lost.
enum class CatalogueOrigin {
    Read,       // loaded into the table (or created empty)
    Unreadable, // there, but it could not be opened or read: locked, refused, drive not ready
    Damaged,    // read, but it is not a catalogue
};

// The file at the catalogue path as this launcher last knew it. A save writes
// only a list that differs from what the file held when last read or written
// here, and keeps a file that someone else wrote meanwhile.
struct CatalogueOnDisk {
    CatalogueOrigin origin = CatalogueOrigin::Read;
    // The digest of what the file held when last read or written here; none
    // when no file is known (then any file found is someone else's).
    std::optional<TSecHashDigest> known;
    // The bytes as read at start-up, digested at the first save: a large
    // catalogue's images are not all read before.
    std::shared_ptr<const CatalogueBytes> asRead;
};

// Loads the catalogue into the table, first removing a temporary file an
// interrupted save left. No file: an empty one is created and the table stays
// empty. Sets `disk` to what it found: Read, or otherwise leaves the table empty and
// throws EQuillDeck whose text names the file, says what failed and that the
// file is kept as it is.
void LoadCatalogue(const std::string& path, ItemTable& table, CatalogueOnDisk& disk);

// The same for a large catalogue, ready sooner: only the strip's headers and
// the records are read, each image when it is first drawn. Until the
// returned bytes are held (CatalogueBytes::hold, which a save does too) the
// file stays open: others may read it, but not write it. Null with no file.
std::shared_ptr<const CatalogueBytes>
LoadCatalogueLeavingImages(const std::string& path, ItemTable& table, CatalogueOnDisk& disk);

// Writes the table unless it is the empty table, it is what the file held when
// last read or written here (the session changed nothing), or the file holds
// exactly its bytes: these leave the file untouched. A file that was not read
// at start-up is first kept as "<path>.damaged", one that someone else wrote
// since as "<path>.other" (or -2, -3, ... when taken); returns the name of
// the latter, empty when there was none. Errors are thrown; `disk` then
// still holds what was known.
std::string SaveCatalogue(const std::string& path, const ItemTable& table, CatalogueOnDisk& disk);

// Writes the table beside the catalogue as "<path>.unsaved" (or -2, -3, ...
// when taken), for a list that could not be saved when nobody can be asked.
// Returns the name used; errors are thrown.
std::string KeepUnsavedList(const std::string& path, const ItemTable& table);

// Where the lists kept that way lie, for the next start to offer: the
// first is "<path>.unsaved", then -2, -3, ...
std::string UnsavedListName(const std::string& path);

// Removes the file when the last item goes; one that was not read at
// start-up is kept as "<path>.damaged" instead, one that someone else wrote
// since as "<path>.other". Errors are thrown.
void DeleteCatalogue(const std::string& path, CatalogueOnDisk& disk);

} // namespace qd
