// Building the catalogue: pictures shared between categories, the played list in saved order,
// saved pictures that are gone, created pictures with and without records, and the lists' changes
// during play.
#include "picture/PictureCatalogue.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Tovan::Hueset {
namespace {

// A 2 x 1 picture of two colours; the id is all that tells two of them apart.
std::string PictureText(const std::string& id) {
    // The row "0,1" holds the two cells, one of each colour, which is why an untouched grid reads
    // {{0, 1}} in the tests below. A painted cell reads -1 there.
    return "1\n" + id + "\nFalse,0\nTrue,5\n2,1\n0,1\n0.1,0.2,0.3\n0.4,0.5,0.6\n";
}

// Each pair is a file name and the id written inside that file. They are given separately so that
// a test can list one file twice, or give two files the same id.
CategoryInfo Category(const std::string& id, std::vector<std::pair<std::string, std::string>> files) {
    CategoryInfo category{id, "Name of " + id, {}, {}};
    for (auto& [name, pictureId] : files) {
        // The reason for a failed read is left empty, which marks the file as read.
        category.pictureFiles.push_back({name, PictureText(pictureId)});
    }
    return category;
}

// Two categories sharing the file b.csv: animals = cat, dog; pets = dog, fish.
std::vector<CategoryInfo> TwoCategories() {
    // The dog has the same file name and the same id in both places, so this is one picture shown
    // twice and no clash of ids.
    return {Category("animals", {{"a/cat.csv", "cat"}, {"a/dog.csv", "dog"}}),
            Category("pets", {{"a/dog.csv", "dog"}, {"p/fish.csv", "fish"}})};
}

// A created picture's file as the custom-picture folder lists it.
TextAsset Created(const std::string& id) {
    // The name follows the form CustomPictures/<id>.csv, which matters for an unreadable file,
    // whose id can come from nowhere but its name.
    return {"CustomPictures/" + id + ".csv", PictureText(id), {}};
}

// A saved record as the game save holds it, without progress.
SaveRecord FlagsRecord(const std::string& id, bool completed, bool unlocked) {
    return {{"has_progress", false}, {"id", id}, {"completed", completed}, {"unlocked", unlocked}};
}

// Saved records in the order of `records`, read the way the game record is read.
PictureCatalogue::SavedRecords Saved(const std::vector<SaveRecord>& records) {
    // Made an array at once, so that an empty list of records still gives an array.
    SaveRecord array = SaveRecord::array();
    for (const SaveRecord& record : records) {
        array.push_back(record);
    }
    // Duplicates and wrong types are reported during this call, so a test that checks those
    // messages must create its LogCapture before calling Saved.
    return PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode(array));
}

// Turns a list into its ids in the same order, so that a comparison checks both content and order.
std::vector<std::string> Ids(const std::vector<PictureInformation*>& pictures) {
    std::vector<std::string> ids;
    for (PictureInformation* picture : pictures) {
        ids.push_back(picture->Id());
    }
    return ids;
}

