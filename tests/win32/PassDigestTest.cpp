#include <windows.h>

#include <gtest/gtest.h>

#include "win32/common/Handles.h"
#include "win32/integrity/PassDigest.h"
#include "core/integrity/Fingerprint.h"
#include "support/DialogWatcher.h"

namespace qd {
namespace {

using qdtest::TempFolder;

TSecHashDigest digestOf(const std::string& bytes) {
    TSecHash hash;
    hash.update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return hash.finish();
}

// Bytes that differ from block to block, so a block digested twice or
// skipped changes the digest.
std::string programBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 + i / 4093);
    return bytes;
}

// One digest for every file of a pass, its buffer and state reused: sizes
// around its read block, a big file before and after small ones.
TEST(PassDigest, EveryLengthDigestsAsInMemoryWithOneDigestForThePass) {
    TempFolder folder;
    int between = 0;
    TPassDigest digest([&] { ++between; });
    const std::size_t Block = TSecHash::ReadBlockSize;
    for (const std::size_t size : {Block * 3 + 5, std::size_t{0}, std::size_t{3}, Block - 1, Block,
                                   Block + 1, 2 * Block + 77, Block * 3 + 5, std::size_t{3}}) {
        SCOPED_TRACE(size);
        const std::string path = folder.file("p" + std::to_string(size) + ".exe");
        const std::string bytes = programBytes(size);
        qdtest::writeFile(path, bytes);
        between = 0;
        EXPECT_EQ(digest.Digest(path), digestOf(bytes));
        // The window answers between the blocks of a big file.
        if (size > 2 * Block) {
            EXPECT_GE(between, 2);
        }
    }
}

// Opening for writing as well would fail on both: a read-only file, and one
// that another handle writes to without sharing write access.
TEST(PassDigest, ReadOnlyAndHeldOpenFilesDigest) {
    TempFolder folder;
    TPassDigest digest([] {});
    const std::string readOnly = folder.file("abc.exe");
    qdtest::writeFile(readOnly, "abc");
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(HexDigest(digest.Digest(readOnly)), "A9993E364706816ABA3E25717850C26C9CD0D89D");

    const std::string bytes = programBytes(3 * TSecHash::ReadBlockSize + 77);
    const std::string held = folder.file("held.exe");
    qdtest::writeFile(held, bytes);
    UniqueKernelHandle writer(CreateFileA(held.c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_EQ(digest.Digest(held), digestOf(bytes));
}

// A failed open (INVALID_HANDLE_VALUE) owns nothing and tests false, as a
// null one does; a real handle tests true and is closed when it goes.
TEST(KernelHandle, AFailedOpenOwnsNothing) {
    TempFolder folder;
    const std::string missing = folder.file("missing.exe");
    const UniqueKernelHandle failed(
        CreateFileA(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(UniqueKernelHandle(nullptr));
    const std::string file = folder.file("x.exe");
    qdtest::writeFile(file, "x");
    UniqueKernelHandle open(
        CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(open);
    const HANDLE raw = open.get();
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(raw, &flags));
    open.reset();
    EXPECT_FALSE(GetHandleInformation(raw, &flags));
}

TEST(PassDigest, MissingFileOrFolderRaisesFileNotFound) {
    TempFolder folder;
    ASSERT_TRUE(CreateDirectoryA(folder.file("sub").c_str(), nullptr));
    TPassDigest digest([] {});
    for (const std::string& path :
         {folder.file("missing.exe"), folder.file("sub"), folder.path(), std::string()}) {
        SCOPED_TRACE(path);
        try {
            digest.Digest(path);
            ADD_FAILURE() << "no exception";
        } catch (const ESecHashException& e) {
            EXPECT_STREQ(e.what(), "File not found !");
        }
    }
}

} // namespace
} // namespace qd
