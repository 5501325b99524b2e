/*
 * Puts calls through a phone panel and ends them in three ways: by letting the time run out, by
 * answering and by declining. The action given to Call() may run only when the call is answered.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "ui/phone/PhonePanel.hpp"

using Game::PhonePanel;

namespace {

// A hidden phone panel; without an ads manager the advert is skipped and its
// continuation runs at once.
class PhoneCalls : public engine::testkit::EngineTest {
protected:
    PhoneCalls() {
        engine::GameObject& o = object("Phone");
        o.setActive(false);
        phone = &o.addComponent<PhonePanel>();
    }
    PhonePanel* phone = nullptr;
    int answered = 0;
};

TEST_F(PhoneCalls, ACallRingsForItsTimeThenHidesAndForgetsTheAnswer) {
    phone->Call([this] { ++answered; }, 1.0f);
    EXPECT_TRUE(phone->Ringing());
    // At 0.02 s a frame, 40 frames leave 0.2 s of the one-second call. The next 15 bring the total
    // to 1.1 s, past its end.
    frames(40);  // 0.8 s
    EXPECT_TRUE(phone->Ringing());
    EXPECT_NEAR(phone->TimeLeft(), 0.2f, 0.03f);
    frames(15);
    EXPECT_FALSE(phone->Ringing()) << "rang out";
    EXPECT_FLOAT_EQ(phone->TimeLeft(), 0.0f);
    phone->AnswerCall();
    EXPECT_EQ(answered, 0) << "a call that rang out answers nothing";
}

TEST_F(PhoneCalls, AnsweringRunsTheActionOnceDecliningRunsNothing) {
    struct Case {
        const char* button;
        // A plain function pointer is enough, as the lambdas capture nothing and get the panel as
        // an argument.
        void (*press)(PhonePanel&);
        int answered;
    } cases[] = {{"answer", [](PhonePanel& p) { p.AnswerCall(); }, 1},
                 {"decline", [](PhonePanel& p) { p.CancelCall(); }, 0},
                 {"decline without an advert", [](PhonePanel& p) { p.CancelCallNoAds(); }, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases share one panel and one counter, so the count starts again for each.
        answered = 0;
        phone->Call([this] { ++answered; }, PhonePanel::DefaultCallTime);
        c.press(*phone);
        EXPECT_EQ(answered, c.answered);
        EXPECT_FALSE(phone->Ringing());
    }
}

TEST_F(PhoneCalls, AnAnswerThatClosesThePanelItselfIsSafe) {
    // The action closes the panel while AnswerCall() is still running, so the panel must cope with
    // being ended from inside its own callback.
    phone->Call([this] { phone->CancelCallNoAds(); }, PhonePanel::DefaultCallTime);
    phone->AnswerCall();
    EXPECT_FALSE(phone->Ringing());
}

}  // namespace
