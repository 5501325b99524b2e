// The hero's stamina on the screen: a sprint he cannot pay for makes the
// stamina bar blink, and the bar keeps blinking in its own colour while
// stamina is low, whatever the bar's own blink-on-change setting.
#include <gtest/gtest.h>

#include <memory>

#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/io/Json.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "ui/stats/StatBar.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/EnergyAmmoRangedWeapon.hpp"

namespace {

// Builds a stamina bar by hand, hooks it to a spawned hero and calls ProceedStamina directly,
// without running frames in between. The tests put a value into the stamina stat with Setup, call
// ProceedStamina and then read what it left behind: the blink trigger and image colour, the sprint
// input, a panting sound or a weapon's round counter. SetUp connects one StatBar in two places, as
// the display of the stat and as the player's own bar. The last test clears the second link and
// expects Initialization to restore it from the first.
class HeroStaminaDisplay : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        run(0.2f);
        // The stamina bar as the interface builds it: a slider with a fill
        // image, and a blinking image with its animator as a child.
        engine::GameObject& o = scene->createObject("StaminaBar", true);
        // The object is assembled while inactive and switched on at the end, so the bar first
        // becomes active with its fill, blink image, controller and colour already in place.
        o.setActive(false);
        engine::Slider& slider = o.addComponent<engine::Slider>();
        engine::GameObject& fill = o.createChild("Fill", true);
        fill.addComponent<engine::Image>();
        // The cast is unchecked, so it holds only because this child's transform really is a
        // RectTransform.
        slider.fillRect = &static_cast<engine::RectTransform&>(fill.transform());
        engine::GameObject& blink = o.createChild("Blink", true);
        blinkImage = &blink.addComponent<engine::Image>();
        blinkAnimator = &blink.addComponent<engine::Animator>();
        blinkAnimator->setController(blinkController.get());
        bar = &o.addComponent<Game::StatBar>();
        bar->DoSetColor = true;
        // The blink is later expected in these red, green and blue values, but with alpha 0.
        bar->BarColor.color = {0.2f, 0.9f, 0.3f, 1.0f};
        o.setActive(true);
        player->stats.stamina.StatDisplay = engine::Ref<Game::CharacterStatDisplay>(bar);
        player->staminaStatBar = engine::Ref<Game::StatBar>(bar);
    }

    // The controller below has one state and no transition to use the trigger up, so it stays
    // readable until resetTrigger.
    bool blinked() const { return blinkAnimator->isTriggerSet(engine::Animator::stringToHash("Blink")); }

    // The fixture owns the controller and the animator is handed a plain pointer to it. As a
    // member initialiser it is built before SetUp runs.
    std::unique_ptr<engine::AnimatorController> blinkController = engine::AnimatorController::fromJson(
        engine::parseJson(R"({"name": "Blink", "parameters": [{"name": "Blink", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "stateMachine": {"states": [{"name": "Idle"}]}}]})"),
        "Blink.json");
    Game::StatBar* bar = nullptr;
    engine::Image* blinkImage = nullptr;
    engine::Animator* blinkAnimator = nullptr;
};

// The refused sprint and low stamina are separate causes of a blink. The rows with 40 of 100 stay
// clear of the low limit, so there only the sprint can cause one; the low rows leave sprint
// unheld, so there only the level can.
TEST_F(HeroStaminaDisplay, TheBarBlinksForASprintHeCannotPayAndWhileStaminaIsLow) {
    struct Row {
        const char* what;
        float stamina;     // of the maximum 100
        float sprintCost;  // per second
        bool sprintHeld;
        // Goes into the bar's DoBlink. It decides the refused-sprint case, while the low-stamina
        // rows blink with it false.
        bool barBlinksOnChange;
        bool sprintKept;
        bool blinks;
    };
    // With a maximum of 100 the stamina value is also the percentage. A cost of 50 against 40 in
    // hand clears the sprint input, a cost of 0.4 leaves it set. The low limit is strict: 14.99
    // blinks, 15.0 does not.
    const Row rows[] = {
        {"a sprint he cannot pay", 40.0f, 50.0f, true, true, false, true},
        {"a sprint he cannot pay, the bar not blinking on changes", 40.0f, 50.0f, true, false, false, false},
        {"a sprint he can pay", 40.0f, 0.4f, true, true, true, false},
        {"low stamina", 10.0f, 0.4f, false, false, false, true},
        {"just below 15 %", 14.99f, 0.4f, false, false, false, true},
        {"exactly 15 % is no longer low", 15.0f, 0.4f, false, false, false, false},
        {"plenty of stamina", 60.0f, 0.4f, false, true, false, false},
    };
    for (const Row& r : rows) {
        player->stats.stamina.Setup(r.stamina, 100.0f);
        player->StaminaPerSprint = r.sprintCost;
        player->StaminaRefillDelay = 1.5f;
        bar->DoBlink = r.barBlinksOnChange;
        // The rows share one bar, so a trigger left by the row before would pass for a new blink.
        // Painting the image black does the same for the colour: a match can only come from this
        // row's call.
        blinkAnimator->resetTrigger("Blink");
        blinkImage->setColor({0.0f, 0.0f, 0.0f, 1.0f});
        player->inputs.sprint = r.sprintHeld;
        player->ProceedStamina();
        EXPECT_EQ(player->inputs.sprint, r.sprintKept) << r.what;
        EXPECT_EQ(blinked(), r.blinks) << r.what;
        if (r.blinks) {
            EXPECT_EQ(blinkImage->color(), (engine::Color{0.2f, 0.9f, 0.3f, 0.0f}))
                << r.what << ": the blink is in the bar's colour";
        }
    }
}

