// The rewarded cross-promotion against an offer server on the loopback
// interface, over the real web layer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/time/Time.hpp"
#include "engine/web/Device.hpp"
#include "engine/web/Web.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "services/promo/RewardedCrossPromotion.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using namespace std::chrono_literals;
using Game::BaseProfile;
using Game::PlayerInfoManager;
using Game::RewardedCrossPromotion;

namespace {

// Answers POST /Vantrel/<game>/offer_state with the next queued body (the
// last one again when the queue runs dry) and records what it was sent.
class OfferServer {
public:
    // Copied out of the request inside the handler, because the request object does not outlive
    // the call.
    struct Received {
        std::string path, contentType, body;
    };

    OfferServer() {
        // Runs on a server thread, so the whole handler holds the mutex that the test's own calls
        // to answer(), status() and received() also take.
        server_.Post(R"(/Vantrel/([^/]+)/offer_state)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            received_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
            // With A and B queued, requests one, two and three get A, B and B. If nothing was ever
            // queued, the body is empty.
            std::string body = answers_.empty() ? last_ : answers_.front();
            if (!answers_.empty()) {
                last_ = answers_.front();
                answers_.pop_front();
            }
            res.status = status_;
            res.set_content(body, "application/json");
            // Counted last, still under the lock, so a test that sees a count of n also finds n
            // entries in received(). The response itself goes out only after the handler returns.
            ++requests;
        });
        // One request per connection, so no server thread sits waiting on an idle connection when
        // the test ends.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so test runs side by side do not collide. Binding before
        // the thread starts means port_ is set before address() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~OfferServer() {
        // Stopping makes listen_after_bind() return, which lets the join finish. The join comes
        // before the members go, since the handler uses them.
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void answer(std::string body) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(body));
    }
    void status(int code) {
        std::lock_guard lock(mutex_);
        status_ = code;
    }
    // Hands out a copy taken under the lock, so the test can inspect it while the server thread
    // goes on appending.
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Atomic because answered() polls it from the test thread without taking the mutex.
    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::deque<std::string> answers_;
    std::string last_;
    int status_ = 200;
    std::vector<Received> received_;
};

class RewardedPromo : public services_test::ServicesTest {
protected:
    RewardedPromo() {
        engine.addModule(std::make_unique<Web>());  // the real transport
        Device::find()->setDeviceUniqueIdentifier("device-1");
        counters = &object("PlayerInfoManager").addComponent<PlayerInfoManager>();
    }