// A file that could not be read is still a picture: named by its file, refused for the reason its
// reader gave, with its saved record applied and its place in the played list.
TEST(PictureCatalogue, AnUnreadableFileIsARefusedPictureNamedByItsFile) {
    std::vector<CategoryInfo> categories = TwoCategories();
    categories[0].pictureFiles.push_back({"a/owl.csv", "", "The file does not exist."});
    const TextAsset unreadable{"CustomPictures/custom_4.csv", "", "The file cannot be opened or read."};
    // This record has progress, so the test can show that nothing of it is lost although the
    // picture's file cannot be read.
    const SaveRecord started = {{"has_progress", true}, {"progress", {{0, -1}}}, {"colors_left", {1, 0}},
                                {"id", "custom_4"},     {"completed", false},    {"unlocked", true}};
    PictureCatalogue catalogue;
    // Two unreadable files go in: owl through a category and custom_4 as a created picture.
    // custom_1 can be read but has no record, so it must not turn up in the played list.
    catalogue.Build(std::move(categories),
                    Saved({FlagsRecord("owl", true, false), started, FlagsRecord("cat", false, false)}),
                    {unreadable, Created("custom_1")});

    // Catalogue order is category by category: owl is the third file of the first category, so it
    // comes before fish of the second.
    EXPECT_EQ(Ids(catalogue.PictureInfos()), (std::vector<std::string>{"cat", "dog", "owl", "fish"}));
    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"owl", "custom_4", "cat"}));
    EXPECT_TRUE(catalogue.AbsentPictureRecords().empty()) << "every record found its picture";
    struct Case {
        const PictureInformation* picture;
        const char* file;
        const char* reason;
    };
    // custom_4 is taken from the played list by position, because FindPicture does not look among
    // created pictures. The cat is there for comparison: a file that was read has an empty reason.
    const Case cases[] = {
        {catalogue.FindPicture("owl"), "a/owl.csv", "The file does not exist."},
        {catalogue.PlayedPictureInfos()[1], "CustomPictures/custom_4.csv",
         "The file cannot be opened or read."},
        {catalogue.FindPicture("cat"), "a/cat.csv", ""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr) << c.file;
        EXPECT_EQ(c.picture->SourceFile(), c.file);
        EXPECT_EQ(c.picture->RefusalReason(), c.reason) << c.file;
        EXPECT_EQ(c.picture->IsFileRead(), std::string(c.reason).empty()) << c.file;
    }
    const PictureInformation& owl = *catalogue.FindPicture("owl");
    EXPECT_TRUE(owl.Completed());
    EXPECT_FALSE(owl.LoadPictureFile()) << "there is nothing to open";
    // The saved record goes back as it came: progress and flags untouched by the refusal.
    const PictureInformation& created = *catalogue.PlayedPictureInfos()[1];
    // Were the record changed here, the next save would overwrite the player's progress just
    // because a file was unreadable for a while.
    EXPECT_EQ(created.GetSaveData(), started);
}

TEST(PictureCatalogue, PictureListedInTwoCategoriesIsOneRecord) {
    LogCapture log;
    PictureCatalogue catalogue;
    catalogue.Build(TwoCategories(), {}, {});

    // The dog appears once, at the place where it was listed first.
    EXPECT_EQ(Ids(catalogue.PictureInfos()), (std::vector<std::string>{"cat", "dog", "fish"}));
    const auto& categories = catalogue.CategoryInfos();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1].displayName, "Name of pets");
    EXPECT_EQ(Ids(categories[0].PictureInfos), (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(Ids(categories[1].PictureInfos), (std::vector<std::string>{"dog", "fish"}));
    // The pointers are compared, not the ids: both categories must lead to the same object, or
    // progress would split in two.
    ASSERT_EQ(categories[0].PictureInfos[1], categories[1].PictureInfos[0]);

    // Progress made through one category shows through the other.
    categories[0].PictureInfos[1]->Progress()[0][0] = -1;
    // The untouched grid {{0, 1}} with its first cell set to -1 through the other category.
    EXPECT_EQ(categories[1].PictureInfos[0]->Progress(), (CellGrid{{-1, 1}}));
    // The same file listed twice is no clash worth a warning.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "[PictureCatalogue]"));
}

TEST(PictureCatalogue, SecondFileWithAKnownIdShowsTheFirstPicture) {
    LogCapture log;
    std::vector<CategoryInfo> categories = {
        Category("one", {{"one/cat.csv", "cat"}}),
        Category("two", {{"two/cat.csv", "cat"}, {"two/owl.csv", "owl"}})};
    // The second cat file gets other terms and a grid of one cell, so the checks below can tell
    // which of the two files the picture came from. This has to happen before Build, which takes
    // the categories over.
    categories[1].pictureFiles[0].text = "1\ncat\nTrue,50\nFalse,0\n1,1\n0\n1,1,1\n";
    PictureCatalogue catalogue;
    catalogue.Build(std::move(categories), {}, {});

    // The clash costs the second category nothing else: the owl after it is still listed.
    EXPECT_EQ(Ids(catalogue.PictureInfos()), (std::vector<std::string>{"cat", "owl"}));
    // The second category does not lose its entry either; it points to the picture made from the
    // first file.
    EXPECT_EQ(catalogue.CategoryInfos()[1].PictureInfos[0], catalogue.PictureInfos()[0]);
    EXPECT_FALSE(catalogue.CategoryInfos()[1].PictureInfos[0]->IsLocked()); // the first file's terms
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[PictureCatalogue] Build: two/cat.csv has the id \"cat\" of "
                             "one/cat.csv; the category \"two\" shows the picture of one/cat.csv."));
}

