// The spying quest car as the game event hub watches it: the distance band
// every frame, the time followed every physics step, the car's return to its
// pool for any reason, and the gauge on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuestWorld.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "quests/spying/SpyingSlider.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/core/VehicleController.hpp"

using namespace questtest;
using Game::DrivableVehicle;
using Game::SpyingSlider;
using Game::GlobalComponent::PoolManager;

namespace {

constexpr const char* kBlinkController = R"({"parameters": [{"name": "Blink", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Idle"}]}}]})";

// A gauge with its slider, its blinker and its percentage text.
struct Gauge {
    SpyingSlider* spying = nullptr;
    engine::Slider* slider = nullptr;
    engine::Animator* blinker = nullptr;
    engine::Text* text = nullptr;
};

Gauge MakeGauge(engine::Scene& scene, engine::AnimatorController& blink) {
    Gauge g;
    engine::GameObject& root = scene.createObject("SpyingSlider", true);
    g.slider = &root.createChild("Slider", true).addComponent<engine::Slider>();
    g.blinker = &root.createChild("Blinker").addComponent<engine::Animator>();
    g.blinker->setController(&blink);
    g.text = &root.createChild("Percent", true).addComponent<engine::Text>();
    g.spying = &root.addComponent<SpyingSlider>();
    g.spying->slider = engine::Ref<engine::Slider>(g.slider);
    g.spying->blinker = engine::Ref<engine::Animator>(g.blinker);
    g.spying->percentTextComponent = engine::Ref<engine::Text>(g.text);
    return g;
}

class SpyingQuestCar : public QuestWorld {
protected:
    void SetUp() override {
        ShipQuests({MakeQuest("Spy", 2)});
        blink = engine::AnimatorController::fromText(kBlinkController, "Blink.json");
        ASSERT_NE(blink, nullptr);
        gauge = MakeGauge(*scene, *blink);
        hub->SpyingSlider = engine::Ref<SpyingSlider>(gauge.spying);
        player = &scene->createObject("Hero").addComponent<Game::Player>();
        scene->createObject("Players").addComponent<Game::PlayerManager>();
        ASSERT_EQ(Game::PlayerManager::Instance()->Player.get(), player);
        carTemplate = &scene->createObject("SpyCar");
        // A pooled vehicle needs the driving logic it would take on entering.
        engine::GameObject& logic = scene->createObject("CarLogic");
        logic.setActive(false);
        carTemplate->addComponent<DrivableVehicle>().VehicleControllerPrefab =
            engine::Ref<Game::VehicleController>(&logic.addComponent<Game::VehicleController>());
        carTemplate->setActive(false);
        WakeHub();
        Frames(1);
        spy = Quest("Spy");
        hub->StartQwest(spy);
        Heard().clear();
    }

    // Spawns the car `metres` ahead of the hero, as the traffic does: from its
    // pool, handed to the hub, and handed back whenever it goes to its pool.
    DrivableVehicle& SpawnCar(float metres) {
        DrivableVehicle* car =
            PoolManager::Instance().GetFromPool(*carTemplate->get<DrivableVehicle>(), {0.0f, 0.0f, metres}, {});
        GameEventManager* h = hub;
        PoolManager::Instance().AddBeforeReturnEvent(*car, [h](engine::GameObject&) { h->ReturnQuestCar(); });
        hub->AddQuestCar(*car);
        return *car;
    }

    std::unique_ptr<engine::AnimatorController> blink;
    Gauge gauge;
    Game::Player* player = nullptr;
    engine::GameObject* carTemplate = nullptr;
    QwestPtr spy;
};

TEST_F(SpyingQuestCar, TakingTheCarMarksItAndShowsTheGauge) {
    gauge.spying->gameObject().setActive(false);
    DrivableVehicle& car = SpawnCar(50.0f);
    EXPECT_TRUE(car.QuestTarget);
    EXPECT_EQ(hub->GetSpyingQuestTarget(), &car.gameObject());
    EXPECT_TRUE(gauge.spying->gameObject().activeSelf());
}

// Steps of 1/64 s add up exactly, so the 120 s are reached on their own step.
constexpr float kStep = 1.0f / 64.0f;

