// The check of command-line server addresses: scheme, host and port read by hand, loopback hosts
// recognised from their literal forms only.
#include "platform/runtime/ServerAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <charconv>
#include <netinet/in.h>
#include <string_view>

namespace Tovan {

namespace {

// Checks a server address and gives back either the address without trailing slashes or the reason
// it was refused. Check works inward, from scheme and forbidden characters to the host and port,
// and returns at the first thing it refuses. An https address may name any well-formed host, while
// plain http must name a loopback one. Hosts are judged by their text alone; no name is looked up.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts are needed because tolower is undefined for negative values, which a
               // plain char can hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsLoopbackHost(std::string_view host, bool bracketed) {
    // inet_pton needs a terminated string, which a string_view does not promise.
    std::string literal(host);
    if (bracketed) {
        in6_addr address{};
        // The parsed address is compared, not its spelling, so 0:0:0:0:0:0:0:1 counts as ::1.
        return inet_pton(AF_INET6, literal.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    if (inet_pton(AF_INET, literal.c_str(), &address) == 1) {
        return (ntohl(address.s_addr) >> 24) == 127;
    }
    // The length test turns the prefix match into a whole match, so "localhost.example" is
    // refused.
    return StartsWithNoCase(host, "localhost") && host.size() == 9;
}

bool IsPort(std::string_view text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // Empty text fails to parse, "80a" stops short of the end, and 70000 parses but is out of
    // range.
    return error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

bool IsHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

} // namespace

ServerAddress ServerAddress::Check(const std::string& text) {
    ServerAddress result;
    auto refuse = [&](const std::string& why) {
        result.error = why;
        return result;
    };
    const std::string usage = "an https:// address, or http:// on this machine (127.0.0.1, [::1], localhost)";
    bool secure = StartsWithNoCase(text, "https://");
    if (!secure && !StartsWithNoCase(text, "http://")) {
        return refuse("takes " + usage + ", not \"" + text + "\"");
    }
    if (std::any_of(text.begin(), text.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
        })) {
        return refuse("takes an address without blanks or control characters");
    }
    std::string_view rest = std::string_view(text).substr(secure ? 8 : 7);
    if (rest.find_first_of("?#") != std::string_view::npos) {
        return refuse("takes an address without a query or fragment, not \"" + text + "\"");
    }
    std::string_view authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string_view::npos) {
        return refuse("takes an address without a user name, not \"" + text + "\"");
    }

    std::string_view host;
    std::string_view afterHost;
    bool bracketed = !authority.empty() && authority.front() == '[';
    if (bracketed) {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return refuse("has an unclosed [ in \"" + text + "\"");
        }
        // For "[::1]:8080" the bracket closes at index 4, so host is "::1" and afterHost is
        // ":8080".
        host = authority.substr(1, close - 1);
        afterHost = authority.substr(close + 1);
        in6_addr address{};
        if (inet_pton(AF_INET6, std::string(host).c_str(), &address) != 1) {
            return refuse("has no valid IPv6 address in \"" + text + "\"");
        }
    } else {
        std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        afterHost = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
        if (!std::all_of(host.begin(), host.end(), IsHostCharacter)) {
            return refuse("has no valid host name in \"" + text + "\"");
        }
    }
    // Also catches an IPv6 address without brackets, such as "::1", whose first colon leaves
    // nothing before it.
    if (host.empty()) {
        return refuse("has no host in \"" + text + "\"");
    }
    // No port at all is accepted, but a lone colon is not, nor is other text after a closing
    // bracket.
    if (!afterHost.empty() && (afterHost.front() != ':' || !IsPort(afterHost.substr(1)))) {
        return refuse("has no valid port (1 to 65535) in \"" + text + "\"");
    }
    if (!secure && !IsLoopbackHost(host, bracketed)) {
        return refuse(
            "takes http:// only for this machine (127.0.0.0/8, [::1], localhost); use https:// for " +
            std::string(host));
    }
    result.url = text;
    while (result.url.back() == '/') {
        result.url.pop_back();
    }
    return result;
}

} // namespace Tovan
