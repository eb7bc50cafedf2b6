// Reading loaded save files: defaults for missing values, limits on hostile texts, round trips.
#include "platform/core/JSONNode.h"

#include <gtest/gtest.h>
#include <string>

namespace Tovan {
namespace {

// Six ways of missing: an unknown key, an index one past the end, a negative index, a key asked of
// a boolean, an index asked of an object, and a node made from nothing. All of them answer with
// defaults instead of throwing, which is what lets callers chain lookups into a damaged save
// without checking each step.
TEST(JSONNode, AbsentKeysAndIndexesReadAsDefaults) {
    JSONNode root = JSONNode::Parse(R"({"list":[1,2],"flag":true})");
    for (const JSONNode& missing :
         {root["nothing"], root["list"][2], root["list"][-1], root["flag"]["deeper"], root[0], JSONNode()}) {
        EXPECT_TRUE(missing.IsAbsent());
        EXPECT_TRUE(missing.IsNull());
        EXPECT_EQ(missing.AsString(), "");
        EXPECT_EQ(missing.AsInt(), 0);
        EXPECT_FALSE(missing.AsBool());
        EXPECT_TRUE(missing.AsArray().empty());
        EXPECT_EQ(missing.Count(), 0);
    }
}

TEST(JSONNode, ReadsEachKindOfValue) {
    JSONNode root = JSONNode::Parse(R"( { "id" : "meadow_07", "coins": -12, "big": 1e12, "half": 2.75,
        "on": true, "off": false, "none": null, "rows": [[0, -1], [3]], "nested": {"a": 1} } )");
    EXPECT_EQ(root["id"].AsString(), "meadow_07");
    EXPECT_EQ(root["coins"].AsInt(), -12);
    EXPECT_EQ(root["coins"].AsString(), "-12");
    // 1e12 does not fit in an int, so AsInt stops at the largest int rather than wrapping around;
    // AsLong has room for the whole value.
    EXPECT_EQ(root["big"].AsInt(), 2147483647);
    EXPECT_EQ(root["big"].AsLong(), 1000000000000);
    // The fraction is cut off, not rounded: 2.75 would round to 3.
    EXPECT_EQ(root["half"].AsInt(), 2);
    EXPECT_DOUBLE_EQ(root["half"].AsDouble(), 2.75);
    EXPECT_TRUE(root["on"].AsBool());
    EXPECT_FALSE(root["off"].AsBool());
    // A null that is written in the text is null but not absent. IsAbsent is therefore the call
    // that tells it from a key that is not there, for which both are true.
    EXPECT_TRUE(root["none"].IsNull());
    EXPECT_FALSE(root["none"].IsAbsent());
    ASSERT_EQ(root["rows"].Count(), 2);
    EXPECT_EQ(root["rows"][0][1].AsInt(), -1);
    EXPECT_EQ(root["rows"][1].AsArray().size(), 1u);
    EXPECT_EQ(root["nested"]["a"].AsInt(), 1);
    // Count on an object gives its own keys only: the key holding null is among the nine, the "a"
    // inside "nested" is not.
    EXPECT_EQ(root.Count(), 9);
}

// A string is converted by what it holds: blanks around the number and the case of "TRUE" do not
// matter, and "1.5e1" goes through its exponent to 15. A word that is no number gives 0 and false,
// without an exception.
TEST(JSONNode, TextsHoldingValuesConvertLikeTheirContent) {
    JSONNode root = JSONNode::Parse(R"({"n":" 42 ","t":"TRUE","x":"forty","f":"1.5e1"})");
    EXPECT_EQ(root["n"].AsInt(), 42);
    EXPECT_TRUE(root["t"].AsBool());
    EXPECT_EQ(root["x"].AsInt(), 0);
    EXPECT_FALSE(root["x"].AsBool());
    EXPECT_EQ(root["f"].AsInt(), 15);
}

// The keys are out of alphabetical order on purpose: a container that sorts them would give
// "a2b3c1".
TEST(JSONNode, EntriesKeepTheOrderOfTheText) {
    JSONNode root = JSONNode::Parse(R"({"c":1,"a":2,"b":3})");
    std::string keys;
    for (const auto& [key, child] : root.Entries()) {
        keys += key + std::to_string(child.AsInt());
    }
    EXPECT_EQ(keys, "c1a2b3");
}

// The root is destroyed at the end of the inner block, so a child has to keep the data it reads
// alive by itself.
TEST(JSONNode, ChildOutlivesTheNodeItCameFrom) {
    JSONNode child;
    {
        JSONNode root = JSONNode::Parse(R"({"inner":{"v":"kept"}})");
        child = root["inner"];
    }
    EXPECT_EQ(child["v"].AsString(), "kept");
}

TEST(JSONNode, RecordWrittenCompactReadsBackTheSame) {
    SaveRecord record;
    record["z_first"] = true;
    record["list"] = SaveRecord::array({1, -2, 3});
    record["empty_list"] = SaveRecord::array();
    record["text"] = "quote \" and back\\slash";
    record["nested"] = SaveRecord::object();
    record["nested"]["n"] = 7;
    std::string text = record.dump();
    // The search starts at the "nested" key because the value of "text" before it holds spaces of
    // its own; after it, a space could only come from formatting.
    EXPECT_EQ(text.find(' ', text.find("\"nested\"")), std::string::npos);
    // rfind from position 0 can match only at the start, which makes this a prefix test. It also
    // pins the order of the keys to the order of assignment.
    EXPECT_EQ(text.rfind("{\"z_first\":true,\"list\":[1,-2,3],\"empty_list\":[]", 0), 0u);

    JSONNode read = JSONNode::Parse(text);
    EXPECT_TRUE(read["z_first"].AsBool());
    EXPECT_EQ(read["list"][1].AsInt(), -2);
    EXPECT_EQ(read["empty_list"].Count(), 0);
    EXPECT_TRUE(read["empty_list"].IsArray());
    EXPECT_EQ(read["text"].AsString(), "quote \" and back\\slash");
    EXPECT_EQ(read["nested"]["n"].AsInt(), 7);
    // A record that was never assigned is null, so an empty object has to be asked for with
    // object().
    EXPECT_EQ(SaveRecord().dump(), "null");
    EXPECT_EQ(SaveRecord::object().dump(), "{}");
}

TEST(JSONNode, NodeOverRecordInMemoryReadsLikeAParsedOne) {
    SaveRecord record;
    record["has_progress"] = false;
    JSONNode node(record);
    EXPECT_FALSE(node["has_progress"].AsBool());
    EXPECT_TRUE(node["progress"].AsArray().empty());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The message is a piece looked for inside the error's text, not the whole of it.
struct BadText {
    const char* name;
    std::string text;
    const char* message;
};

class JSONNodeRefuses : public testing::TestWithParam<BadText> {};

TEST_P(JSONNodeRefuses, WithAClearMessage) {
    try {
        JSONNode::Parse(GetParam().text);
        FAIL() << "parsed " << GetParam().text;
    } catch (const JSONParseError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// 65 open brackets are one level more than the deepest text accepted in the test below. The last
// three cases check only the common prefix of the message.
INSTANTIATE_TEST_SUITE_P(
    Texts, JSONNodeRefuses,
    testing::Values(
        BadText{"ExtraClosing", R"({"a":1}})", "JSON Parse: Too many closing brackets"},
        BadText{"UnclosedQuote", R"({"a":"open)", "JSON Parse: Quotation marks seems to be messed up."},
        BadText{"TooDeep", std::string(65, '[') + std::string(65, ']'), "JSON Parse: Nesting deeper"},
        BadText{"Empty", "", "JSON Parse: "}, BadText{"Garbage", "{\"a\":tru}", "JSON Parse: "},
        BadText{"Truncated", R"({"a":[1,2)", "JSON Parse: "}),
    [](const testing::TestParamInfo<BadText>& info) { return info.param.name; });

// 64 levels still parse, and the outermost array holds one child. In the second text the closing
// brackets come first, so counting them would report too many closings; the escaped quote must not
// end the string either, or the bracket after it would be counted.
TEST(JSONNode, DepthLimitCountsOnlyBracketsOutsideTexts) {
    std::string deepest = std::string(64, '[') + std::string(64, ']');
    EXPECT_EQ(JSONNode::Parse(deepest).Count(), 1);
    JSONNode bracketsInText = JSONNode::Parse(R"({"t":"]]]}}}[[[{{{\"]"})");
    EXPECT_EQ(bracketsInText["t"].AsString(), "]]]}}}[[[{{{\"]");
}

// The second argument is the largest length allowed, itself included: the text has 7 characters,
// so a limit of 6 throws and 7 parses.
TEST(JSONNode, RefusesTextsOverTheSizeLimit) {
    std::string text = "[1,2,3]";
    EXPECT_THROW(JSONNode::Parse(text, text.size() - 1), JSONParseError);
    EXPECT_EQ(JSONNode::Parse(text, text.size()).Count(), 3);
}

} // namespace
} // namespace Tovan
