// The token rewrite behind save files: standard JSON is left alone without a copy, and everything
// around a rewritten token is kept byte for byte.
#include "persistence/LenientJSON.h"

#include <gtest/gtest.h>

namespace Tovan {
namespace {

TEST(LenientJSON, StandardTextNeedsNoRewrite) {
    for (const char* text : {"", "{}", R"({"a":[1,-2.5e3,true,false,null,"TRUE x"]})",
                             "{ \"a\" :\n\t[ 1 , 2 ]\r\n}", R"("\"quoted\" FALSE")"}) {
        EXPECT_FALSE(LenientJSON::Normalize(text)) << text;
    }
}

TEST(LenientJSON, RewritesOnlyTheTokensAndKeepsEverythingAroundThem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"a" : [ TRUE , "x y" ,  hello world ] })", R"({"a" : [ true , "x y" ,  "helloworld" ] })"},
        {"{key:\n  False,\"n\": +1.}", "{\"key\":\n  false,\"n\": 1}"},
        {R"([00012, -.5, 1e400, "\"", back\slash])", R"([12, -0.5, "1e400", "\"", "back\\slash"])"},
        {"word", R"("word")"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> rewritten = LenientJSON::Normalize(c.text);
        ASSERT_TRUE(rewritten) << c.text;
        EXPECT_EQ(*rewritten, c.expected) << c.text;
    }
}

} // namespace
} // namespace Tovan
