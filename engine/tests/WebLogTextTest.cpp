#include <gtest/gtest.h>

#include <string>

#include "engine/web/WebLogText.hpp"

using namespace engine;

namespace {

TEST(WebLogText, AnAddressIsLoggedAsItsSchemeHostAndPortOnly) {
    struct Row {
        const char* url;
        const char* logged;
    };
    const Row rows[] = {
        {"https://time.example.com/getTime_1_0", "https://time.example.com"},
        {"HTTPS://Time.Example.com:8443/a/b?token=abc#frag", "https://Time.Example.com:8443"},
        {"https://user:s3cret@host.test/path", "https://host.test"},
        {"https://a@b:c@host.test", "https://host.test"},
        {"http://127.0.0.1:8080?key=1", "http://127.0.0.1:8080"},
        {"http://[::1]:80/x", "http://[::1]:80"},
        {"https://host.test#only-a-fragment", "https://host.test"},
        {"no address at all", "(not a URL)"},
        {"s3cret:token@host/path", "(not a URL)"},
        {"", "(not a URL)"},
    };
    for (const Row& r : rows) EXPECT_EQ(loggableUrl(r.url), r.logged) << r.url;
}

TEST(WebLogText, AddressesQuotedInAnErrorTextAreCutDown) {
    EXPECT_EQ(loggableText("Could not connect to https://user:pw@h.test/secret?k=v (refused)"),
              "Could not connect to https://h.test (refused)");
    EXPECT_EQ(loggableText("from 'http://a.test/x' to \"https://b.test:1/y?z\""),
              "from 'http://a.test' to \"https://b.test:1\"");
    EXPECT_EQ(loggableText("nothing to hide"), "nothing to hide");
    EXPECT_EQ(loggableText("://no-scheme/path"), "(address)");
}

}  // namespace
