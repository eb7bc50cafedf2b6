// The house ads the game builds from its catalogue, and its network's banner scale: a category is
// advertised only while none of its pictures has been played, with its first picture finished as
// the cover, the create tab after the first one; and a window's shorter side stands for a phone's
// width.
#include "app/AdsSceneBuilder.h"

#include "app/HouseAdCreatives.h"
#include "game/GameController.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

using Testing::GameTestOptions;
using Testing::GameTestScene;
using Testing::GridPicture;

std::vector<std::string> Titles(const std::vector<Fieldkit::HouseAdCreative>& creatives) {
    std::vector<std::string> titles;
    for (const Fieldkit::HouseAdCreative& creative : creatives) {
        titles.push_back(creative.title);
    }
    return titles;
}

TEST(AdsSceneBuilderTest, CategoriesNotPlayedYetAreAdvertisedWithTheirCoverAndTheCreateTabAfterTheFirst) {
    GameTestOptions options;
    options.configure = [](GameController& game) {
        auto category = [](const std::string& id, const std::string& name, const std::string& picture) {
            return CategoryInfo{
                id,
                name,
                {{picture + ".csv", GridPicture(picture, 2, 2, 2, [](int x, int) { return x; })}},
                {}};
        };
        game.categoryInfos = {category("animals", "Animals", "cat"), category("food", "Food", "apple"),
                              category("travel", "Travel", "car"), category("sports", "Sports", "ball"),
                              category("empty", "Empty", "none")};
        game.categoryInfos.back().pictureFiles.clear();
    };
    GameTestScene s(options);
    const std::string photo = Fieldkit::HouseAdCreatives::MakeFromPhoto().title;

    std::vector<Fieldkit::HouseAdCreative> creatives = AdsSceneBuilder::Creatives(s.game->Catalogue());
    EXPECT_EQ(Titles(creatives), (std::vector<std::string>{"Try Animals", photo, "Try Food", "Try Travel"}))
        << "at most three categories, none without pictures";
    EXPECT_NE(creatives[0].texture, nullptr) << "the first picture, finished, is the cover";

    s.game->StartLevel(*s.game->Catalogue().FindPicture("cat"));
    s.Frame();
    EXPECT_EQ(Titles(AdsSceneBuilder::Creatives(s.game->Catalogue())),
              (std::vector<std::string>{"Try Food", photo, "Try Travel", "Try Sports"}))
        << "a category the player has played is not advertised";
}

TEST(AdsSceneBuilderTest, TheBannerTakesThePhonesShareOfTheWindow) {
    struct Case {
        int width;
        int height;
        float density;
    };
    const Case cases[] = {{720, 1280, 1.8f}, {1920, 1080, 2.7f}, {300, 200, 1.0f}};
    for (const Case& c : cases) {
        Fieldkit::LocalAdNetworkConfig config = AdsSceneBuilder::NetworkConfig(c.width, c.height, {});
        EXPECT_FLOAT_EQ(config.density, c.density) << c.width << "x" << c.height;
        EXPECT_EQ(config.screenWidthPixels, c.width);
    }
}

} // namespace
} // namespace Tovan::Hueset
