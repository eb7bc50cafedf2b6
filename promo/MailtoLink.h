// A mail link (mailto:) that any mail program reads the same way: the address, subject and body
// percent-encoded as UTF-8, line breaks in the body as CR LF, spaces as %20 (never '+', which mail
// programs keep as a plus sign).
#pragma once

#include <string>
#include <string_view>

namespace Tovan::Hueset {

class MailtoLink {
public:
    // "mailto:ADDRESS?subject=...&body=..."; an empty subject or body is left out.
    static std::string Build(std::string_view address, std::string_view subject, std::string_view body);
    // Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') and those in `keep`
    // as %XX with upper-case hex digits.
    static std::string PercentEncode(std::string_view text, std::string_view keep = {});
};

} // namespace Tovan::Hueset
