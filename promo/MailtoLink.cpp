// Building mail links with their parts percent-encoded.
#include "promo/MailtoLink.h"

namespace Tovan::Hueset {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Line breaks written as "\n", "\r" or "\r\n" all become the CR LF that mail bodies use.
std::string WithCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

std::string MailtoLink::PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (char raw : text) {
        auto c = static_cast<unsigned char>(raw);
        if (IsUnreserved(c) || keep.find(raw) != std::string_view::npos) {
            result += raw;
        } else {
            result += '%';
            result += kHex[c >> 4];
            result += kHex[c & 0x0F];
        }
    }
    return result;
}

std::string MailtoLink::Build(std::string_view address, std::string_view subject, std::string_view body) {
    // The '@' stays readable; anything else that could end the address ('?', '#', '%') is encoded.
    std::string link = "mailto:" + PercentEncode(address, "@");
    char separator = '?';
    if (!subject.empty()) {
        link += separator;
        link += "subject=" + PercentEncode(subject);
        separator = '&';
    }
    if (!body.empty()) {
        link += separator;
        link += "body=" + PercentEncode(WithCrLf(body));
    }
    return link;
}

} // namespace Tovan::Hueset