TEST(PictureCatalogue, EmptyCategoryHasNoPictures) {
    PictureCatalogue catalogue;
    catalogue.Build({Category("empty", {}), Category("animals", {{"a/cat.csv", "cat"}})}, {}, {});
    // The empty category keeps its place at index 0, so the positions of the categories match
    // those of the input.
    EXPECT_TRUE(catalogue.CategoryInfos()[0].PictureInfos.empty());
    EXPECT_EQ(catalogue.PictureInfos().size(), 1u);
    EXPECT_TRUE(catalogue.PlayedPictureInfos().empty());
}

TEST(PictureCatalogue, PlayedListFollowsTheSavedOrderAndGetsTheFlags) {
    PictureCatalogue catalogue;
    // The saved order fish, cat, dog differs from the catalogue's cat, dog, fish, so the played
    // list can match only by following the records.
    catalogue.Build(TwoCategories(),
                    Saved({FlagsRecord("fish", true, false), FlagsRecord("cat", false, true),
                           FlagsRecord("dog", false, false)}),
                    {});

    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"fish", "cat", "dog"}));
    EXPECT_TRUE(catalogue.FindPicture("fish")->Completed());
    EXPECT_FALSE(catalogue.FindPicture("cat")->Completed());
    // Only ids were read: a record without progress needs no grid.
    for (PictureInformation* picture : catalogue.PictureInfos()) {
        // The flags were asked for just above, so this also shows that reading them does not parse
        // the file.
        EXPECT_FALSE(picture->IsFileLoaded()) << picture->Id();
    }
}

TEST(PictureCatalogue, BuildingReadsOnlyIdsEvenForSavedProgress) {
    // One row of two cells fits the 2 x 1 picture. The first cell is painted, so colour 0 has none
    // left and colour 1 has one.
    SaveRecord fits = {{"has_progress", true}, {"progress", {{-1, 1}}}, {"colors_left", {0, 1}},
                       {"id", "cat"},          {"completed", false},    {"unlocked", false}};
    // One row of three cells cannot belong to a picture that is two cells wide.
    SaveRecord tooWide = {{"has_progress", true}, {"progress", {{-1, 1, 1}}}, {"colors_left", {0, 2}},
                          {"id", "dog"},          {"completed", false},       {"unlocked", false}};
    LogCapture log;
    PictureCatalogue catalogue;
    catalogue.Build(TwoCategories(), Saved({fits, tooWide}), {});
    for (PictureInformation* picture : catalogue.PictureInfos()) {
        // This must be checked before Progress() is called below, since that call is what parses
        // the file.
        EXPECT_FALSE(picture->IsFileLoaded()) << picture->Id();
    }
    // No warning yet, even for the dog: without the parsed file its size is not known.
    EXPECT_FALSE(log.ContainsText("does not fit"));

    // The check comes with the parse, when a list shows the picture or a level starts.
    EXPECT_EQ(catalogue.FindPicture("cat")->Progress(), (CellGrid{{-1, 1}}));
    // The record that does not fit is not applied, so the dog shows its untouched grid, and the
    // next line checks that the saved progress was set aside.
    EXPECT_EQ(catalogue.FindPicture("dog")->Progress(), (CellGrid{{0, 1}}));
    EXPECT_TRUE(catalogue.FindPicture("dog")->HasSetAsideProgress());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The saved progress of dog does not fit"));
}

