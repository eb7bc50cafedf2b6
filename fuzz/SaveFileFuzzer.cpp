// Fuzz target: a game save from its stored text to the catalogue it restores and the save written
// back, the path every start takes: the lenient tokens, the JSON limits, the records of each
// picture (with their progress checked against the picture) and the writer.
#include "FuzzInput.h"
#include "persistence/LenientJSON.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/JSONNode.h"
#include "platform/core/SaveRecordWriter.h"

#include <cstdlib>
#include <optional>
#include <string>

using namespace Tovan;
using namespace Tovan::Hueset;

namespace {

// Two small pictures the saved records can name: one with blank cells, one without.
constexpr std::string_view kTiny = "1\ntiny\nFalse,0\nTrue,7\n4,4\n0,0,1,1\n0,0,1,1\n2,2,2,2\n-1,2,2,-1\n"
                                   "0.9,0.3,0.3\n0.2,0.4,0.9\n0.95,0.8,0.2\n";
constexpr std::string_view kPair = "1\npair\nTrue,30\nTrue,5\n2,1\n0,1\n1,0,0\n0,0,1\n";

std::vector<CategoryInfo> Categories() {
    CategoryInfo category;
    category.id = "tests";
    category.displayName = "Tests";
    category.pictureFiles.push_back({"tiny.csv", std::string(kTiny), {}});
    category.pictureFiles.push_back({"pair.csv", std::string(kPair), {}});
    category.pictureFiles.push_back({"gone.csv", {}, "The file does not exist."});
    return {category};
}

// The game's own check of a save's shape, in the same words.
bool HasSaveShape(const JSONNode& record) {
    if (!record.IsObject()) {
        return false;
    }
    JSONNode pictures = record["picture_infos"];
    JSONNode coins = record["currency_amount"];
    return (pictures.IsAbsent() || pictures.IsArray()) && (coins.IsAbsent() || coins.IsNumber());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    std::string_view stored = Fuzz::AsText(data, size);
    std::optional<JSONNode> record;
    try {
        std::optional<std::string> standard = LenientJSON::Normalize(stored);
        record = standard ? JSONNode::Parse(*standard, standard->size()) : JSONNode::Parse(stored);
    } catch (const JSONParseError&) {
        return 0;
    }
    if (!HasSaveShape(*record)) {
        return 0;
    }
    PictureCatalogue::SavedRecords saved =
        PictureCatalogue::SavedRecords::FromPictureInfos((*record)["picture_infos"]);
    (void)(*record)["currency_amount"].AsLong();
    PictureCatalogue catalogue;
    catalogue.Build(Categories(), saved, {});

    // What the next save writes must always read back as a save.
    SaveRecordWriter writer;
    writer.BeginObject();
    writer.Key("picture_infos");
    writer.BeginArray();
    for (PictureInformation* picture : catalogue.PlayedPictureInfos()) {
        picture->LoadPictureFile();
        picture->WriteSaveData(writer);
    }
    for (const SaveRecord& kept : catalogue.AbsentPictureRecords()) {
        writer.Record(kept);
    }
    for (const SaveRecord& aside : saved.setAside) {
        writer.Record(aside);
    }
    writer.EndArray();
    writer.EndObject();
    std::string written = writer.Take();
    try {
        JSONNode reread = JSONNode::Parse(written);
        if (!HasSaveShape(reread)) {
            std::abort();
        }
    } catch (const JSONParseError&) {
        std::abort();
    }
    return 0;
}
