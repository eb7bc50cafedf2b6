// Checks a web server address given on the command line: https to any host, plain http only to
// this machine (127.0.0.0/8, [::1], localhost), so nothing leaves the machine unencrypted.
#pragma once

#include <string>

namespace Tovan {

struct ServerAddress {
    // The address without trailing slashes, ready for paths to be appended; empty when refused.
    std::string url;
    // Empty when accepted; otherwise why the address was refused.
    std::string error;

    // Refuses what a browser would also take but that could hide the real host or break an
    // appended path: user names ("http://127.0.0.1@example.com"), queries and fragments, blanks,
    // and loopback numbers in any form but the dotted one.
    static ServerAddress Check(const std::string& text);
};

} // namespace Tovan