TEST(PictureCatalogue, RepeatedSavedIdTakesThePlaceOfItsFirstOccurrence) {
    LogCapture log;
    PictureCatalogue catalogue;
    // The dog is saved as element 0 and again as element 2, counting from 0. The played list has
    // it once, in front of the cat.
    catalogue.Build(TwoCategories(),
                    Saved({FlagsRecord("dog", false, false), FlagsRecord("cat", false, false),
                           FlagsRecord("dog", true, false)}),
                    {});
    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"dog", "cat"}));
    // Neither has progress, so the first is the one applied.
    EXPECT_FALSE(catalogue.FindPicture("dog")->Completed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The picture \"dog\" is saved more than once; element 2 is left out"));
}

TEST(PictureCatalogue, SavedPicturesThatAreGoneLeaveNoGapAndKeepTheirRecords) {
    LogCapture log;
    PictureCatalogue catalogue;
    SaveRecord removed = FlagsRecord("removed", true, true);
    // A key that the other records do not have, to show that an absent picture's record is kept
    // whole and not rebuilt from known fields.
    removed["future_key"] = {{"kept", "as it is"}};
    catalogue.Build(TwoCategories(),
                    Saved({removed, FlagsRecord("cat", false, false), FlagsRecord("custom_9", false, false),
                           FlagsRecord("fish", false, false)}),
                    {});
    // The two missing pictures are skipped and the rest close up in their saved order, with no
    // null pointer between them.
    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"cat", "fish"}));
    // The records of absent pictures keep their saved order as well.
    EXPECT_EQ(catalogue.AbsentPictureRecords(),
              (std::vector<SaveRecord>{removed, FlagsRecord("custom_9", false, false)}));
    EXPECT_TRUE(log.Contains(LogLevel::Information,
                             "[PictureCatalogue] Build: 2 saved pictures are not in the "
                             "catalogue; their records are kept for when they come back."));
}

TEST(PictureCatalogue, CreatedPicturesAreListedOnlyWithARecord) {
    PictureCatalogue catalogue;
    // custom_1 has a file but no record and is not listed; custom_2 has both and takes its place
    // by the saved order.
    catalogue.Build(TwoCategories(),
                    Saved({FlagsRecord("custom_2", false, false), FlagsRecord("dog", false, false)}),
                    {Created("custom_1"), Created("custom_2")});

    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"custom_2", "dog"}));
    // Created pictures belong to no category and are not catalogue pictures.
    EXPECT_EQ(Ids(catalogue.PictureInfos()), (std::vector<std::string>{"cat", "dog", "fish"}));
    // FindPicture covers the pictures of the categories, so a created picture has to be reached
    // through the played list.
    EXPECT_EQ(catalogue.FindPicture("custom_2"), nullptr);
}

TEST(PictureCatalogue, CreatedPictureWithACatalogueIdTakesItsPlace) {
    LogCapture log;
    PictureCatalogue catalogue;
    // One record, but two pictures with its id: one from a category and one created by the player.
    catalogue.Build(TwoCategories(), Saved({FlagsRecord("cat", true, false)}), {Created("cat")});
    ASSERT_EQ(catalogue.PlayedPictureInfos().size(), 1u);
    // The played list shows the created picture, while FindPicture still returns the one from the
    // category. They are two objects, unlike two category files with one id, which share a single
    // picture.
    EXPECT_NE(catalogue.PlayedPictureInfos()[0], catalogue.FindPicture("cat"));
    // Both got the record.
    EXPECT_TRUE(catalogue.PlayedPictureInfos()[0]->Completed());
    EXPECT_TRUE(catalogue.FindPicture("cat")->Completed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PictureCatalogue] Build: The created picture \"cat\""));
}