    // One start of the menu: the offer component with its button and banners.
    RewardedCrossPromotion& start() {
        // The fields are filled in after the component is added but before a frame runs, so a test
        // can still change them between start() and its first frame.
        GameObject& root = object("Offer");
        RewardedCrossPromotion& promo = root.addComponent<RewardedCrossPromotion>();
        promo.offerServer = server.address();
        promo.gameName = "SuperheroCity";
        promo.rewardCount = 50;
        promo.button = &root.createChild("OfferButton");
        promo.banner = &root.createChild("Banner");
        promo.congratulations = &root.createChild("Congratulations");
        // All three begin hidden, so one found active later was shown by the component's handling
        // of an answer.
        promo.button->setActive(false);
        promo.banner->setActive(false);
        promo.congratulations->setActive(false);
        return promo;
    }
    // Runs frames until the server has had `count` requests and their answers
    // have been applied (or 10 s of real time passed).
    bool answered(int count) {
        // Real time, not game time: the server answers on its own threads, however fast the frames
        // are stepped.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            frame();
            // Both conditions are needed. Before the request leaves, nothing is in flight either,
            // and the count already rises while the response is still on its way back. The count
            // covers the whole test, so the second answer is awaited with 2.
            if (server.requests >= count && Web::find()->inFlight() == 0) {
                frames(2);
                return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    int gems() const { return counters->GetInfoValue(Game::PlayerInfoType::Gems); }
    // The fallback "?" sets a missing entry apart from one stored as an empty string.
    static std::string stored() { return BaseProfile::ResolveValue<std::string>("prefsCurrentState", "?"); }

    // A member of the derived class, so it is up before the constructor body runs and stopped
    // before the engine in the base class is destroyed.
    OfferServer server;
    PlayerInfoManager* counters = nullptr;
};

TEST_F(RewardedPromo, AFreshInstallWithoutAnAdvertisingIdSendsOnlyTheDeviceIdAsAForm) {
    server.answer(R"({"state":"open","store_url":"https://play.google.com/store/apps/details?id=next"})");
    RewardedCrossPromotion& promo = start();
    ASSERT_TRUE(answered(1));
    const std::vector<OfferServer::Received> sent = server.received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/Vantrel/SuperheroCity/offer_state");
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded");
    // The exact match also proves that adv_id is left out altogether, not sent with an empty
    // value.
    EXPECT_EQ(sent[0].body, "android_device_id=device-1");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("prefsAndroidDeviceId", ""), "device-1");
    EXPECT_EQ(BaseProfile::ResolveValue<std::string>("prefsAdvId", "?"), "");

    EXPECT_TRUE(promo.button->activeSelf());
    EXPECT_EQ(promo.storeUrl, "https://play.google.com/store/apps/details?id=next");
    EXPECT_EQ(stored(), "open");
}

TEST_F(RewardedPromo, AStoredAdvertisingIdGoesFirst) {
    // StoreValue takes the value first and the key second. The entry has to be there before
    // start() for the first request to carry it.
    BaseProfile::StoreValue(std::string("ad id/1"), "prefsAdvId");
    server.answer(R"({"state":"open"})");
    start();
    ASSERT_TRUE(answered(1));
    // Form encoding turns the space into '+' and the slash into %2F, so "ad id/1" travels as
    // "ad+id%2F1".
    EXPECT_EQ(server.received().at(0).body, "adv_id=ad+id%2F1&android_device_id=device-1");
}

TEST_F(RewardedPromo, OpenDoneClosedPaysTheGemsOnceWithTheGamePausedAndALaterStartSendsNothing) {
    server.answer(R"({"state":"open"})");
    server.answer(R"({"state":"done"})");
    server.answer(R"({"state":"closed"})");
    RewardedCrossPromotion& promo = start();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(promo.currentState, "open");

    // Only gaining focus asks again. Losing it sends nothing, which the final total of three
    // requests confirms: one at start and one for each of the two focus gains.
    engine.focus(false);
    engine.focus(true);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(stored(), "done");
    EXPECT_FALSE(promo.button->activeSelf());
    // "done" hides the button but pays nothing yet; the gems come with the step from "done" to
    // "closed".
    EXPECT_EQ(gems(), 0);

    engine.focus(true);
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(gems(), 50);
    // Reads the saved amount as well as the live counter; the fallback -1 keeps a missing entry
    // from passing.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>(PlayerInfoManager::InfoKey(Game::PlayerInfoType::Gems), -1),
              50);
    EXPECT_EQ(stored(), "closed");
    EXPECT_TRUE(promo.banner->activeSelf());
    EXPECT_TRUE(promo.congratulations->activeSelf());
    EXPECT_EQ(engine.time().scale(), 0.0f);
    // Closing the banner is what lets the game run again.
    promo.ShowBanner(false);
    EXPECT_EQ(engine.time().scale(), 1.0f);

    // Focus again, and a new start: nothing more is asked or paid.
    engine.focus(true);
    start();
    // A request that must not happen cannot be waited for, so frames, a real pause and more frames
    // give a stray one time to reach the server.
    frames(20);
    std::this_thread::sleep_for(50ms);
    frames(5);
    EXPECT_EQ(server.requests, 3);
    EXPECT_EQ(gems(), 50);
}

TEST_F(RewardedPromo, AnswersThatEndTheOfferWithoutPayOrChangeNothing) {
    struct Case {
        const char* name;
        std::string before;  // the stored state at start
        int status;
        std::string body;
        std::string after;   // the stored state afterwards
    };
    // Most rows start from "done", the state from which an accepted "closed" would pay 50 gems, so
    // a body taken by mistake shows up in the gem count. The server error row carries a valid
    // body, leaving the status code as the only ground for refusing it.
    const Case cases[] = {
        {"closed straight after open", "open", 200, R"({"state":"closed"})", "closed"},
        {"closed on a fresh install", "", 200, R"({"state":"closed"})", "closed"},
        {"an unknown state", "done", 200, R"({"state":"finished"})", "done"},
        {"a state that is not a text", "done", 200, R"({"state":["closed"]})", "done"},
        {"not a JSON object", "done", 200, R"(["closed"])", "done"},
        {"not JSON at all", "done", 200, "closed", "done"},
        {"a server error", "done", 500, R"({"state":"closed"})", "done"},
    };
    // A running total, since one server serves every row: row three waits for the third request.
    int requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseProfile::StoreValue(c.before, "prefsCurrentState");
        server.status(c.status);
        server.answer(c.body);
        RewardedCrossPromotion& promo = start();
        ASSERT_TRUE(answered(++requests));
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(gems(), 0);
        EXPECT_FALSE(promo.banner->activeSelf());
        EXPECT_FALSE(promo.congratulations->activeSelf());
        EXPECT_EQ(engine.time().scale(), 1.0f);
        // Each row adds a new offer to the same scene. Switching the old one off keeps it from
        // acting during later rows and upsetting their request count.
        promo.gameObject().setActive(false);
    }
}

TEST_F(RewardedPromo, OnlyAnHttpsOrStoreLinkFromTheServerIsKept) {
    struct Case {
        std::string url;
        std::string kept;
    };
    // The upper-case row shows that the scheme is matched without regard to case and that the link
    // is kept exactly as sent.
    const Case cases[] = {
        {"market://details?id=next", "market://details?id=next"},
        {"HTTPS://play.google.com/x", "HTTPS://play.google.com/x"},
        {"http://play.google.com/x", ""},
        {"javascript:alert(1)", ""},
        {"file:///data/data/x", ""},
    };
    // CheckReward is called directly, so this test needs neither a request nor a frame.
    RewardedCrossPromotion& promo = object("Offer").addComponent<RewardedCrossPromotion>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The component is reused, so a link kept from the row before would otherwise hide a
        // refusal.
        promo.storeUrl.clear();
        promo.CheckReward({"open", c.url});
        EXPECT_EQ(promo.storeUrl, c.kept);
    }
}

TEST_F(RewardedPromo, APlainHttpServerElsewhereIsRefusedAndNothingIsStored) {
    RewardedCrossPromotion& promo = start();
    // Replaced before the first frame. The other tests use plain http too, but to the loopback
    // address, which is accepted.
    promo.offerServer = "http://offers.example.com";
    frames(2);
    // A second occasion to ask, after the start, so both paths to a request meet the refusal.
    engine.focus(true);
    frames(5);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Offer request not sent: the address must be https"));
    EXPECT_EQ(stored(), "");  // no state came
}

}  // namespace
