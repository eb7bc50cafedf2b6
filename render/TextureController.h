// Builds the textures every view of a picture is drawn from (grey, coloured, mask, selection
// overlays, finished), one texel per cell with point filtering, and caches the list thumbnails.
//
// Sections: game textures; cached thumbnails; texture builders (stateless).
#pragma once

#include "picture/PictureInformation.h"
#include "platform/render/Texture.h"

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tovan::Hueset {

// Positions in the list returned by LoadGameTextures.
enum GameTextureIndex : int {
    MaskTextureIndex = 0,
    GrayscaleTextureIndex = 1,
    ColoredTextureIndex = 2,
    FirstSelectionTextureIndex = 3,
};

// Every texture here is XCells by YCells with texel (x, y) showing cell (x, y), row 0 at the bottom,
// point-filtered and uploaded once after its last texel. A picture whose file is malformed gets no
// textures: the builders return null (the list builder an empty list) and log why.
//
// The scene's singleton component wraps one instance of this class for the whole app run; nothing
// here needs a scene.
class TextureController {
public:
    // Thumbnails kept at most, unless the scene sets another limit.
    static constexpr int DefaultMaxCachedTextures = 50;
    // Lightening of the cached grey thumbnail: cells show at 0.5 + 0.5 x luma.
    static constexpr float ThumbnailGrayscaleAlpha = 0.5f;

    // ---- Game textures (owned by the caller, never cached) ----

    // The mask (null when the picture has no blank cells), the grey texture without progress, the
    // coloured texture, then one selection overlay per palette colour; see GameTextureIndex.
    std::vector<TexturePtr> LoadGameTextures(const PictureInformation& picture, float grayscaleAlpha,
                                             float selectionAlpha, float incorrectColorAlpha);
    // The same list up to the coloured texture, without the overlays: the game builds the overlay
    // of a colour when it is selected (SelectionOverlays), which keeps a picture of many colours
    // from holding one full-size texture per colour. The mask and the grey texture let their CPU
    // pixels go once they are drawn (only the coloured texture is painted afterwards).
    std::vector<TexturePtr> LoadBaseGameTextures(const PictureInformation& picture, float grayscaleAlpha,
                                                 float incorrectColorAlpha);

    // ---- Cached thumbnails ----

    // The grey thumbnail with the colours painted so far, keyed by the picture's id. Rebuilt when
    // the picture's ReloadGrayscale flag says its progress changed; the flag is then cleared. Only
    // a hit moves the key to the most recent end: a rebuilt thumbnail keeps its place in the order
    // of use, and a first build enters it as the most recent.
    TexturePtr LoadGrayscale(const PictureInformation& picture);
    // The finished picture, keyed by the id followed by "_completed".
    TexturePtr LoadCompletedTexture(const PictureInformation& picture);
    // Stores a texture under `key`. A known key gets the new texture and keeps its place in the
    // order of use; a new key becomes the most recent, and when that makes the cache exceed its
    // limit the least recently used entry leaves it. The cache only drops its share of an evicted
    // texture, so an image still showing it keeps a valid texture until it lets go.
    void CacheTexture(const std::string& key, TexturePtr texture);

    // Largest number of cached textures.
    int MaxCachedTextures() const { return maxCachedTextures; }
    // Takes effect at the next insertion; values below 1 count as 1.
    void SetMaxCachedTextures(int value) { maxCachedTextures = value < 1 ? 1 : value; }
    // The cached texture under `key` without touching the order of use, or null.
    TexturePtr CachedTexture(const std::string& key) const;
    // Cache keys from least to most recently used.
    std::vector<std::string> CachedIds() const { return {cachedIds.begin(), cachedIds.end()}; }

    // ---- Texture builders: read only the picture, touch no cache ----

    // Each cell's luma (blank cells 1) lightened towards white: g + (1 - alpha)(1 - g); blank cells
    // transparent. With `includeProgressColors`, correct cells show their colour and wrong cells
    // the mean of the painted colour and the grey, opaque.
    static TexturePtr GenerateGrayscaleTexture(const PictureInformation& picture, float alpha,
                                               bool includeProgressColors);
    // Correct cells in their colour, wrong cells in the painted colour at `incorrectColorAlpha`,
    // everything else transparent black.
    static TexturePtr GenerateColoredTexture(const PictureInformation& picture, float incorrectColorAlpha);
    // One texture per palette colour (also for colours without cells): black at `selectionAlpha`
    // on that colour's cells, painted or not, transparent elsewhere. Empty for a malformed file.
    static std::vector<TexturePtr> GenerateSelectionOverlayTextures(const PictureInformation& picture,
                                                                    float selectionAlpha);
    // The overlay of palette colour `colorIndex` alone, as GenerateSelectionOverlayTextures builds
    // it; null for a malformed file or a colour outside the palette.
    static TexturePtr GenerateSelectionOverlayTexture(const PictureInformation& picture, int colorIndex,
                                                      float selectionAlpha);
    // Opaque white on numbered cells and transparent on blank ones; null when there are no blank cells.
    static TexturePtr GenerateMask(const PictureInformation& picture);
    // Every numbered cell in its colour, blank cells transparent; progress is not consulted.
    static TexturePtr GenerateCompleteTexture(const PictureInformation& picture);

    // The grey of a palette colour by the Rec. 601 weights, lightened by `alpha` as above.
    static float GrayscaleValue(const Color& color, float alpha);

private:
    using KeyList = std::list<std::string>;
    struct CacheEntry {
        TexturePtr texture;
        KeyList::iterator place;
    };

    // Moves a cached key to the most recently used end.
    void Touch(CacheEntry& entry);

    int maxCachedTextures = DefaultMaxCachedTextures;
    std::unordered_map<std::string, CacheEntry> textureCache;
    // Least recently used first.
    KeyList cachedIds;
};

} // namespace Tovan::Hueset