TEST(PictureCatalogue, RestartBringsBackTheSameWorks) {
    PictureCatalogue before;
    before.Build(TwoCategories(), {}, {Created("custom_1")});
    // This makes the picture but does not yet put it in the played list, which is why
    // AddPlayedPicture in the loop below still returns true for it.
    PictureInformation& created = before.AddCreatedPicture(PictureText("custom_1"));
    // Started in this order: fish, then the created picture, then cat (each goes to the front).
    for (PictureInformation* picture : {before.FindPicture("fish"), &created, before.FindPicture("cat")}) {
        ASSERT_TRUE(before.AddPlayedPicture(*picture));
    }
    // The fish's grid goes from {{0, 1}} to {{0, 0}}, the value expected after the restart.
    before.FindPicture("fish")->Progress()[0][1] = 0; // painted with the wrong colour
    created.Progress()[0][0] = -1;
    // Cell and count are changed together: colour 0 has a single cell, so painting it leaves none.
    created.ColorsLeft()[0] = 0;
    before.FindPicture("cat")->SetCompleted(true);

    // What the game record holds: the played list's records, in its order.
    SaveRecord pictureInfos = SaveRecord::array();
    // The order is saved by nothing but the order of the records, so they must be collected in the
    // order of the played list.
    for (PictureInformation* picture : before.PlayedPictureInfos()) {
        pictureInfos.push_back(picture->GetSaveData());
    }
    PictureCatalogue after;
    // A second catalogue is built from the same files and the collected records, so whatever
    // matches below has come through the records.
    after.Build(TwoCategories(), PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode(pictureInfos)),
                {Created("custom_1")});

    // The reverse of the order in which they were started, since each went to the front.
    EXPECT_EQ(Ids(after.PlayedPictureInfos()), (std::vector<std::string>{"cat", "custom_1", "fish"}));
    EXPECT_TRUE(after.PlayedPictureInfos()[0]->Completed());
    EXPECT_EQ(after.PlayedPictureInfos()[1]->Progress(), (CellGrid{{-1, 1}}));
    EXPECT_EQ(after.PlayedPictureInfos()[2]->Progress(), (CellGrid{{0, 0}}));
    EXPECT_FALSE(after.FindPicture("dog")->HasProgress()); // never started: fresh
}

TEST(PictureCatalogue, AddPlayedPicturePutsANewPictureFirstOnce) {
    LogCapture log;
    PictureCatalogue catalogue;
    catalogue.Build(TwoCategories(), Saved({FlagsRecord("cat", false, false)}), {});
    PictureInformation& fish = *catalogue.FindPicture("fish");

    // A picture that is not yet in the list goes in front of the cat, which came from the saved
    // records.
    EXPECT_TRUE(catalogue.AddPlayedPicture(fish));
    // The cat is already listed: the call returns false and does not move it to the front.
    EXPECT_FALSE(catalogue.AddPlayedPicture(*catalogue.FindPicture("cat")));
    EXPECT_EQ(Ids(catalogue.PlayedPictureInfos()), (std::vector<std::string>{"fish", "cat"}));

    // This picture is made by the test and does not belong to the catalogue. The list holds
    // pointers, so it may take only pictures the catalogue has itself.
    PictureInformation stranger(PictureText("stranger"));
    EXPECT_FALSE(catalogue.AddPlayedPicture(stranger));
    EXPECT_EQ(catalogue.PlayedPictureInfos().size(), 2u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[PictureCatalogue] AddPlayedPicture: The picture \"stranger\""));
}

TEST(PictureCatalogue, SavedRecordsKeepTheFirstRecordWithProgressOfAnId) {
    SaveRecord painted = FlagsRecord("a", false, false);
    painted["has_progress"] = true;
    painted["progress"] = {{-1, 1}};
    LogCapture log;
    // Elements 0, 2 and 3 share the id "a". Element 2 is the first with progress, so its record
    // replaces that of element 0, while "a" keeps the first place in ids.
    PictureCatalogue::SavedRecords saved =
        Saved({FlagsRecord("a", true, false), FlagsRecord("b", false, false), painted,
               FlagsRecord("a", false, true)});
    EXPECT_EQ(saved.ids, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(saved.records.size(), 2u);
    EXPECT_TRUE(saved.records.at("a")["has_progress"].AsBool());
    // Element 3 says unlocked, so false here shows that its record was dropped and not merged in.
    EXPECT_FALSE(saved.records.at("a")["unlocked"].AsBool());
    // Elements 0 and 3: the replaced record counts as dropped too.
    EXPECT_EQ(saved.duplicatesDropped, 2u);
    EXPECT_TRUE(log.ContainsText("element 2 is kept, being the first with progress"));
    EXPECT_TRUE(log.ContainsText("element 3 is left out"));

    // A null node, and below it a plain text, are no list of records; both give an empty result.
    EXPECT_TRUE(PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode()).ids.empty());
    EXPECT_TRUE(PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode(SaveRecord("text"))).ids.empty());
}

