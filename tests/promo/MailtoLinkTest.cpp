// Mail links as mail programs read them: each part percent-encoded as UTF-8, spaces as %20, line
// breaks as CR LF, and nothing in a subject or body able to end its field or the link early.
#include "promo/MailtoLink.h"

#include <gtest/gtest.h>

namespace Tovan::Hueset {
namespace {

TEST(MailtoLinkTest, EachPartIsEncodedSoThatNothingEndsItEarly) {
    struct Case {
        const char* what;
        const char* address;
        const char* subject;
        const char* body;
        const char* link;
    };
    const Case cases[] = {
        {"plain words", "team@example.org", "Hueset feedback", "Hi",
         "mailto:team@example.org?subject=Hueset%20feedback&body=Hi"},
        {"field and link delimiters", "team@example.org", "a&b=c?d#e", "100% + more",
         "mailto:team@example.org?subject=a%26b%3Dc%3Fd%23e&body=100%25%20%2B%20more"},
        {"line breaks of every kind become CR LF", "team@example.org", "", "one\ntwo\r\nthree\rfour",
         "mailto:team@example.org?body=one%0D%0Atwo%0D%0Athree%0D%0Afour"},
        {"UTF-8 bytes", "team@example.org", "Couleur \xC3\xA9t\xC3\xA9", "",
         "mailto:team@example.org?subject=Couleur%20%C3%A9t%C3%A9"},
        {"unreserved characters stay", "a.b-c_d~e@example.org", "x-y.z_~", "",
         "mailto:a.b-c_d~e@example.org?subject=x-y.z_~"},
        {"an address that could start the query is encoded", "odd?name@example.org", "", "",
         "mailto:odd%3Fname@example.org"},
        {"a plus in the address", "team+hueset@example.org", "", "", "mailto:team%2Bhueset@example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MailtoLink::Build(c.address, c.subject, c.body), c.link);
    }
}

} // namespace
} // namespace Tovan::Hueset
