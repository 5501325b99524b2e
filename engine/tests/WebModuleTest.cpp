#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/web/FakeWebTransport.hpp"
#include "engine/web/Web.hpp"

using namespace engine;

namespace {

class Waiter : public Behaviour {
    ENGINE_TYPE(Waiter)
    std::vector<std::string> trace;
};

ENGINE_REGISTER_TYPE(Waiter, "Tests.WebWaiter", engine::Behaviour) {}

// Keeps the operation only in the routine's frame, as game routines do.
Routine fetch(Waiter& w, std::shared_ptr<WebOperation> op) {
    w.trace.push_back("sent");
    co_await op;
    w.trace.push_back("done:" + std::string(toString(op->result())) + ":" + op->text());
}

class WebModule : public testkit::EngineTest {
protected:
    WebModule() {
        auto transport = std::make_unique<FakeWebTransport>();
        fake = transport.get();
        auto module = std::make_unique<Web>(std::move(transport));
        web = module.get();
        engine.addModule(std::move(module));
    }

    Waiter& waiter() {
        if (!waiter_) waiter_ = &object("Waiter").addComponent<Waiter>();
        return *waiter_;
    }

    FakeWebTransport* fake = nullptr;
    Web* web = nullptr;
    Waiter* waiter_ = nullptr;
};

TEST_F(WebModule, TheModuleIsFoundThroughTheCurrentEngine) { EXPECT_EQ(Web::find(), web); }

TEST_F(WebModule, AnAnswerArrivesAtTheStartOfTheNextFrameNeverInsideTheSend) {
    fake->reply("https://api.test/a", FakeWebReply::ok("hello"));
    int calls = 0;
    auto op = web->send(WebRequest::get("https://api.test/a"));
    op->setOnComplete([&](WebOperation& o) {
        ++calls;
        EXPECT_TRUE(o.isDone());
        EXPECT_EQ(o.text(), "hello");
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->result(), WebResult::InProgress);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), WebResult::Success);
    EXPECT_EQ(op->responseCode(), 200);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebModule, ARoutineWaitingOnTheOperationResumesInTheFrameOfTheAnswer) {
    fake->reply("https://api.test/a", FakeWebReply::ok("body").afterFrames(2));
    Waiter& w = waiter();
    w.startRoutine(fetch(w, web->send(WebRequest::get("https://api.test/a"))));
    EXPECT_EQ(w.trace, (std::vector<std::string>{"sent"}));
    frame();
    EXPECT_EQ(w.trace.size(), 1u);
    frame();
    EXPECT_EQ(w.trace, (std::vector<std::string>{"sent", "done:Success:body"}));
}

struct ReplyCase {
    const char* label;
    FakeWebReply reply;
    WebResult result;
    long code;
    std::string error;
    std::string body;
};

TEST_F(WebModule, EachKindOfAnswerEndsWithItsResultCodeErrorAndBody) {
    const std::vector<ReplyCase> cases = {
        {"ok", FakeWebReply::ok("{\"a\":1}"), WebResult::Success, 200, "", "{\"a\":1}"},
        {"no content", FakeWebReply::ok("", 204), WebResult::Success, 204, "", ""},
        {"redirect status", FakeWebReply::status(304), WebResult::Success, 304, "", ""},
        {"not found", FakeWebReply::status(404, "missing"), WebResult::ProtocolError, 404, "HTTP/1.1 404", "missing"},
        {"server error", FakeWebReply::status(500), WebResult::ProtocolError, 500, "HTTP/1.1 500", ""},
        {"unreachable", FakeWebReply::connectionError(), WebResult::ConnectionError, 0,
         std::string(webErrors::kCannotConnect), ""},
        {"garbled", FakeWebReply::dataProcessingError("bad gzip"), WebResult::DataProcessingError, 200, "bad gzip", ""},
    };
    for (const ReplyCase& c : cases) {
        fake->clearRules();
        fake->reply("https://api.test/x", c.reply);
        auto op = web->send(WebRequest::get("https://api.test/x"));
        frame();
        ASSERT_TRUE(op->isDone()) << c.label;
        EXPECT_EQ(op->result(), c.result) << c.label;
        EXPECT_EQ(op->responseCode(), c.code) << c.label;
        EXPECT_EQ(op->error(), c.error) << c.label;
        EXPECT_EQ(op->text(), c.body) << c.label;
    }
}

