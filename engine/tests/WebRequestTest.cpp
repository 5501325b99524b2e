#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/web/WebRequest.hpp"

using namespace engine;

namespace {

TEST(WebForm, FieldsAreEncodedInOrderWithPlusForSpaces) {
    const std::vector<WebFormField> fields = {
        {"adv_id", ""}, {"android_device_id", "a b&c=d"}, {"name", "\u00dcber/100%~._-"}};
    EXPECT_EQ(formEncode(fields), "adv_id=&android_device_id=a+b%26c%3Dd&name=%C3%9Cber%2F100%25~._-");
    EXPECT_EQ(formEncode({}), "");
}

struct RequestCase {
    const char* label;
    std::string url;
    std::vector<WebHeader> headers;
    std::optional<std::string_view> refusal;
};

TEST(WebRequestCheck, BadAddressesAndHeadersAreRefusedWithoutShowingHeaderValues) {
    const std::string secret = "0123456789abcdef0123456789abcdef01234567";
    const std::vector<RequestCase> cases = {
        {"https", "https://time.example.com/getTime_1_0", {{"Auth-Token", secret}}, std::nullopt},
        {"http upper case", "HTTP://127.0.0.1:8080/x?y=1", {}, std::nullopt},
        {"empty header value", "http://h/", {{"X-Empty", ""}}, std::nullopt},
        {"empty", "", {}, webErrors::kMalformedUrl},
        {"no scheme", "time.example.com/getTime_1_0", {}, webErrors::kMalformedUrl},
        {"file scheme", "file:///etc/passwd", {}, webErrors::kUnsupportedProtocol},
        {"ftp scheme", "ftp://example.com/a", {}, webErrors::kUnsupportedProtocol},
        {"no host", "https:///path", {}, webErrors::kMalformedUrl},
        {"space in address", "https://example.com/a b", {}, webErrors::kMalformedUrl},
        {"line break in address", "https://example.com/a\r\nX: y", {}, webErrors::kMalformedUrl},
        {"line break in value",
         "https://h/",
         {{"Auth-Token", secret + "\r\nX-Injected: 1"}},
         webErrors::kInvalidHeader},
        {"colon in name", "https://h/", {{"Bad:Name", "v"}}, webErrors::kInvalidHeader},
        {"empty name", "https://h/", {{"", "v"}}, webErrors::kInvalidHeader},
        {"a header line as a name", "https://h/", {{"Auth-Token: " + secret, ""}}, webErrors::kInvalidHeader},
        {"a token as the scheme", secret + "://h/", {}, webErrors::kUnsupportedProtocol},
    };
    for (const RequestCase& c : cases) {
        WebRequest request = WebRequest::get(c.url);
        request.headers = c.headers;
        std::string problem;
        EXPECT_EQ(checkRequest(request, &problem), c.refusal) << c.label;
        EXPECT_EQ(problem.find(secret), std::string::npos) << c.label << ": " << problem;
        if (c.refusal) {
            EXPECT_FALSE(problem.empty()) << c.label;
        }
    }
}

TEST(WebRequestHeaders, ReplaceKeepsThePlaceOfTheFirstAndDropsTheRest) {
    WebRequest r = WebRequest::get("https://h/");
    r.header("A", "1").header("content-type", "x").header("B", "2").header("Content-Type", "y");
    r.header("CONTENT-TYPE", "z", true);
    ASSERT_EQ(r.headers.size(), 3u);
    EXPECT_EQ(r.headers[0].name, "A");
    EXPECT_EQ(r.headers[1].name, "content-type");
    EXPECT_EQ(r.headers[1].value, "z");
    EXPECT_EQ(r.headers[2].name, "B");
}

}  // namespace
