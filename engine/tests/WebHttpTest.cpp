// The real transport against servers on the loopback interface.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/CurlTransport.hpp"
#include "engine/web/Web.hpp"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Runs an httplib server (plain or TLS) on 127.0.0.1 and a free port.
class TestServer {
public:
    // The port is bound on this thread, so it is known before the listener starts. The wait below
    // holds the constructor until the server runs, so a test can send its first request straight
    // away.
    explicit TestServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters: release ends a handler still waiting in /slow, stop() ends the accept
    // loop, and join() then waits for the listener thread. Joining before stop() would block for
    // good.
    ~TestServer() {
        release = true;
        server_->stop();
        thread_.join();
    }
    httplib::Server& operator*() { return *server_; }
    httplib::Server* operator->() { return server_.get(); }
    int port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::atomic<bool> release{false};  // lets slow handlers end
    // Atomic because handlers run on the server's threads while the test reads the count. It tells
    // a test that a /slow request has really arrived.
    std::atomic<int> slowEntered{0};

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// Accepts one connection, keeps the raw request head, answers "ok".
class RawServer {
public:
    RawServer() {
        // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
        // reads it back. The socket listens before the thread starts, so a client can connect even
        // if accept hasn't been called yet.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 1);
        thread_ = std::thread([this] {
            const int client = ::accept(fd_, nullptr, nullptr);
            // accept fails when the destructor shuts the socket down before a client has come.
            if (client < 0) return;
            char buffer[4096];
            std::string text;
            // TCP may deliver the head in pieces, so this reads up to the blank line. A result of
            // 0 or an error ends the loop with what has come so far.
            while (text.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                text.append(buffer, static_cast<std::size_t>(n));
            }
            // Stored before the answer is sent, so it is there by the time a client has its
            // response. The cut also removes the line end of the last header.
            head = text.substr(0, text.find("\r\n\r\n"));
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(client, answer.data(), answer.size(), 0);
            ::close(client);
        });
    }
    // The shutdown wakes a blocked accept so that the thread can end. The descriptor is closed
    // after the join, when the thread no longer uses it.
    ~RawServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string head;

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A self-signed certificate and its key, as PEM files in a temporary folder.
struct Certificate {
    std::filesystem::path folder, cert, key;

    explicit Certificate(const std::string& subjectAltNames) {
        // The process id keeps parallel runs apart, and the counter keeps the certificates within
        // one run apart.
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("web-tls-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        cert = folder / "cert.pem";
        key = folder / "key.pem";
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // Versions count from 0, so 2 means X.509 v3, which extensions such as the alternative
        // names need.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("web test"), -1, -1,
                                   0);
        // Issuer and subject are the same, and the certificate is signed with its own key below,
        // so it is its own root.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, subjectAltNames.c_str());
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(x, san, -1);
        X509_EXTENSION_free(san);
        // Signing comes after all fields are set, because the signature covers them.
        X509_sign(x, pkey, EVP_sha256());
        FILE* f = std::fopen(cert.c_str(), "wb");
        PEM_write_X509(f, x);
        std::fclose(f);
        f = std::fopen(key.c_str(), "wb");
        PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(x);
        EVP_PKEY_free(pkey);
    }
    ~Certificate() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// /text and /echo send back what reached the server, so a test can read from the response body
// which headers and data went out. The /slow handler keeps a reference to server, which therefore
// has to outlive its requests.
void addRoutes(TestServer& server) {
    server->Get("/text", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Answer", "42");
        res.set_content("token=" + req.get_header_value("Auth-Token") + ";type=" + req.get_header_value("Content-Type"),
                        "text/plain");
    });
    server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server->Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("status body", "text/plain");
    });
    server->Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server->Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
        ++server.slowEntered;
        // At most 300 * 10 ms = 3 s, and less once release is set, so a handler can't hold up the
        // shutdown.
        for (int i = 0; i < 300 && !server.release; ++i) std::this_thread::sleep_for(10ms);
        res.set_content("finally", "text/plain");
    });
}