TEST(PictureCatalogue, SavedRecordsWithValuesOfTheWrongTypeAreCountedAndKept) {
    // Two values are wrong here: a text where a flag belongs and a number where a text belongs.
    SaveRecord mistyped = FlagsRecord("a", true, false);
    mistyped["completed"] = "yes";
    mistyped["paint_order"] = 12;
    SaveRecord lenient = FlagsRecord("b", false, true);
    // A text is the right type for this key, so the record is not counted, whatever the text says.
    lenient["paint_order"] = "AB";
    LogCapture log;
    PictureCatalogue::SavedRecords saved = Saved({mistyped, lenient});
    EXPECT_EQ(saved.ids, (std::vector<std::string>{"a", "b"}));
    // Records are counted, not values: the first has two wrong ones and counts once, and the
    // warning names both keys.
    EXPECT_EQ(saved.mistypedRecords, 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[PictureCatalogue] SavedRecords: The record of \"a\" (element 0) "
                             "holds values of the wrong type in completed, paint_order"));
}

TEST(PictureCatalogue, SavedElementsThatAreNoPictureRecordAreSetAsideWithAWarning) {
    LogCapture log;
    // Eight elements, of which the last alone has a text id that is not empty. Its null member
    // must not make it unfit.
    PictureCatalogue::SavedRecords saved = PictureCatalogue::SavedRecords::FromPictureInfos(JSONNode::Parse(
        R"([5, "cat", {"id": 7}, {"id": ""}, {"completed": true}, null, [1, null], {"id": "dog", "x": null}])"));
    EXPECT_EQ(saved.ids, (std::vector<std::string>{"dog"}));
    // Six of the seven unfit elements are kept. Element 5 is null and holds nothing, so it is not
    // among them. In element 6 the null inside the array becomes 0, so the array keeps its length.
    EXPECT_EQ(saved.setAside,
              (std::vector<SaveRecord>{
                  5, "cat", {{"id", 7}}, {{"id", ""}}, {{"completed", true}}, SaveRecord::array({1, 0})}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[PictureCatalogue] SavedRecords: Element 0 of picture_infos is no "
                             "picture record (an object with a text id); it is kept aside"));
    EXPECT_TRUE(
        log.ContainsText("Element 5 of picture_infos is no picture record (an object with a text id); it "
                         "holds nothing to keep"));
    // In an object a null member is left out altogether, so "x" is gone from the copy.
    EXPECT_EQ(PictureCatalogue::WritableCopy(saved.records.at("dog")), (SaveRecord{{"id", "dog"}}));
}

TEST(PictureCatalogue, BuildingAgainReplacesEverything) {
    PictureCatalogue catalogue;
    catalogue.Build(TwoCategories(), Saved({FlagsRecord("cat", false, false)}), {});
    // The second Build gets neither the old categories nor the old records, so anything left of
    // them would come from the first call.
    catalogue.Build({Category("birds", {{"b/owl.csv", "owl"}})}, {}, {});
    EXPECT_EQ(Ids(catalogue.PictureInfos()), (std::vector<std::string>{"owl"}));
    EXPECT_TRUE(catalogue.PlayedPictureInfos().empty());
    EXPECT_EQ(catalogue.FindPicture("cat"), nullptr);
}

} // namespace
} // namespace Tovan::Hueset
