// What a search finds: pictures by their names (underscores read as spaces) and by their
// categories' names, ignoring case and surrounding spaces, each picture once and in order.
#include "screens/PictureSearch.h"

#include "picture/PictureInformation.h"
#include "tests/game/GameTestScene.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan::Hueset {
namespace {

using Testing::PictureText;

// Runs PictureSearch over three pictures and two overlapping categories and compares the ids it
// returns, so both the choice and the order of the finds are checked. The categories point at the
// fixture's own pictures, which gtest builds afresh for each test. One test searches the
// categories themselves; the other searches a separate list and needs the categories only for
// their names.
class PictureSearchTest : public ::testing::Test {
protected:
    PictureInformation catFace{PictureText("cat_face", {"01"}, 2)};
    PictureInformation redApple{PictureText("red_apple", {"01"}, 2)};
    PictureInformation panda{PictureText("panda", {"01"}, 2)};
    // The cat is in both categories, as a featured picture is.
    std::vector<CategoryInfo> categories{{"featured", "Featured", {}, {&catFace, &redApple}},
                                         {"animals", "Animals", {}, {&catFace, &panda}}};

    // Keeps the order and any repeats, so a picture found twice fails the comparison.
    std::vector<std::string> Ids(const std::vector<const PictureInformation*>& found) {
        std::vector<std::string> ids;
        for (const PictureInformation* picture : found) {
            ids.push_back(picture->Id());
        }
        return ids;
    }
};

TEST_F(PictureSearchTest, FindsPicturesByNameOrCategoryOnce) {
    struct Case {
        const char* query;
        std::vector<std::string> expected;
    };
    // "d ap" spans the underscore of red_apple, and "anim" is in no picture's name, so its two
    // finds come from Animals alone.
    const std::vector<Case> cases = {
        {"", {"cat_face", "red_apple", "panda"}},
        {"cat", {"cat_face"}},
        {"  CAT  ", {"cat_face"}},
        {"cat face", {"cat_face"}},
        {"d ap", {"red_apple"}},
        {"anim", {"cat_face", "panda"}},
        {"featured", {"cat_face", "red_apple"}},
        {"zebra", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(PictureSearch::InCategories(c.query, categories)), c.expected) << '"' << c.query << '"';
    }
}

TEST_F(PictureSearchTest, AListKeepsItsOrderAndKnowsItsPicturesCategories) {
    // The reverse of the categories' order: "animals" must give panda before cat_face, though
    // Animals lists the cat first.
    std::vector<PictureInformation*> played = {&panda, &redApple, &catFace};
    EXPECT_EQ(Ids(PictureSearch::InList("a", played, categories)),
              (std::vector<std::string>{"panda", "red_apple", "cat_face"}));
    EXPECT_EQ(Ids(PictureSearch::InList("animals", played, categories)),
              (std::vector<std::string>{"panda", "cat_face"}));
    // Without categories, names alone still match.
    EXPECT_EQ(Ids(PictureSearch::InList("apple", played, {})), (std::vector<std::string>{"red_apple"}));
}

} // namespace
} // namespace Tovan::Hueset
