// --ads-server: https to any host and http to this machine only are taken (without trailing
// slashes); everything else, including addresses that only look local, is refused.
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/ServerAddress.h"

#include <gtest/gtest.h>

using namespace Tovan;

TEST(AdsServerOption, TakesHttpsAnywhereAndHttpOnlyOnThisMachine) {
    struct Case {
        const char* given;
        const char* taken;
    };
    const Case cases[] = {
        {"https://ads.example.com", "https://ads.example.com"},
        {"https://ads.example.com/", "https://ads.example.com"},
        {"HTTPS://Ads.Example.com:8443/base//", "HTTPS://Ads.Example.com:8443/base"},
        {"https://203.0.113.9", "https://203.0.113.9"},
        {"https://[2001:db8::1]:443", "https://[2001:db8::1]:443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.255.3.4/", "http://127.255.3.4"},
        {"http://localhost:1234/base/", "http://localhost:1234/base"},
        {"http://LocalHost", "http://LocalHost"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://[0:0:0:0:0:0:0:1]", "http://[0:0:0:0:0:0:0:1]"},
    };
    for (const Case& c : cases) {
        CommandLineResult parsed = CommandLine::Parse({"--headless", "--ads-server", c.given});
        EXPECT_EQ(parsed.error, "") << c.given;
        EXPECT_EQ(parsed.options.adsServer, c.taken) << c.given;
    }
    EXPECT_EQ(CommandLine::Parse({"--headless"}).options.adsServer, "");
}

TEST(AdsServerOption, RefusesRemotePlainHttpAndAnythingElseWithAReason) {
    struct Case {
        const char* given;
        const char* reason;
    };
    const Case cases[] = {
        {"http://ads.example.com", "use https:// for ads.example.com"},
        {"http://10.0.0.1:8080", "http:// only for this machine"},
        {"http://128.0.0.1", "http:// only for this machine"},
        {"http://127.0.0.1.example.com", "http:// only for this machine"},
        {"http://localhost.example.com", "http:// only for this machine"},
        {"http://[::2]", "http:// only for this machine"},
        {"http://[::ffff:10.0.0.1]", "http:// only for this machine"},
        {"http://127.1", "http:// only for this machine"},
        {"http://0x7f000001", "http:// only for this machine"},
        {"http://127.0.0.1@ads.example.com", "without a user name"},
        {"https://user:secret@ads.example.com", "without a user name"},
        {"https://ads.example.com/?debug=1", "without a query or fragment"},
        {"https://ads.example.com/#top", "without a query or fragment"},
        {"https://ads example.com", "without blanks"},
        {"http://127.0.0.1:0", "no valid port"},
        {"http://127.0.0.1:65536", "no valid port"},
        {"http://127.0.0.1:80x", "no valid port"},
        {"http://127.0.0.1:", "no valid port"},
        {"http://[::1", "unclosed ["},
        {"http://[nonsense]", "no valid IPv6 address"},
        {"https://", "no host"},
        {"https://:443/", "no host"},
        {"https:///base", "no host"},
        {"https://ads.exa%6dple.com", "no valid host name"},
        {"ftp://127.0.0.1", "takes an https:// address"},
        {"127.0.0.1:8080", "takes an https:// address"},
        {"ads.example.com", "takes an https:// address"},
        {"", "takes an https:// address"},
    };
    for (const Case& c : cases) {
        CommandLineResult parsed = CommandLine::Parse({"--headless", "--ads-server", c.given});
        EXPECT_EQ(parsed.error.rfind("--ads-server ", 0), 0u) << c.given << ": " << parsed.error;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.given << ": " << parsed.error;
        EXPECT_EQ(parsed.options.adsServer, "") << c.given;
        EXPECT_EQ(ServerAddress::Check(c.given).url, "") << c.given;
    }
    EXPECT_EQ(CommandLine::Parse({"--ads-server"}).error, "--ads-server needs a value");
    EXPECT_NE(CommandLine::Usage().find("--ads-server URL"), std::string::npos);
}
