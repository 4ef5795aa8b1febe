#include "win32/catalogue/CatalogueStore.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/catalogue/CatalogueFile.h"
#include "core/common/Error.h"
#include "win32/common/FileIo.h"
#include "win32/common/WidePath.h"

namespace qd {

namespace {

std::string damagedName(const std::string& path) {
    return path + ".damaged";
}

std::string otherWritersName(const std::string& path) {
    return path + ".other";
}

TSecHashDigest digestOf(std::string_view bytes) {
    TSecHash hash;
    hash.update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return hash.finish();
}

// What the file held when last read or written here. The bytes read at
// start-up are digested once, held first, which also lets the file go.
std::optional<TSecHashDigest> knownDigest(CatalogueOnDisk& disk) {
    if (disk.asRead) {
        disk.asRead->hold();
        disk.known = digestOf(disk.asRead->read(0, disk.asRead->size()));
        disk.asRead.reset();
    }
    return disk.known;
}

// The file's bytes, or none when there is no file. A file that is there but
// cannot be read is an error: it is never written over unseen.
std::optional<std::string> bytesOnDisk(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return ReadWholeFile(path);
}

// A catalogue in its file: pieces are read as they are asked for, until
// hold() reads it whole and lets the file go.
class CatalogueFileBytes final : public CatalogueBytes {
  public:
    explicit CatalogueFileBytes(const std::string& path)
        : file_(std::make_unique<const FileReader>(path)), size_(file_->Size()) {}

    std::uint64_t size() const override { return size_; }

    std::string_view read(std::uint64_t offset, std::size_t count) const override {
        const std::lock_guard lock(state_);
        if (!file_) {
            std::string().swap(piece_); // the last piece's view has expired
            return std::string_view(whole_).substr(static_cast<std::size_t>(offset), count);
        }
        piece_.resize(count);
        readFrom(*file_, offset, piece_.data(), count);
        return piece_;
    }

    void hold() const override {
        const std::lock_guard one(holding_);
        const FileReader* file = nullptr;
        {
            const std::lock_guard lock(state_);
            file = file_.get();
        }
        if (!file) return;
        // Read outside the lock, so that drawing goes on meanwhile; only this
        // function closes the file, and one runs at a time.
        std::string whole(static_cast<std::size_t>(size_), '\0');
        readFrom(*file, 0, whole.data(), whole.size());
        const std::lock_guard lock(state_);
        whole_ = std::move(whole);
        file_.reset();
    }

    // A read failed: the file is there but could not be read, which is not damage.
    bool ReadFailed() const { return readFailed_; }

  private:
    void readFrom(const FileReader& file, std::uint64_t offset, char* out,
                  std::size_t count) const {
        try {
            file.Read(offset, out, count);
        } catch (const EQuillDeck&) {
            readFailed_ = true;
            throw;
        }
    }

    mutable std::mutex holding_;
    mutable std::mutex state_;                       // guards file_, whole_ and piece_
    mutable std::unique_ptr<const FileReader> file_; // null once held
    const std::uint64_t size_;
    mutable std::string whole_;
    mutable std::string piece_;
    mutable std::atomic<bool> readFailed_{false};
};

std::shared_ptr<const CatalogueBytes> load(const std::string& path, ItemTable& table,
                                           CatalogueOnDisk& disk, bool leaveImages) {
    table.clear();
    disk = CatalogueOnDisk{};
    // Left by a save that was cut short; the catalogue itself is whole.
    DeleteFileIfPresent(TemporaryFileFor(path));
    // Nothing there to keep: make the empty catalogue (which reports a
    // missing folder or drive as it fails).
    if (GetFileAttributesW(WidePath(path).c_str()) == INVALID_FILE_ATTRIBUTES &&
        (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)) {
        CreateEmptyFile(path);
        disk.known = digestOf({});
        return nullptr;
    }
    std::shared_ptr<CatalogueFileBytes> file;
    try {
        file = std::make_shared<CatalogueFileBytes>(path);
        if (!leaveImages) file->hold();
        decodeCatalogueLeavingImages(file, table);
        disk.asRead = file;
    } catch (const EQuillDeck& e) {
        // The reader's sentence keeps its full stop before the one added here.
        const std::string reason = errorBoxText(e.what());
        if (file && !file->ReadFailed()) {
            disk.origin = CatalogueOrigin::Damaged;
            throw EQuillDeck(
                reason + "\r\n\"" + MessageFromPath(path) +
                "\" is damaged: the list starts empty, and the file is kept as it is.");
        }
        disk.origin = CatalogueOrigin::Unreadable;
        throw EQuillDeck(reason + "\r\nThe list starts empty, and the file is left as it is.");
    }
    return file;
}

} // namespace

void LoadCatalogue(const std::string& path, ItemTable& table, CatalogueOnDisk& disk) {
    load(path, table, disk, false);
}

std::shared_ptr<const CatalogueBytes>
LoadCatalogueLeavingImages(const std::string& path, ItemTable& table, CatalogueOnDisk& disk) {
    return load(path, table, disk, true);
}

std::string SaveCatalogue(const std::string& path, const ItemTable& table, CatalogueOnDisk& disk) {
    if (table.isEmpty()) return {};
    // The file may still hold images not yet read, and is not let go until they are.
    table.holdImages();
    const std::string bytes = encodeCatalogue(table);
    const TSecHashDigest digest = digestOf(bytes);
    const bool read = disk.origin == CatalogueOrigin::Read;
    const std::optional<TSecHashDigest> known = read ? knownDigest(disk) : std::nullopt;
    // Nothing changed here: whatever is on disk now stays, another program's too.
    if (known == digest) return {};
    const std::optional<std::string> onDisk = bytesOnDisk(path);
    std::string kept, keptAs;
    if (onDisk && *onDisk == bytes) {
        disk = {CatalogueOrigin::Read, digest, nullptr};
        return {};
    }
    if (onDisk && !read)
        kept = KeepAsNewFile(path, damagedName(path), false);
    else if (onDisk && digestOf(*onDisk) != known)
        kept = keptAs = KeepAsNewFile(path, otherWritersName(path), false);
    try {
        WriteFileReplacing(path, bytes);
    } catch (...) {
        // The file itself is still there: a copy would only pile up at each retry.
        if (!kept.empty()) DeleteFileIfPresent(kept);
        throw;
    }
    disk = {CatalogueOrigin::Read, digest, nullptr};
    return keptAs;
}

std::string KeepUnsavedList(const std::string& path, const ItemTable& table) {
    table.holdImages();
    return WriteAsNewFile(UnsavedListName(path), encodeCatalogue(table));
}

std::string UnsavedListName(const std::string& path) {
    return path + ".unsaved";
}

void DeleteCatalogue(const std::string& path, CatalogueOnDisk& disk) {
    const bool read = disk.origin == CatalogueOrigin::Read;
    const std::optional<TSecHashDigest> known = read ? knownDigest(disk) : std::nullopt;
    if (FileExists(path)) {
        if (!read) {
            KeepAsNewFile(path, damagedName(path), true);
        } else if (digestOf(ReadWholeFile(path)) != known) {
            KeepAsNewFile(path, otherWritersName(path), true);
        } else if (!DeleteFileW(WidePath(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
            throw EQuillDeck("Cannot delete file \"" + MessageFromPath(path) + "\". " +
                             FileErrorCause(path, GetLastError()));
        }
    }
    disk = CatalogueOnDisk{};
}

} // namespace qd
