// Reading the EXIF orientation through libexif, and turning decoded pictures upright by it.
#include "platform/render/ImageOrientation.h"

#include <libexif/exif-data.h>
#include <new>
#include <utility>

namespace Tovan {

namespace {

// Where the upright picture's pixel (u, v) comes from in the stored picture, both counted from the
// top-left corner as the tag's definition counts them; `width` and `height` are the stored size.
std::pair<int, int> StoredPixel(ImageOrientation orientation, int u, int v, int width, int height) {
    switch (orientation) {
    case ImageOrientation::Upright:
        return {u, v};
    case ImageOrientation::MirrorHorizontal:
        return {width - 1 - u, v};
    case ImageOrientation::Rotate180:
        return {width - 1 - u, height - 1 - v};
    case ImageOrientation::MirrorVertical:
        return {u, height - 1 - v};
    case ImageOrientation::Transpose:
        return {v, u};
    case ImageOrientation::Rotate90Clockwise:
        return {v, height - 1 - u};
    case ImageOrientation::Transverse:
        return {width - 1 - v, height - 1 - u};
    case ImageOrientation::Rotate90CounterClockwise:
        return {width - 1 - v, u};
    }
    return {u, v};
}

bool TurnsByAQuarter(ImageOrientation orientation) {
    return static_cast<int>(orientation) >= static_cast<int>(ImageOrientation::Transpose);
}

} // namespace

ImageOrientation ImageOrientations::ReadJpeg(std::span<const std::uint8_t> bytes) {
    ExifData* data = exif_data_new();
    if (data == nullptr) {
        return ImageOrientation::Upright;
    }
    // Only the first image directory's tag counts; maker notes are never needed for it.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, bytes.data(), static_cast<unsigned int>(bytes.size()));
    ImageOrientation orientation = ImageOrientation::Upright;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry != nullptr && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 &&
        entry->size >= 2) {
        ExifShort value = exif_get_short(entry->data, exif_data_get_byte_order(data));
        if (value >= 1 && value <= 8) {
            orientation = static_cast<ImageOrientation>(value);
        }
    }
    exif_data_unref(data);
    return orientation;
}

TexturePtr ImageOrientations::Apply(const TexturePtr& texture, ImageOrientation orientation) {
    if (!texture || orientation == ImageOrientation::Upright) {
        return texture;
    }
    const int width = texture->Width();
    const int height = texture->Height();
    const int uprightWidth = TurnsByAQuarter(orientation) ? height : width;
    const int uprightHeight = TurnsByAQuarter(orientation) ? width : height;
    TexturePtr upright;
    try {
        upright = std::make_shared<Texture>(uprightWidth, uprightHeight, texture->Filter());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    upright->SetName(texture->Name());
    const std::vector<Color32>& from = texture->Pixels32();
    std::vector<Color32>& to = upright->MutablePixels();
    // Textures keep the bottom row first; the tag counts rows from the top.
    for (int v = 0; v < uprightHeight; ++v) {
        Color32* row = to.data() + static_cast<std::size_t>(uprightHeight - 1 - v) * uprightWidth;
        for (int u = 0; u < uprightWidth; ++u) {
            auto [x, y] = StoredPixel(orientation, u, v, width, height);
            row[u] = from[static_cast<std::size_t>(x) + static_cast<std::size_t>(height - 1 - y) * width];
        }
    }
    upright->MarkAllChanged();
    return upright;
}

} // namespace Tovan
