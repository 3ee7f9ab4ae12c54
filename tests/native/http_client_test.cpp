/*
 * Tests the parsing of HTTP addresses and the asynchronous GET request against a server in the
 * fixture. A request test sets a route, starts a request and polls until the callback has stored
 * its result, since an answer must not come from inside the call that starts it. The request
 * handle is kept in the fixture while polling. Malformed or oversized replies have to arrive as
 * error values through that same callback.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "native/http_client.h"
#include "support/http_fixture.h"

namespace {

using native::HttpError;
using native::HttpRequest;
using native::HttpResult;
using test_support::HttpFixture;
using test_support::PollUntil;

TEST(HttpUrlTest, ParsesPlainHttpAddressesOnly) {
    struct Case { const char* url; bool ok; const char* host; int port; const char* target; };
    // A missing port becomes 80 and a missing target "/", and the brackets of an IPv6 host are
    // removed. Ports have to lie in 1 to 65535 and be all digits, so 0, 70000 and 8a are refused.
    // A space or line break is refused because it would end the request line early.
    const Case cases[] = {
        {"http://127.0.0.1:8889/story/9775/1/1001", true, "127.0.0.1", 8889, "/story/9775/1/1001"},
        {"http://update.example", true, "update.example", 80, "/"},
        {"http://[::1]:81/x?a=1", true, "::1", 81, "/x?a=1"},
        {"https://h/x", false, "", 0, ""},
        {"http://:80/x", false, "", 0, ""},
        {"http://h:0/x", false, "", 0, ""},
        {"http://h:70000/x", false, "", 0, ""},
        {"http://h:8a/x", false, "", 0, ""},
        {"http://user@h/x", false, "", 0, ""},
        {"http://h/x y", false, "", 0, ""},
        {"http://h/x\r\nHost: evil", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto url = native::ParseHttpUrl(c.url);
        ASSERT_EQ(url.has_value(), c.ok);
        // Refused addresses have no parts to compare.
        if (!url) continue;
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
    }
}

class HttpRequestTest : public ::testing::Test {
protected:
    // Runs one request to its end and returns its result. If polling times out, the check on
    // PollUntil fails the test and a BadReply marked "no answer" is returned, so callers can go on
    // reading the fields.
    HttpResult Fetch(const std::string& path, native::HttpOptions options = {}) {
        std::optional<HttpResult> got;
        request = HttpRequest::Get(server.Url(path), std::move(options), [&](HttpResult r) { got = std::move(r); });
        // The callback may only run later, during the polling, so that callers never meet it while
        // Get is still on the stack.
        EXPECT_FALSE(got) << "answered from inside the call";
        EXPECT_TRUE(PollUntil([&] { return got.has_value(); }));
        return got.value_or(HttpResult{HttpError::BadReply, "no answer", 0, ""});
    }
    // Declared before the request, so the request is released first when the fixture is destroyed.
    HttpFixture server;
    std::shared_ptr<HttpRequest> request;
};

TEST_F(HttpRequestTest, BodyAndStatusArriveWithProgress) {
    server.Route("/a", {200, std::string(40000, 'z')});
    server.Route("/missing-is-404", {404, "gone"});
    std::size_t lastSeen = 0;
    native::HttpOptions options;
    options.onProgress = [&](std::size_t received, std::optional<std::size_t> total) {
        // The count is a running total, not the size of the latest piece, so it may not fall and
        // has to end at 40000.
        EXPECT_GE(received, lastSeen);
        EXPECT_EQ(total, 40000u);
        lastSeen = received;
    };
    auto r = Fetch("/a", options);
    EXPECT_EQ(r.error, HttpError::None) << r.detail;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.size(), 40000u);
    EXPECT_EQ(lastSeen, 40000u);
    auto missing = Fetch("/missing-is-404");
    // A 404 is a complete answer: its status and body are passed on to the caller.
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "gone");
}

TEST_F(HttpRequestTest, MalformedRepliesAreErrorsNotCrashes) {
    struct Case { const char* name; HttpFixture::Reply reply; std::size_t maxBody; HttpError want; };
    // In Raw mode the text is the whole reply, status line included, and the number before it is
    // 0. The chunked reply is well formed but counts as BadReply, as the client does not take that
    // encoding. Both size cases exceed the limit of 1024: one has 2000 bytes, the other sends 3000
    // without a length, so there only counting the received bytes can reveal it.
    const Case cases[] = {
        {"not http", {0, "SSH-2.0-x\r\n\r\n", HttpFixture::Mode::Raw}, 1024, HttpError::BadReply},
        {"four-digit status", {0, "HTTP/1.1 2000 OK\r\n\r\n", HttpFixture::Mode::Raw}, 1024, HttpError::BadReply},
        {"closed before head", {0, "HTTP/1.1 200 OK\r\n", HttpFixture::Mode::Raw}, 1024, HttpError::BadReply},
        {"chunked", {0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n0\r\n\r\n",
                     HttpFixture::Mode::Raw}, 1024, HttpError::BadReply},
        {"bad length", {0, "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\n", HttpFixture::Mode::Raw}, 1024,
         HttpError::BadReply},
        {"cut short", {200, "abc", HttpFixture::Mode::Truncate}, 1024, HttpError::BadReply},
        {"announced too large", {200, std::string(2000, 'x')}, 1024, HttpError::TooLarge},
        {"unannounced too large", {0, "HTTP/1.1 200 OK\r\n\r\n" + std::string(3000, 'x'), HttpFixture::Mode::Raw},
         1024, HttpError::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/x", c.reply);
        native::HttpOptions options;
        options.maxBody = c.maxBody;
        EXPECT_EQ(Fetch("/x", options).error, c.want);
    }
}

TEST_F(HttpRequestTest, BodyUntilCloseWhenNoLengthIsGiven) {
    // With no Content-Length, the close of the connection marks the end of the body, so here it is
    // not an error as it is for a reply cut short.
    server.Route("/x", {0, "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nuntil close", HttpFixture::Mode::Raw});
    auto r = Fetch("/x");
    EXPECT_EQ(r.error, HttpError::None) << r.detail;
    EXPECT_EQ(r.body, "until close");
}

TEST_F(HttpRequestTest, HostNamesAreResolved) {
    server.Route("/named", {200, "by name"});
    std::optional<HttpResult> got;
    // The address is put together here instead of going through Fetch, so that it holds a host
    // name. The assertion below has to stop the test on a timeout, because the result is
    // dereferenced after it.
    request = HttpRequest::Get(fmt::format("http://localhost:{}/named", server.Port()), {},
                               [&](HttpResult r) { got = std::move(r); });
    ASSERT_TRUE(PollUntil([&] { return got.has_value(); }));
    // "localhost" may resolve to ::1 first, where nothing listens; the IPv4 address is tried next
    EXPECT_EQ(got->error, HttpError::None) << got->detail;
    EXPECT_EQ(got->body, "by name");
}

TEST_F(HttpRequestTest, CancelledRequestNeverAnswers) {
    server.Route("/x", {200, "body"});
    bool answered = false;
    request = HttpRequest::Get(server.Url("/x"), {}, [&](HttpResult) { answered = true; });
    // Cancelled before any polling, so the answer cannot have been delivered yet. The handle is
    // still held, which means the silence comes from Cancel and not from dropping the request.
    request->Cancel();
    // Polls for 100 ms to give a wrong answer the chance to arrive; running out of time is the
    // expected outcome.
    EXPECT_FALSE(PollUntil([&] { return answered; }, std::chrono::milliseconds(100)));
}

}  // namespace