TEST_F(WebModule, UnscriptedAddressesCannotBeResolved) {
    auto op = web->send(WebRequest::get("https://nowhere.test/"));
    frame();
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kCannotResolve);
}

TEST_F(WebModule, RulesAreUsedUpInOrderAndPrefixesMatch) {
    fake->reply("https://api.test/t", FakeWebReply::status(503), 1);
    fake->reply("https://api.test/*", FakeWebReply::ok("any"));
    auto first = web->send(WebRequest::get("https://api.test/t"));
    auto second = web->send(WebRequest::get("https://api.test/t"));
    auto other = web->send(WebRequest::get("https://api.test/other?q=1"));
    frame();
    EXPECT_EQ(first->responseCode(), 503);
    EXPECT_EQ(second->text(), "any");
    EXPECT_EQ(other->text(), "any");
}

TEST_F(WebModule, DelaysInSecondsFollowTheUnscaledClockAndReportProgress) {
    fake->reply("https://api.test/slow", FakeWebReply::ok("late").afterSeconds(1.0));
    time().setScale(0.0f);  // a paused game still gets its answers
    auto op = web->send(WebRequest::get("https://api.test/slow"));
    std::vector<float> progress;
    for (int i = 0; i < 20 && !op->isDone(); ++i) {
        frame(0.25f);
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->text(), "late");
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(WebModule, TheDefaultTimeOutIsThirtySecondsAndSettable) {
    fake->reply("https://api.test/hang", FakeWebReply::never());
    EXPECT_EQ(web->defaultTimeout(), 30.0);
    auto op = web->send(WebRequest::get("https://api.test/hang"));
    EXPECT_EQ(fake->last()->timeoutSeconds, 30.0);
    frames(149, 0.2f);  // 29.8 s
    EXPECT_FALSE(op->isDone());
    frames(2, 0.2f);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kTimeout);

    web->setDefaultTimeout(2.0);
    web->send(WebRequest::get("https://api.test/hang"));
    EXPECT_EQ(fake->last()->timeoutSeconds, 2.0);
}

TEST_F(WebModule, ARequestTimeOutWinsOverTheDefaultAndZeroWaitsForEver) {
    fake->reply("https://api.test/slow", FakeWebReply::ok("late").afterSeconds(3.0));
    fake->reply("https://api.test/never", FakeWebReply::never());
    auto quick = web->send(WebRequest::get("https://api.test/slow").timeout(1.0));
    auto patient = web->send(WebRequest::get("https://api.test/slow").timeout(0.0));
    web->setDefaultTimeout(0.0);
    auto forever = web->send(WebRequest::get("https://api.test/never"));
    EXPECT_EQ(fake->last()->timeoutSeconds, 0.0);
    frames(10, 0.2f);
    EXPECT_EQ(quick->error(), webErrors::kTimeout);
    EXPECT_FALSE(patient->isDone());
    frames(6, 0.2f);
    EXPECT_EQ(patient->text(), "late");
    frames(600, 0.2f);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(WebModule, DroppingTheLastHandleCancelsTheTransferWithoutCallback) {
    fake->reply("https://api.test/a", FakeWebReply::ok("x").afterFrames(3));
    bool called = false;
    {
        auto op = web->send(WebRequest::get("https://api.test/a"));
        op->setOnComplete([&](WebOperation&) { called = true; });
        frame();
        EXPECT_EQ(web->inFlight(), 1u);
    }
    EXPECT_EQ(fake->last()->state, FakeWebTransport::State::Cancelled);
    EXPECT_EQ(web->inFlight(), 0u);
    frames(5);
    EXPECT_FALSE(called);
}

TEST_F(WebModule, StoppingTheWaitingRoutineAbandonsItsRequest) {
    fake->reply("https://api.test/a", FakeWebReply::ok("x").afterFrames(5));
    Waiter& w = waiter();
    RoutineHandle handle = w.startRoutine(fetch(w, web->send(WebRequest::get("https://api.test/a"))));
    frame();
    w.stopRoutine(handle);
    EXPECT_EQ(fake->last()->state, FakeWebTransport::State::Cancelled);
    frames(6);
    EXPECT_EQ(w.trace, (std::vector<std::string>{"sent"}));
}

TEST_F(WebModule, DeactivatingTheObjectOfTheRoutineAbandonsItsRequest) {
    fake->reply("https://api.test/a", FakeWebReply::ok("x").afterFrames(5));
    Waiter& w = waiter();
    w.startRoutine(fetch(w, web->send(WebRequest::get("https://api.test/a"))));
    w.gameObject().setActive(false);
    EXPECT_EQ(fake->last()->state, FakeWebTransport::State::Cancelled);
}

TEST_F(WebModule, AbortEndsTheRequestAtOnceWithoutCallback) {
    fake->reply("https://api.test/a", FakeWebReply::ok("x").afterFrames(3));
    bool called = false;
    auto op = web->send(WebRequest::get("https://api.test/a"));
    op->setOnComplete([&](WebOperation&) { called = true; });
    op->abort();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kAborted);
    EXPECT_EQ(fake->last()->state, FakeWebTransport::State::Cancelled);
    frames(4);
    EXPECT_FALSE(called);
    EXPECT_EQ(op->error(), webErrors::kAborted);
}

