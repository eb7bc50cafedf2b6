// --save-interval: a plain number of seconds within its range, or an error naming the option.
#include "platform/runtime/CommandLine.h"

#include <gtest/gtest.h>

using namespace Tovan;

TEST(SaveIntervalOption, TakesSecondsWithinItsRangeAndRefusesTheRest) {
    EXPECT_FLOAT_EQ(CommandLine::Parse({"--headless"}).options.saveInterval, 10.0F);
    struct Case {
        const char* given;
        float seconds;
    };
    for (const Case& c : {Case{"0.1", 0.1F}, Case{"0.25", 0.25F}, Case{"3", 3.0F}, Case{"3600", 3600.0F}}) {
        CommandLineResult result = CommandLine::Parse({"--save-interval", c.given});
        EXPECT_EQ(result.error, "") << c.given;
        EXPECT_FLOAT_EQ(result.options.saveInterval, c.seconds) << c.given;
    }
    for (const char* bad : {"0", "0.05", "3601", "-1", "1e2", "1s", "", "nan", "inf"}) {
        EXPECT_EQ(CommandLine::Parse({"--save-interval", bad}).error,
                  std::string("--save-interval takes SECONDS from 0.1 to 3600, not ") + bad)
            << bad;
    }
    EXPECT_EQ(CommandLine::Parse({"--save-interval"}).error, "--save-interval needs a value");
    EXPECT_NE(CommandLine::Usage().find("--save-interval SECONDS"), std::string::npos);
}