// Drives web on the calling thread until done() holds, and gives up after limit of real time. The
// condition is tested after each delivery; false means that the time ran out.
bool pump(Web& web, const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        web.deliver(0.005f);
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

class WebHttp : public ::testing::Test {
protected:
    WebHttp() : server(std::make_unique<httplib::Server>()) { addRoutes(server); }

    // EXPECT is used because ASSERT can't leave a function that returns a value. After a timeout
    // the unfinished operation is returned, and the caller's checks run on it.
    std::shared_ptr<WebOperation> run(WebRequest request) {
        auto op = web.send(std::move(request));
        EXPECT_TRUE(pump(web, [&] { return op->isDone(); })) << op->url();
        return op;
    }
    std::string url(const std::string& path) const { return server.url("http", path); }

    // Declared before web and so destroyed after it: the client is gone before the server is
    // stopped.
    TestServer server;
    Web web;  // the real transport
};

TEST_F(WebHttp, AGetSendsItsHeadersAndReadsTheAnswer) {
    auto op = run(WebRequest::get(url("/text"))
                      .header("Content-Type", "application/x-www-form-urlencoded")
                      .header("Auth-Token", "abc123"));
    EXPECT_EQ(op->result(), WebResult::Success);
    EXPECT_EQ(op->responseCode(), 200);
    EXPECT_EQ(op->text(), "token=abc123;type=application/x-www-form-urlencoded");
    EXPECT_EQ(op->responseHeader("x-answer"), "42");
    EXPECT_EQ(op->progress(), 1.0f);
}

TEST_F(WebHttp, HeadersGoOutInTheOrderGiven) {
    // A raw server shows the bytes as sent, while httplib keeps headers in a sorted map. X-Zulu is
    // given before X-Alpha so that sorting by name would show.
    RawServer raw;
    auto op = run(WebRequest::get("http://127.0.0.1:" + std::to_string(raw.port()) + "/order")
                      .header("X-Zulu", "1")
                      .header("X-Alpha", "2")
                      .header("X-Empty", ""));
    EXPECT_EQ(op->text(), "ok");
    const auto zulu = raw.head.find("X-Zulu: 1\r\n");
    const auto alpha = raw.head.find("X-Alpha: 2\r\n");
    ASSERT_NE(zulu, std::string::npos) << raw.head;
    ASSERT_NE(alpha, std::string::npos) << raw.head;
    EXPECT_LT(zulu, alpha);
    // A header with an empty value must still go out; libcurl leaves out a plain "Name:" line from
    // its list. The search omits the line end, which is cut off if this header comes last.
    EXPECT_NE(raw.head.find("X-Empty:"), std::string::npos) << raw.head;
}

TEST_F(WebHttp, PostsSendFormsAndBytes) {
    auto form =
        run(WebRequest::post(url("/echo"), std::vector<WebFormField>{{"adv_id", "a b"}, {"android_device_id", "x&y"}}));
    // A space becomes + and & becomes %26; a bare & would split the value into a second field.
    EXPECT_EQ(form->text(), "application/x-www-form-urlencoded|adv_id=a+b&android_device_id=x%26y");
    auto bytes = run(WebRequest::post(url("/echo"), WebBytes{{'{', '}'}, "application/json"}));
    EXPECT_EQ(bytes->text(), "application/json|{}");
    auto empty = run(WebRequest::post(url("/echo"), std::vector<WebFormField>{}));
    EXPECT_EQ(empty->result(), WebResult::Success);
    EXPECT_EQ(empty->text(), "application/x-www-form-urlencoded|");
}

TEST_F(WebHttp, StatusCodesFromFourHundredAreProtocolErrors) {
    struct Case {
        int status;
        WebResult result;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{201, WebResult::Success, ""},
                                           {404, WebResult::ProtocolError, "HTTP/1.1 404 Not Found"},
                                           {500, WebResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"}}) {
        auto op = run(WebRequest::get(url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(op->result(), c.result) << c.status;
        EXPECT_EQ(op->responseCode(), c.status);
        EXPECT_EQ(op->error(), c.error);
        EXPECT_EQ(op->text(), "status body") << "the body of an error status is kept";
    }
}

TEST_F(WebHttp, RedirectsAreFollowed) {
    auto op = run(WebRequest::get(url("/moved")).header("Auth-Token", "t"));
    EXPECT_EQ(op->responseCode(), 200);
    EXPECT_EQ(op->text(), "token=t;type=");
}

// A second server on another port: another host for the request's credentials.
TEST_F(WebHttp, ARedirectToAnotherHostTakesNoneOfTheRequestsCredentials) {
    TestServer other(std::make_unique<httplib::Server>());
    addRoutes(other);
    const std::string target = other.url("http", "/text");
    server->Get("/elsewhere", [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    auto op = run(WebRequest::get(url("/elsewhere"))
                      .header("Auth-Token", "abc123")
                      .header("Content-Type", "application/x-www-form-urlencoded"));
    EXPECT_EQ(op->responseCode(), 200);
    // Auth-Token is dropped because the port differs, though the address is the same. Content-Type
    // isn't a credential and goes along.
    EXPECT_EQ(op->text(), "token=;type=application/x-www-form-urlencoded");

    // The same host keeps them, also after a hop elsewhere and back is not made.
    auto same = run(WebRequest::get(url("/moved")).header("Auth-Token", "abc123"));
    EXPECT_EQ(same->text(), "token=abc123;type=");
}

TEST_F(WebHttp, RedirectsOfAPostFollowTheirStatus) {
    // 303 turns the POST into a GET without a body, so /method answers "GET " with nothing after
    // it. 307 repeats the method and the body, so /echo receives the form again.
    server->Post("/see-other",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/method", 303); });
    server->Post("/temporary", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", 307); });
    server->Get("/method", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("GET " + req.body, "text/plain");
    });
    auto seeOther = run(WebRequest::post(url("/see-other"), std::vector<WebFormField>{{"a", "1"}}));
    EXPECT_EQ(seeOther->text(), "GET ");
    auto temporary = run(WebRequest::post(url("/temporary"), std::vector<WebFormField>{{"a", "1"}}));
    EXPECT_EQ(temporary->text(), "application/x-www-form-urlencoded|a=1");
}

TEST_F(WebHttp, AnEndlessRedirectStopsAtTheLimit) {
    server->Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    CurlTransportOptions options;
    options.maxRedirects = 5;
    // The limit belongs to the transport, so this test needs a Web of its own and pumps it
    // directly, as run() uses the fixture's.
    Web limited(std::make_unique<CurlTransport>(options));
    auto op = limited.send(WebRequest::get(url("/loop")));
    ASSERT_TRUE(pump(limited, [&] { return op->isDone(); }));
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kTooManyRedirects);
}

// `size` zero bytes, gzip-compressed a chunk at a time, so the whole is never in memory.
std::string gzippedZeros(std::size_t size) {
    z_stream z{};
    // 15 is the largest window, and adding 16 selects the gzip wrapper instead of the zlib one, to
    // fit the Content-Encoding the route sends.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string chunk(1u << 20, '\0');
    std::string out;
    char buffer[1u << 16];
    // 96 MiB takes 96 rounds over the same 1 MiB chunk. The round that brings left to 0 passes
    // Z_FINISH, which completes the stream and writes its trailer; a size of 0 does so in its
    // first round.
    for (std::size_t left = size;;) {
        const std::size_t take = std::min(left, chunk.size());
        left -= take;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        z.avail_in = static_cast<uInt>(take);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer means that deflate may hold more output, so it is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
        if (left == 0) break;
    }
    deflateEnd(&z);
    return out;
}

long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in kilobytes, and it is the peak of the whole process, so it never goes
    // down.
    return usage.ru_maxrss;
}

TEST_F(WebHttp, TheBodyLimitCountsDecompressedBytesAndStopsTheTransfer) {
    server->Get("/bytes/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
    });
    // The limit is inclusive: 1000 bytes pass and 1001 fail.
    auto exact = run(WebRequest::get(url("/bytes/1000")).limit(1000));
    EXPECT_EQ(exact->result(), WebResult::Success);
    EXPECT_EQ(exact->bytes().size(), 1000u);
    auto over = run(WebRequest::get(url("/bytes/1001")).limit(1000));
    EXPECT_EQ(over->result(), WebResult::DataProcessingError);
    EXPECT_EQ(over->error(), bodyTooLargeError(1000));

    // 96 MiB of zeros in about 100 KB: it must stop near the limit, not inflate whole.
    const std::string bomb = gzippedZeros(96u << 20);
    // Under 200 KiB, the compressed bytes alone stay far below the 1 MiB limit used here, so the
    // failure has to come from the decompressed size.
    ASSERT_LT(bomb.size(), 200u << 10);
    server->Get("/bomb", [&bomb](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomb, "application/octet-stream");
    });
    // Read after the compressed data is built, so that the memory used for building it isn't part
    // of the difference.
    const long before = peakKilobytes();
    auto inflated = run(WebRequest::get(url("/bomb")).limit(1u << 20));
    EXPECT_EQ(inflated->result(), WebResult::DataProcessingError);
    EXPECT_EQ(inflated->error(), bodyTooLargeError(1u << 20));
    // 48 MiB is half of the inflated size and far above the 1 MiB limit, which leaves room for
    // buffers on both sides of the connection.
    EXPECT_LT(peakKilobytes() - before, 48 * 1024) << "the answer was inflated far past its limit";
}

TEST_F(WebHttp, ASlowServerTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    auto op = run(WebRequest::get(url("/slow")).timeout(0.3));
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kTimeout);
    // Left alone, /slow answers after about 3 s, so ending within 2.5 s shows that the client gave
    // up instead of waiting for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST_F(WebHttp, DroppingTheOperationAbortsTheTransfer) {
    auto& transport = static_cast<CurlTransport&>(web.transport());
    auto op = web.send(WebRequest::get(url("/slow")));
    bool called = false;
    op->setOnComplete([&](WebOperation&) { called = true; });
    // Waits until the handler runs; dropping the operation earlier could cancel a request that was
    // never sent.
    ASSERT_TRUE(pump(web, [&] { return server.slowEntered.load() == 1; }));
    EXPECT_EQ(transport.active(), 1u);
    // Letting go of the test's shared_ptr is the signal to cancel. The transfer ends while web is
    // pumped, not necessarily within this line.
    op.reset();
    EXPECT_TRUE(pump(web, [&] { return transport.active() == 0; }));
    // Now the server may answer. The condition that stays false makes pump run its full 100 ms,
    // which gives a late callback time to show.
    server.release = true;
    pump(
        web, [] { return false; }, 100ms);
    EXPECT_FALSE(called);
}

TEST_F(WebHttp, AClosedPortIsAConnectionError) {
    int port = 0;
    {
        // Binding a real port and giving it back yields a number that was free a moment ago; a
        // fixed number could be in use.
        TestServer closed(std::make_unique<httplib::Server>());
        port = closed.port();
    }
    auto op = run(WebRequest::get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kCannotConnect);
    EXPECT_EQ(op->responseCode(), 0);
}

class WebHttps : public ::testing::Test {
protected:
    static std::unique_ptr<httplib::Server> tlsServer(const Certificate& c) {
        return std::make_unique<httplib::SSLServer>(c.cert.c_str(), c.key.c_str());
    }
    static std::shared_ptr<WebOperation> fetch(Web& web, const std::string& address) {
        auto op = web.send(WebRequest::get(address));
        EXPECT_TRUE(pump(web, [&] { return op->isDone(); }));
        return op;
    }
};

TEST_F(WebHttps, AnUntrustedCertificateIsRefused) {
    Certificate certificate("IP:127.0.0.1,DNS:localhost");
    TestServer server(tlsServer(certificate));
    addRoutes(server);
    Web web;
    auto op = fetch(web, server.url("https", "/text"));
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    // rfind with position 0 tests for a prefix, so detail may follow the fixed text.
    EXPECT_EQ(op->error().rfind(webErrors::kTls, 0), 0u) << op->error();
}

TEST_F(WebHttps, ATrustedCertificateForTheHostIsAccepted) {
    Certificate certificate("IP:127.0.0.1,DNS:localhost");
    TestServer server(tlsServer(certificate));
    addRoutes(server);
    CurlTransportOptions options;
    // A self-signed certificate is its own root, so naming it as the CA file is enough to trust
    // it. The address in the URL must also be among its alternative names.
    options.caFile = certificate.cert.string();
    Web web(std::make_unique<CurlTransport>(options));
    auto op = fetch(web, server.url("https", "/text"));
    EXPECT_EQ(op->result(), WebResult::Success) << op->error();
    EXPECT_EQ(op->text(), "token=;type=");
}

TEST_F(WebHttps, ATrustedCertificateForAnotherHostIsRefused) {
    Certificate certificate("DNS:other.test");
    TestServer server(tlsServer(certificate));
    addRoutes(server);
    CurlTransportOptions options;
    options.caFile = certificate.cert.string();
    Web web(std::make_unique<CurlTransport>(options));
    auto op = fetch(web, server.url("https", "/text"));
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error().rfind(webErrors::kTls, 0), 0u) << op->error();
}

TEST_F(WebHttps, ARedirectFromHttpsToHttpIsNotFollowed) {
    Certificate certificate("IP:127.0.0.1");
    TestServer plain(std::make_unique<httplib::Server>());
    addRoutes(plain);
    TestServer server(tlsServer(certificate));
    const std::string target = plain.url("http", "/text");
    server->Get("/downgrade", [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    CurlTransportOptions options;
    // Trusted so that the first request gets through and the error comes from the redirect itself.
    // The plain server does answer /text, so following the redirect would end in Success.
    options.caFile = certificate.cert.string();
    Web web(std::make_unique<CurlTransport>(options));
    auto op = fetch(web, server.url("https", "/downgrade").c_str());
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error().rfind(webErrors::kUnsupportedProtocol, 0), 0u) << op->error();
}

}  // namespace