TEST_F(WebModule, ARefusedRequestFailsNextFrameAndTheLogNeverShowsHeaderValues) {
    const std::string token = "feedfacefeedfacefeedfacefeedfacefeedface";
    auto op = web->send(WebRequest::get("https://api.test/a?key=secret-query").header("Auth-Token", token + "\nX: y"));
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(fake->requests().empty());
    frame();
    EXPECT_EQ(op->result(), WebResult::ConnectionError);
    EXPECT_EQ(op->error(), webErrors::kInvalidHeader);
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    const std::string line = log.texts(LogLevel::Error).front();
    EXPECT_NE(line.find("Auth-Token"), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-query"), std::string::npos) << line;
}

TEST_F(WebModule, TheLogShowsNoCredentialsPathQueryOrHeaderLineOfARequest) {
    const std::string token = "feedfacefeedfacefeedfacefeedfacefeedface";
    struct Row {
        const char* label;
        WebRequest request;
    };
    const Row rows[] = {
        {"credentials in the address",
         WebRequest::get("https://player:" + token + "@api.test/v1/" + token + "/time?key=" + token + "#" + token)
             .header("Bad Name", "x")},
        {"a header line given as a name", WebRequest::get("https://api.test/p").header("Auth-Token: " + token, "")},
        {"a scheme that is a token", WebRequest::get(token + "://api.test/p")},
        {"a body on a GET",
         [&] {
             WebRequest r = WebRequest::get("https://u:" + token + "@api.test/" + token);
             r.body = std::vector<WebFormField>{{"a", "1"}};
             return r;
         }()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        log.clear();
        web->send(r.request);
        frame();
        const auto entries = log.entries();
        ASSERT_FALSE(entries.empty());
        for (const LogEntry& e : entries) {
            EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find("player"), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find("/v1"), std::string::npos) << e.text;
        }
    }
}

TEST_F(WebModule, AnAnswerPastTheBodyLimitOfItsKindEndsAsADataProcessingError) {
    EXPECT_EQ(web->bodyLimit(WebBodyKind::Data), 8u << 20);
    EXPECT_EQ(web->bodyLimit(WebBodyKind::Image), 32u << 20);
    EXPECT_EQ(web->bodyLimit(WebBodyKind::File), 256u << 20);
    web->setBodyLimit(WebBodyKind::Data, 10);
    web->setBodyLimit(WebBodyKind::Image, 20);
    fake->reply("https://cdn.test/15", FakeWebReply::ok(std::string(15, 'x')));
    fake->reply("https://cdn.test/10", FakeWebReply::ok(std::string(10, 'x')));

    auto data = web->send(WebRequest::get("https://cdn.test/15"));
    auto image = web->send(WebRequest::get("https://cdn.test/15").kind(WebBodyKind::Image));
    auto exact = web->send(WebRequest::get("https://cdn.test/10"));
    auto ownLimit = web->send(WebRequest::get("https://cdn.test/10").limit(9));
    EXPECT_EQ(fake->requests()[0].request.maxBodyBytes, 10u);  // the transport is told the limit
    EXPECT_EQ(fake->requests()[1].request.maxBodyBytes, 20u);
    frame();
    EXPECT_EQ(data->result(), WebResult::DataProcessingError);
    EXPECT_EQ(data->error(), "The answer is larger than the limit of 10 bytes");
    EXPECT_TRUE(data->bytes().empty());
    EXPECT_EQ(image->result(), WebResult::Success);
    EXPECT_EQ(exact->result(), WebResult::Success);
    EXPECT_EQ(ownLimit->result(), WebResult::DataProcessingError);
    EXPECT_EQ(ownLimit->error(), bodyTooLargeError(9));
}

TEST_F(WebModule, TheTransportGetsTheRequestAsSent) {
    WebRequest request = WebRequest::post("https://api.test/p", std::vector<WebFormField>{{"b", "2"}, {"a", "1"}});
    request.header("X-First", "1").header("X-Second", "2");
    web->send(request);
    ASSERT_NE(fake->last(), nullptr);
    const WebRequest& sent = fake->last()->request;
    EXPECT_EQ(sent.method, WebMethod::Post);
    ASSERT_EQ(sent.headers.size(), 2u);
    EXPECT_EQ(sent.headers[0].name, "X-First");
    const auto& form = std::get<std::vector<WebFormField>>(sent.body);
    EXPECT_EQ(form[0].name, "b");
}

class Decoded : public Object {
public:
    explicit Decoded(std::string t) : text(std::move(t)) {}
    std::string_view name() const override { return "Decoded"; }
    std::string text;
};

TEST_F(WebModule, TheDecoderHookTurnsTheAnswerIntoAnObjectOrADataProcessingError) {
    fake->reply("https://api.test/img", FakeWebReply::ok("PNG-bytes"));
    fake->reply("https://api.test/bad", FakeWebReply::ok("garbage"));
    fake->reply("https://api.test/404", FakeWebReply::status(404, "PNG-bytes"));
    WebDecoder decoder = [](std::span<const std::uint8_t> body, std::string& error) -> std::shared_ptr<Object> {
        std::string text(body.begin(), body.end());
        if (text.rfind("PNG", 0) != 0) {
            error = "not an image";
            return nullptr;
        }
        return std::make_shared<Decoded>(text);
    };
    WebRequest good = WebRequest::get("https://api.test/img");
    good.decoder = decoder;
    WebRequest bad = WebRequest::get("https://api.test/bad");
    bad.decoder = decoder;
    WebRequest missing = WebRequest::get("https://api.test/404");
    missing.decoder = decoder;
    auto a = web->send(good);
    auto b = web->send(bad);
    auto c = web->send(missing);
    frame();
    ASSERT_NE(a->decodedAs<Decoded>(), nullptr);
    EXPECT_EQ(a->decodedAs<Decoded>()->text, "PNG-bytes");
    EXPECT_EQ(b->result(), WebResult::DataProcessingError);
    EXPECT_EQ(b->error(), "not an image");
    EXPECT_EQ(b->decoded(), nullptr);
    EXPECT_EQ(c->result(), WebResult::ProtocolError);  // failures are not decoded
    EXPECT_EQ(c->decoded(), nullptr);
}

TEST_F(WebModule, AThrowingCallbackIsLoggedAndTheOtherAnswersStillArrive) {
    fake->reply("https://api.test/*", FakeWebReply::ok("ok"));
    auto first = web->send(WebRequest::get("https://api.test/1"));
    auto second = web->send(WebRequest::get("https://api.test/2"));
    bool secondCalled = false;
    first->setOnComplete([](WebOperation&) { throw Error("listener failed"); });
    second->setOnComplete([&](WebOperation&) { secondCalled = true; });
    frame();
    EXPECT_TRUE(log.has(LogLevel::Exception, "listener failed"));
    EXPECT_TRUE(secondCalled);
}

TEST_F(WebModule, ACallbackMayDropAnotherPendingAnswer) {
    fake->reply("https://api.test/*", FakeWebReply::ok("ok"));
    auto first = web->send(WebRequest::get("https://api.test/1"));
    auto second = web->send(WebRequest::get("https://api.test/2"));
    bool secondCalled = false;
    second->setOnComplete([&](WebOperation&) { secondCalled = true; });
    first->setOnComplete([&](WebOperation&) { second.reset(); });
    frame();
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(secondCalled);
}

TEST(WebModuleLifetime, OperationsOutlivingTheModuleReadAsAborted) {
    auto transport = std::make_unique<FakeWebTransport>();
    transport->reply("https://api.test/a", FakeWebReply::ok("x"));
    auto web = std::make_unique<Web>(std::move(transport));
    auto op = web->send(WebRequest::get("https://api.test/a"));
    bool called = false;
    op->setOnComplete([&](WebOperation&) { called = true; });
    web.reset();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), webErrors::kAborted);
    EXPECT_FALSE(called);
    op.reset();  // no module left to tell: nothing happens
}

}  // namespace
