// The pictures the game ships, read from the source tree's assets: the manifest is whole, every
// picture parses to the id its first lines promise, and the catalogue they make is the one a player
// should get (enough pictures, sizes and palettes that colour well, some locked, most paying).
#include "picture/CatalogueManifest.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Tovan::Hueset {
namespace {

std::filesystem::path PicturesFolder() {
    return CatalogueManifest::PicturesFolderIn(HUESET_SOURCE_ASSETS);
}

class BuiltInPictures : public testing::Test {
protected:
    void SetUp() override {
        std::optional<CatalogueManifest> manifest = CatalogueManifest::Load(PicturesFolder());
        ASSERT_TRUE(manifest.has_value());
        categories = manifest->LoadCategoryInfos(PicturesFolder());
        for (const CategoryInfo& category : categories) {
            for (const TextAsset& file : category.pictureFiles) {
                files.emplace(file.name, file.text);
            }
        }
    }

    LogCapture log;
    std::vector<CategoryInfo> categories;
    // Every distinct picture file by its path in the manifest.
    std::map<std::string, std::string> files;
};

TEST_F(BuiltInPictures, ManifestNamesOnlyFilesThatExist) {
    EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0].text;
    EXPECT_GE(categories.size(), 8u);
    for (const CategoryInfo& category : categories) {
        EXPECT_FALSE(category.displayName.empty()) << category.id;
        EXPECT_FALSE(category.pictureFiles.empty()) << category.id;
    }
    EXPECT_GE(files.size(), 150u);
    EXPECT_TRUE(FileSystem::IsFile(PicturesFolder() / "LICENSE-emoji.txt"));
}

TEST_F(BuiltInPictures, EveryPictureParsesToTheIdOfItsFastRead) {
    std::set<std::string> ids;
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        PictureInformation fast(text);
        const std::string fastId = fast.Id();
        EXPECT_FALSE(fast.IsFileLoaded());

        PictureInformation parsed(text);
        ASSERT_TRUE(parsed.LoadPictureFile());
        EXPECT_EQ(parsed.Id(), fastId);
        EXPECT_TRUE(ids.insert(fastId).second) << "the id " << fastId << " is used by two files";
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(BuiltInPictures, SizesPalettesAndTermsSuitColouring) {
    int smallest = PictureInformation::MaxCellsPerSide;
    int largest = 0;
    int locked = 0;
    int awarding = 0;
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        PictureInformation picture(text);
        ASSERT_TRUE(picture.LoadPictureFile());
        const int side = std::max(picture.XCells(), picture.YCells());
        smallest = std::min(smallest, side);
        largest = std::max(largest, side);
        EXPECT_GE(std::min(picture.XCells(), picture.YCells()), 8);
        const int colours = static_cast<int>(picture.Colors().size());
        EXPECT_GE(colours, 6);
        EXPECT_LE(colours, 40);
        // Every colour has cells to paint: a colour without any would be complete before the start.
        for (int left : picture.ColorsLeft()) {
            EXPECT_GT(left, 0);
        }
        if (picture.IsLocked()) {
            ++locked;
            EXPECT_GE(picture.UnlockAmount(), 50);
            EXPECT_LE(picture.UnlockAmount(), 300);
        }
        awarding += picture.AwardOnComplete() && picture.AwardAmount() > 0 ? 1 : 0;
    }
    EXPECT_LE(smallest, 32);
    EXPECT_GE(largest, 96);
    const int count = static_cast<int>(files.size());
    EXPECT_GE(locked * 10, count) << locked << " locked";
    EXPECT_LE(locked * 5, count) << locked << " locked";
    EXPECT_GT(awarding * 2, count) << awarding << " awarding";
}

TEST_F(BuiltInPictures, CatalogueSharesPicturesListedTwice) {
    PictureCatalogue catalogue;
    catalogue.Build(categories, {}, {});
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "[PictureCatalogue]"));
    EXPECT_EQ(catalogue.PictureInfos().size(), files.size());

    // Each path has one record, whichever category it is reached through.
    std::map<std::string, PictureInformation*> recordOfFile;
    int shared = 0;
    for (std::size_t c = 0; c < catalogue.CategoryInfos().size(); ++c) {
        const CategoryInfo& category = catalogue.CategoryInfos()[c];
        ASSERT_EQ(category.PictureInfos.size(), category.pictureFiles.size());
        for (std::size_t i = 0; i < category.pictureFiles.size(); ++i) {
            auto [place, added] =
                recordOfFile.emplace(category.pictureFiles[i].name, category.PictureInfos[i]);
            EXPECT_EQ(place->second, category.PictureInfos[i]) << category.pictureFiles[i].name;
            shared += added ? 0 : 1;
        }
    }
    EXPECT_GT(shared, 0);
}

} // namespace
} // namespace Tovan::Hueset
