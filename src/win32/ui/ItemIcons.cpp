/*
 * Draws item icons either from the stored image, scaled nearest-neighbour over a band colour, or
 * from the item's file at the display size. TItemIcons::Draw uses the stored image at IconSize and
 * otherwise asks Icon. Icon resolves the relative path against the launcher folder, extracts one
 * icon and caches the result, null included, by path, index and size.
 */
#include "win32/ui/ItemIcons.h"

#include <vector>

#include "win32/paths/ItemPaths.h"
#include "win32/common/WidePath.h"
#include "core/integrity/FileState.h"

namespace qd {

void DrawStoredIcon(HDC dc, int left, int top, int size, const IconImage& stored, COLORREF band) {
    if (size <= 0) return;
    // Composed over the band colour, so transparency needs no mask.
    const DWORD bandPixel = (GetRValue(band) << 16) | (GetGValue(band) << 8) | GetBValue(band);
    std::vector<DWORD> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Nearest neighbour: at size 2 * IconSize, x 0 and 1 both read source column 0.
            const std::uint32_t pixel = stored.at(x * IconSize / size, y * IconSize / size);
            pixels[static_cast<std::size_t>(y) * size + x] =
                pixel == IconImage::Transparent ? bandPixel : pixel;
        }
    }
    const BITMAPINFO info = TopDownBitmapInfo(size, size, 32);
    SetDIBitsToDevice(dc, left, top, size, size, 0, 0, 0, size, pixels.data(), &info,
                      DIB_RGB_COLORS);
}

void TItemIcons::SetLauncherFolder(const std::string& folder) {
    // Another folder may resolve the same relative path to another file, so the cache cannot carry
    // over.
    if (folder == launcherFolder_) return;
    launcherFolder_ = folder;
    Forget();
}

HICON TItemIcons::Icon(const AnsiText& relativePath, int index, int size) {
    auto key = std::make_tuple(relativePath, index, size);
    if (const auto known = icons_.find(key); known != icons_.end()) return known->second.get();
    // The whole cache is dropped at Capacity, not just the oldest entry.
    if (icons_.size() >= Capacity) Forget();

    UniqueIcon icon;
    // A negative index names a resource id to the loader, not a position.
    const std::string fullPath =
        relativePath.empty() ? std::string() : ResolveItemPath(launcherFolder_, relativePath);
    if (index >= 0 && !fullPath.empty() && !namesDevice(fullPath)) {
        const std::wstring path = WidePath(fullPath);
        HICON loaded = nullptr;
        UINT id = 0;
        const UINT extracted =
            PrivateExtractIconsW(path.c_str(), index, size, size, &loaded, &id, 1, 0);
        icon.reset(loaded);
        // 0 icons there, or -1 for a file that cannot be read.
        if (extracted != 1) icon.reset();
    }
    // A null icon is stored too, so a file without one is not read again.
    return icons_.emplace(std::move(key), std::move(icon)).first->second.get();
}

void TItemIcons::Draw(HDC dc, int left, int top, int size, const IconImage& stored,
                      const AnsiText& relativePath, int index, COLORREF band) {
    HICON icon = size == IconSize ? nullptr : Icon(relativePath, index, size);
    if (!icon) {
        DrawStoredIcon(dc, left, top, size, stored, band);
        return;
    }
    const RECT square{left, top, left + size, top + size};
    UniqueBrush brush(CreateSolidBrush(band));
    FillRect(dc, &square, brush.get());
    DrawIconEx(dc, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}

} // namespace qd