TEST_F(SpyingQuestCar, FollowingWithinTheBandForTheDurationRaisesTheTimerOnce) {
    engine->time().setFixedStep(kStep);
    DrivableVehicle& car = SpawnCar(50.0f);
    Frames(7679, kStep);
    EXPECT_TRUE(Heard().empty());
    Frames(1, kStep);  // 120 s
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Spy.1:timer"}));
    EXPECT_EQ(hub->spyingQuestTimer, 0.0f) << "the timer starts again";
    Frames(7679, kStep);
    EXPECT_EQ(Heard().size(), 1u);
    EXPECT_EQ(hub->GetSpyingQuestTarget(), &car.gameObject()) << "the car stays until the task lets it go";
}

// Closer than 20 m or farther than 100 m sends the car back at once, which
// lets it go and tells the quest it was lost; within the band it stays.
TEST_F(SpyingQuestCar, LeavingTheBandSendsTheCarBackAndTellsTheQuest) {
    struct Case {
        float metres;
        bool lost;
    };
    for (const Case c : {Case{15.0f, true}, Case{19.9f, true}, Case{20.5f, false}, Case{95.0f, false},
                         Case{99.5f, false}, Case{101.0f, true}}) {
        SCOPED_TRACE(c.metres);
        Heard().clear();
        DrivableVehicle& car = SpawnCar(c.metres);
        Frames(1);
        EXPECT_EQ(hub->GetSpyingQuestTarget() == nullptr, c.lost);
        EXPECT_EQ(car.QuestTarget, !c.lost);
        EXPECT_EQ(gauge.spying->gameObject().activeSelf(), !c.lost);
        EXPECT_EQ(Heard(), c.lost ? std::vector<std::string>{"Spy.1:too far"} : std::vector<std::string>{});
        if (!c.lost) hub->SpyingQuestFailed();
        EXPECT_EQ(hub->GetSpyingQuestTarget(), nullptr);
        EXPECT_EQ(hub->spyingQuestTimer, 0.0f);
    }
}

TEST_F(SpyingQuestCar, ADestroyedCarIsLetGoAsIfReturned) {
    DrivableVehicle& car = SpawnCar(50.0f);
    Frames(10);
    engine->world().destroy(car.gameObject());
    Frames(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Spy.1:too far"})) << "once";
    EXPECT_EQ(hub->GetSpyingQuestTarget(), nullptr);
    EXPECT_FALSE(gauge.spying->gameObject().activeSelf());
    EXPECT_EQ(hub->spyingQuestTimer, 0.0f);
}

TEST_F(SpyingQuestCar, TheGaugeFollowsTheDistanceAndTheTime) {
    SpawnCar(95.0f);
    Frames(61);  // 1.22 s
    EXPECT_FLOAT_EQ(gauge.slider->value(), 0.9375f);
    EXPECT_TRUE(gauge.blinker->isTriggerSet(engine::Animator::stringToHash("Blink"))) << "near the far limit";
    EXPECT_EQ(gauge.text->text, "1%");
}

// The gauge on its own: the slider takes the value, the blinker blinks near
// either limit, and the percentage changes only with a new whole percent.
TEST_F(SpyingQuestCar, TheGaugeBlinksNearTheLimitsAndCountsWholePercents) {
    struct Case {
        float value, complete;
        bool blinks;
        const char* text;
    };
    const Case cases[] = {
        {0.5f, 0.0f, false, ""},       {0.05f, 0.004f, true, ""},   {0.1f, 0.011f, false, "1%"},
        {0.95f, 0.019f, true, "1%"},   {0.9f, 0.021f, false, "2%"}, {0.91f, 0.5f, true, "50%"},
        {0.5f, 0.5099f, false, "50%"}, {-0.2f, 1.0f, true, "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.complete);
        gauge.blinker->resetTrigger("Blink");
        gauge.spying->SetValue(c.value, c.complete);
        EXPECT_FLOAT_EQ(gauge.slider->value(), std::max(gauge.slider->minValue(), c.value));
        EXPECT_EQ(gauge.blinker->isTriggerSet(engine::Animator::stringToHash("Blink")), c.blinks);
        EXPECT_EQ(gauge.text->text, c.text);
    }
}

// Almost 120 s of following show each whole percent once, from 1 to 99.
TEST_F(SpyingQuestCar, ThePercentageChangesOncePerWholePercent) {
    engine->time().setFixedStep(kStep);
    SpawnCar(50.0f);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 7670; ++frame) {
        Frames(1, kStep);
        const std::string& text = gauge.text->text;
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    ASSERT_EQ(shown.size(), 99u);
    EXPECT_EQ(shown.front(), "1%");
    EXPECT_EQ(shown.back(), "99%");
}

}  // namespace