// The time spent sprinting builds up over repeated ProceedStamina calls, and up to ten are allowed
// for it to reach 0.1 s. At 14 of 100 he is one point under the limit; at 15 a single call has to
// silence him, even though sprint is still held.
TEST_F(HeroStaminaDisplay, HePantsAfterSprintingOnLowStaminaUntilItIsBackAtFifteenPercent) {
    engine::AudioSource& panting = body->createChild("Panting").addComponent<engine::AudioSource>();
    panting.setClip(std::make_shared<engine::AudioClip>("Panting", 3.0f, 1, 44100));
    player->StaminaAduioSource = engine::Ref<engine::AudioSource>(&panting);
    player->TimeForStaminaSound = 0.1f;
    player->StaminaPerSprint = 0.0f;  // he keeps the stamina he has while he sprints
    player->state = Game::Player::MoveState::Sprint;
    player->stats.stamina.Setup(14.0f, 100.0f);
    for (int step = 0; step < 10 && !panting.isPlaying(); ++step) {
        // Set again before each call, because ProceedStamina may clear the input, as it does for a
        // sprint he cannot pay.
        player->inputs.sprint = true;
        player->ProceedStamina();
    }
    ASSERT_TRUE(panting.isPlaying()) << "after 0.1 s of sprinting below 15 %";

    player->stats.stamina.Setup(15.0f, 100.0f);
    player->inputs.sprint = true;
    player->ProceedStamina();
    EXPECT_FALSE(panting.isPlaying()) << "at 15 % the panting stops";
}

// The counter shows whole rounds, stamina divided by the energy per shot and cut down: 35 gives 3,
// 100 gives 10 and 4 gives 0.
TEST_F(HeroStaminaDisplay, AnEnergyWeaponsRoundCounterFollowsTheStaminaEachStep) {
    Game::WeaponController* holder = body->get<Game::WeaponController>();
    ASSERT_NE(holder, nullptr);
    holder->Initialization();
    engine::Text& counter = scene->createObject("AmmoText", true).addComponent<engine::Text>();
    holder->AmmoText = engine::Ref<engine::Text>(&counter);
    Game::EnergyAmmoRangedWeapon& blaster = body->createChild("Blaster").addComponent<Game::EnergyAmmoRangedWeapon>();
    blaster.EnergyPerShot = 10.0f;
    blaster.Init();
    holder->currentWeapon = engine::Ref<Game::Weapon>(&blaster);
    // The values go up as well as down, so the text has to be worked out anew from the current
    // stamina.
    for (const float stamina : {35.0f, 100.0f, 4.0f}) {
        player->stats.stamina.Setup(stamina, 100.0f);
        player->ProceedStamina();
        EXPECT_EQ(counter.text, std::to_string(static_cast<int>(stamina / 10.0f))) << stamina;
    }
    // Any other weapon keeps the counter its own events write.
    Game::RangedWeapon& pistol = body->createChild("Pistol").addComponent<Game::RangedWeapon>();
    pistol.Init();
    holder->currentWeapon = engine::Ref<Game::Weapon>(&pistol);
    // Stamina still stands at 4 from the loop, so a counter wrongly refreshed for this weapon
    // would no longer read this text.
    counter.text = "unchanged";
    player->ProceedStamina();
    EXPECT_EQ(counter.text, "unchanged");
}

// The stat holds its display as a CharacterStatDisplay, while the player's field wants a StatBar.
// Here the display is a StatBar, so Initialization has to find the very same object again.
TEST_F(HeroStaminaDisplay, TheSetUpTakesTheStaminaDisplayAsItsBarOnlyWhenItIsOne) {
    player->staminaStatBar = engine::Ref<Game::StatBar>();
    player->Initialization(true, true);
    EXPECT_EQ(player->staminaStatBar.get(), bar);
}

}  // namespace
