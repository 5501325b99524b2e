/*
 * Checks the quality settings: the presets with their view distance, shader detail, resolution and
 * traffic counts, and the controls that change them. Most values are stored in the profile and
 * read through static methods, so several tests need no manager at all. When a manager starts, it
 * applies the stored state; with a waiting panel in the scene the engine preset follows only after
 * a delay behind a cover. The button and slider tests also check when a change counts as the
 * player's own choice.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "ui/CameraSensitivitySlider.hpp"
#include "world/quality/QualityButton.hpp"
#include "world/quality/QualityManager.hpp"
#include "world/quality/QualitySlider.hpp"
#include "world/quality/WaitingPanelController.hpp"

using namespace engine;
using Game::QualityLvls;
using Game::QualityManager;

namespace {

class Quality : public testkit::EngineTest {
protected:
    Quality() {
        // The default resolution is taken once per run; each test is a new run.
        QualityManager::resolutionSaved = false;
        // Gives every test the same full resolution to cut from; Low takes three quarters of it,
        // 1440 by 810.
        screen().setResolution(1920, 1080, true, 60);
    }

    // The frame lets the manager's start run, so on return the stored quality has been applied.
    QualityManager& startManager() {
        QualityManager& manager = object("Quality").addComponent<QualityManager>();
        frame();
        return manager;
    }

    // A waiting panel with its covering object, hidden.
    GameObject& addWaitingPanel() {
        // The controller sits on the parent, which stays active while the cover below it is
        // switched on and off.
        GameObject& holder = object("Waiting");
        GameObject& cover = object("Cover");
        cover.transform().setParent(&holder.transform());
        cover.setActive(false);
        holder.addComponent<Game::WaitingPanelController>().PanelWaiting = Ref<GameObject>(&cover);
        return cover;
    }
};

TEST_F(Quality, AFreshProfileStartsLowAndTheFirstSceneStartCutsTheLimitsAndTheResolution) {
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_EQ(QualityManager::FarClipPlane(), 180);
    EXPECT_FLOAT_EQ(QualityManager::CameraSensitivity(), 1.0f);
    EXPECT_EQ(QualityManager::CountPedestrians(), 5);
    EXPECT_EQ(QualityManager::CountVehicles(), 5);

    // The value in use, 0.3, differs from the stored 2.5, so the last check proves that the
    // manager's start loads the stored one.
    Game::CameraSensitivitySlider::SetSensitivityValue(0.3f);
    Game::BaseProfile::StoreValue<float>(2.5f, "cameraSensitivity");
    startManager();
    EXPECT_EQ(QualityManager::CountPedestrians(), 3);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    EXPECT_EQ(screen().currentResolution(), (Resolution{1440, 810, 60}));
    EXPECT_EQ(render().shaders().globalMaximumLOD(), 600);
    EXPECT_EQ(render().quality().level(), 6) << "without a waiting panel the preset applies at once";
    EXPECT_FLOAT_EQ(Game::CameraSensitivitySlider::GetSensitivityValue(), 2.5f);
}

TEST_F(Quality, EachPresetIndexGivesItsLevelViewDistanceShaderDetailAndResolution) {
    startManager();
    struct Row {
        int preset;
        int storedPreset, farClip, shaderLod;
        QualityLvls level;
        int width;
    };
    // The last two presets lie outside 6 to 9 and fall back to 6. The Low rows follow each other
    // on purpose: the width stays 1440 each time, so the cut is taken from the saved default and
    // not from the current width, which would shrink to 1080.
    const Row rows[] = {
        {7, 7, 250, 700, QualityLvls::Mid, 1920},    {8, 8, 450, 800, QualityLvls::High, 1920},
        {9, 9, 650, 900, QualityLvls::Ultra, 1920},  {6, 6, 180, 600, QualityLvls::Low, 1440},
        {5, 6, 180, 600, QualityLvls::Low, 1440},    {10, 6, 180, 600, QualityLvls::Low, 1440},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.preset);
        int raised = 0;
        const ListenerId id = QualityManager::UpdateQuality.add([&] { ++raised; });
        QualityManager::ChangeQuality(row.preset, false);
        // The event is static and the listener refers to this pass's counter, so it has to be
        // removed before the counter goes out of scope.
        QualityManager::UpdateQuality.remove(id);
        EXPECT_EQ(QualityManager::QualityLevel(), row.storedPreset);
        EXPECT_EQ(QualityManager::FarClipPlane(), row.farClip);
        EXPECT_EQ(render().shaders().globalMaximumLOD(), row.shaderLod);
        EXPECT_EQ(QualityManager::QualityLvl(), row.level);
        EXPECT_EQ(screen().width(), row.width);
        EXPECT_EQ(raised, 1);
    }
    EXPECT_EQ(render().quality().level(), 6) << "setNow false leaves the engine preset to the next scene start";
}

TEST_F(Quality, LowOverwritesThePlayersCountsAndTheStoredCountsAreClamped) {
    QualityManager::SetCountPedestrians(8);
    QualityManager::SetCountVehicles(9);
    // High keeps the counts chosen by the player; only the step through Low below replaces them,
    // and going on to Mid does not bring 8 and 9 back.
    QualityManager::ChangeQuality(QualityLvls::High, false);
    EXPECT_EQ(QualityManager::CountPedestrians(), 8);
    EXPECT_EQ(QualityManager::CountVehicles(), 9);
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(QualityManager::CountPedestrians(), 3);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);

    // Stored counts are held to 3 to 10: 12 becomes 10, 1 and -40 become 3, and 7 passes
    // unchanged.
    const std::pair<int, int> clamps[] = {{12, 10}, {1, 3}, {-40, 3}, {7, 7}};
    for (auto [given, stored] : clamps) {
        QualityManager::SetCountPedestrians(given);
        QualityManager::SetCountVehicles(given);
        EXPECT_EQ(QualityManager::CountPedestrians(), stored) << given;
        EXPECT_EQ(QualityManager::CountVehicles(), stored) << given;
    }
}

TEST_F(Quality, TheWaitingPanelCoversTheSwitchInRealTimeAndOnlyTheLastOfTwoQuickChangesApplies) {
    // The panel has to be in the scene before the manager starts, or the preset would be applied
    // at once and nothing would be covered.
    GameObject& cover = addWaitingPanel();
    const int before = render().quality().level();
    startManager();
    EXPECT_TRUE(cover.activeSelf());
    // With game time stopped, the waiting below can only end if it is counted in real time.
    time().setScale(0.0f);
    QualityManager::ChangeQuality(QualityLvls::Ultra, true);
    frames(50);  // 1 s: the first sequence is replaced before its callback
    QualityManager::ChangeQuality(QualityLvls::Mid, true);
    // At 50 frames a second this is 1.9 s after the second request and the next ten frames reach
    // 2.1 s, so the switch falls between them; the cover goes later, within the 60 frames after
    // that.
    frames(95);
    EXPECT_EQ(render().quality().level(), before) << "still waiting for the second sequence";
    frames(10);
    EXPECT_EQ(render().quality().level(), 7);
    EXPECT_TRUE(cover.activeSelf());
    frames(60);
    EXPECT_FALSE(cover.activeSelf());
    // Four more seconds are long enough for a callback left over from the first request to show
    // itself.
    frames(200);
    EXPECT_EQ(render().quality().level(), 7) << "the replaced Ultra callback never runs";
}

TEST_F(Quality, TheButtonsShowTheStoredLevelAndATapChoosesOneAsThePlayersOwn) {
    Game::BaseProfile::StoreValue<int>(3, "QualityLevel");
    auto sprite = [] { return std::make_shared<Sprite>(nullptr, Rect{0, 0, 1, 1}, Vec2{0.5f, 0.5f}, 100.0f); };
    GameObject& holder = object("Buttons");
    // Kept inactive until the sprites and all four buttons are set, since the buttons are first
    // painted when the holder becomes active.
    holder.setActive(false);
    Game::QualityButton& buttons = holder.addComponent<Game::QualityButton>();
    buttons.buttonactive = sprite();
    buttons.buttonDeactive = sprite();
    std::array<Text*, 4> labels{};
    for (int i = 0; i < 4; ++i) {
        GameObject& button = object("Button" + std::to_string(i));
        buttons.listButton[static_cast<std::size_t>(i)] = Ref<Image>(&button.addComponent<Image>());
        GameObject& label = object("Label");
        label.transform().setParent(&button.transform());
        labels[static_cast<std::size_t>(i)] = &label.addComponent<Text>();
    }
    holder.setActive(true);
    // Gives the index of the one button with the active sprite, -1 if there is none and 99 if
    // there are several, so a comparison with an index also proves that no other button is lit.
    auto active = [&] {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (buttons.listButton[static_cast<std::size_t>(i)]->sprite == buttons.buttonactive) found = found < 0 ? i : 99;
        return found;
    };
    EXPECT_EQ(active(), 0) << "a stored preset outside 7..9 reads as Low";
    EXPECT_EQ(labels[0]->color(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(labels[1]->color(), (Color{1, 1, 1, 1}));

    EXPECT_FALSE(QualityManager::CustomQualitySettings());
    // The button index counts from Low, so 2 is High, stored as preset 6 + 2 = 8.
    buttons.SetQualityLvl(2);
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_EQ(active(), 2);
    EXPECT_TRUE(QualityManager::CustomQualitySettings());

    buttons.SetQualityLvl(4);
    EXPECT_EQ(QualityManager::QualityLevel(), 8) << "no fifth level";
}

TEST_F(Quality, TheViewDistanceSliderRefreshIsNotAChoiceButAMoveIs) {
    Game::BaseProfile::StoreValue<int>(450, "FarClipPlane");
    GameObject& panel = object("Panel");
    panel.setActive(false);
    GameObject& widget = object("Slider");
    widget.transform().setParent(&panel.transform());
    Slider& slider = widget.addComponent<Slider>();
    Game::QualitySlider& view = panel.addComponent<Game::QualitySlider>();
    // Connected before the panel opens, so the slider's own refresh also reaches ChangeValue and
    // must not be taken for a choice.
    slider.onValueChanged.add(view, &Game::QualitySlider::ChangeValue);
    panel.setActive(true);
    EXPECT_FLOAT_EQ(slider.minValue(), 180.0f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 650.0f);
    EXPECT_FLOAT_EQ(slider.value(), 450.0f) << "the stored value is not clamped by the old limits";
    EXPECT_FALSE(QualityManager::CustomQualitySettings());

    // The fraction is cut off, not rounded: 300.7 is stored as 300.
    slider.setValue(300.7f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 300);
    EXPECT_TRUE(QualityManager::CustomQualitySettings());
}

TEST_F(Quality, TheInstanceIsAnErrorBeforeAManagerWakes) {
    try {
        QualityManager::Instance();
        FAIL() << "no manager";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "QualityManager is not initialized");
    }
}

}  // namespace
