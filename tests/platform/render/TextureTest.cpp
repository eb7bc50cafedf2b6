// Write-once textures: when they let their CPU pixels go after an upload, and what reads and
// writes of a dropped copy do.
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace Tovan {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};

// A 3 x 2 write-once texture filled red and uploaded, as the renderer leaves it.
std::unique_ptr<Texture> UploadedWriteOnce() {
    auto texture = std::make_unique<Texture>(3, 2, FilterMode::Point);
    texture->SetDropPixelsAfterUpload(true);
    texture->Fill(kRed);
    texture->Apply();
    texture->ClearPendingUpload();
    texture->OnUploaded();
    return texture;
}

TEST(TextureTest, OnlyAWriteOnceTextureWithNothingLeftToSendDropsItsPixels) {
    struct Case {
        const char* name;
        bool writeOnce;
        bool writtenSinceUpload;
        bool dropped;
    };
    const Case cases[] = {
        {"write-once, all sent", true, false, true},
        {"write-once, written again before the upload ended", true, true, false},
        {"painted texture", false, false, false},
    };
    for (const Case& c : cases) {
        Texture texture(3, 2, FilterMode::Point);
        texture.SetDropPixelsAfterUpload(c.writeOnce);
        texture.Fill(kRed);
        texture.Apply();
        texture.ClearPendingUpload();
        if (c.writtenSinceUpload) {
            texture.SetPixel32(1, 1, Color32{});
        }
        texture.OnUploaded();
        EXPECT_EQ(texture.PixelsDropped(), c.dropped) << c.name;
        EXPECT_EQ(texture.Pixels32().empty(), c.dropped) << c.name;
        EXPECT_EQ(texture.Width(), 3) << c.name;
    }
}

TEST(TextureTest, SinglePixelsOfADroppedCopyAreRefusedAndLogged) {
    std::unique_ptr<Texture> texture = UploadedWriteOnce();
    texture->SetName("overlay");
    LogCapture log;
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32{});
    texture->SetPixel32(0, 0, kRed);
    EXPECT_TRUE(texture->Pixels32().empty());
    EXPECT_TRUE(texture->PendingUpload().IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Texture] 'overlay' was read after its pixels were dropped"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[Texture] 'overlay' was written after its pixels were dropped"));
}

TEST(TextureTest, AWholeWriteGivesADroppedTextureItsPixelsBack) {
    std::vector<Color32> blue(6, Color32{0, 0, 255, 255});
    std::unique_ptr<Texture> filled = UploadedWriteOnce();
    filled->SetPixels32(blue);
    EXPECT_FALSE(filled->PixelsDropped());
    EXPECT_EQ(filled->GetPixel32(2, 1), blue[0]);

    std::unique_ptr<Texture> bulk = UploadedWriteOnce();
    std::vector<Color32>& pixels = bulk->MutablePixels();
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[0], Color32{}) << "a bulk writer starts from transparent black";
    pixels[5] = kRed;
    bulk->MarkAllChanged();
    bulk->Apply();
    EXPECT_EQ(bulk->GetPixel32(2, 1), kRed);

    std::unique_ptr<Texture> released = UploadedWriteOnce();
    released->Release();
    EXPECT_FALSE(released->PixelsDropped());
    EXPECT_EQ(released->GetPixel32(0, 0), Color32{});
}

} // namespace
} // namespace Tovan
