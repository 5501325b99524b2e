/*
 * Tests a GameEvent channel together with the listeners that register with it while they are
 * enabled. Raise calls the registered listeners from the newest to the oldest, and each runs its
 * Response; here that appends a tag to `answers`, so the recorded order shows who was called and
 * when. Some tests change the list in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/GameEvent.hpp"
#include "foundation/common/GameEventListener.hpp"

using Game::Events::GameEvent;
using Game::Events::GameEventListener;

namespace {

class EventChannels : public engine::testkit::EngineTest {
protected:
    // A listener of `channel` on its own object, answering by recording `tag`;
    // its fields are set before it is first enabled, as scene data would be.
    GameEventListener& listener(const std::string& tag) {
        engine::GameObject& o = object(tag);
        // On an active object addComponent would enable the listener at once, with Event still
        // unset, which is logged as an error.
        o.setActive(false);
        GameEventListener& l = o.addComponent<GameEventListener>();
        l.Event = engine::Ref<GameEvent>(&channel);
        l.Response.add([this, tag] { answers.push_back(tag); });
        o.setActive(true);
        return l;
    }

    GameEvent channel;
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(EventChannels, ListenersAnswerNewestRegistrationFirst) {
    listener("A");
    listener("B");
    listener("C");
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventChannels, ReenablingMovesAListenerToTheFrontOnceAndDisablingTakesItOut) {
    GameEventListener& a = listener("A");
    listener("B");
    a.setEnabled(false);
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"B"}));
    answers.clear();
    a.setEnabled(true);
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    // Each re-enabling registers again, but the matching disabling removed the entry first, so the
    // count stays 2.
    EXPECT_EQ(channel.ListenerCount(), 2u);
    EXPECT_FALSE(channel.RegisterListener(a)) << "already registered";
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventChannels, RaisingWithNoListenersDoesNothing) {
    channel.Raise();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(EventChannels, AListenerLeavingDuringItsAnswerNeitherSkipsNorRepeatsAnyone) {
    listener("A");
    GameEventListener& b = listener("B");
    listener("C");
    // This runs after the recording call added in listener(), so B still answers once before it
    // leaves.
    b.Response.add([&b] { b.setEnabled(false); });
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"C", "B", "A"}));
    answers.clear();
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"C", "A"}));
}

TEST_F(EventChannels, AListenerDisabledByAnEarlierAnswerIsNotCalledAndANewOneWaits) {
    GameEventListener& a = listener("A");
    listener("B");
    GameEventListener& c = listener("C");
    GameEventListener* late = nullptr;
    c.Response.add([&] {
        // C answers first and A would be last, so A is removed before its turn. `late` keeps the
        // second raise from adding another D.
        a.setEnabled(false);
        if (!late) late = &listener("D");
    });
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"C", "B"})) << "A left before its turn; D joined during the raise";
    answers.clear();
    a.setEnabled(true);
    channel.Raise();
    // The registrations now stand as B, C, D, A, oldest first, since A joined again last.
    EXPECT_EQ(answers, (std::vector<std::string>{"A", "D", "C", "B"}));
}

TEST_F(EventChannels, WiredCallsRunBeforeRunTimeOnesAndDestroyedListenersAreDropped) {
    GameEventListener& a = listener("A");
    GameEventListener& b = listener("B");
    // A wired call names a registered method; another listener's OnEventRaised is one.
    a.Response.addStored(engine::Ref<engine::Component>(&b), "OnEventRaised");
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"B", "B", "A"})) << "B answers, then A's wired call raises B again";
    world().destroy(b.gameObject());
    // The destruction has taken effect once this frame is over; from then on A's wired call to B
    // must be dropped too.
    frame();
    answers.clear();
    channel.Raise();
    EXPECT_EQ(answers, (std::vector<std::string>{"A"}));
    EXPECT_EQ(channel.ListenerCount(), 1u);
}

TEST_F(EventChannels, AListenerWithoutAnEventIsReportedAndAnswersNothing) {
    engine::GameObject& o = object("Lonely");
    GameEventListener& l = o.addComponent<GameEventListener>();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "no Event"));
    // Disabling must also cope with the absent Event, as there is nothing to unregister from.
    l.setEnabled(false);
    EXPECT_EQ(channel.ListenerCount(), 0u);
}
