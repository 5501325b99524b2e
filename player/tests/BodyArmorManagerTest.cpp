/*
 * Checks how worn armour, spare plates and medical kits protect and restore the hero. A test
 * stores an armour value, lets the manager start from it, then sends hits through the player or
 * calls the manager directly, and reads back the bar, the slider, the health and the item counts.
 * The slider's visibility is part of the rules and not only display, because showing a hidden
 * slider can itself spend a plate. Tables reset bar, slider and counts on each row, since the rows
 * share one scene.
 */
#include <gtest/gtest.h>

#include "foundation/profile/BaseProfile.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "player/tests/PlayerSceneFixture.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::DamageType;

namespace {

class Armour : public playertest::PlayerScene {
protected:
    // The hero with 150 health and the armour manager started.
    void start(float stored, bool sliderShownBefore = false) {
        // Health is set up before the armour is added because the bar takes its maximum from the
        // hero's maximum health. The closing frame lets the manager start and read the stored
        // value.
        buildPlayerScene();
        player->Health.Setup(150.0f, 150.0f);
        addArmour(stored, sliderShownBefore);
        frame();
    }
    // The hit goes to the player and not to the manager, so the tests cover the whole path on
    // which armour takes damage before health.
    void bullet(float damage) { player->OnHit(DamageType::Bullet, nullptr, damage, Vec3::zero(), Vec3::zero(), 0.0f); }
};

TEST_F(Armour, TheBarComesFromTheProfileAndGoesBackToIt) {
    start(40.0f);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 40.0f);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Max, 150.0f) << "the hero's maximum health";
    EXPECT_TRUE(sliderShown()) << "worn armour shows its slider";
    armour->Change(-15.0f);
    // Deactivating the object is what writes the bar back: 40 - 15 = 25. The -1 fallback in the
    // next check would reveal a value that was not stored.
    armour->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(BaseProfile::ResolveValue<float>("BodyArmor", -1.0f), 25.0f);
}

TEST_F(Armour, NoArmourStoredMeansAHiddenSlider) {
    // The slider is visible beforehand, so finding it hidden proves that the manager switched it
    // off.
    start(0.0f, true);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 0.0f);
    EXPECT_FALSE(sliderShown());
}

TEST_F(Armour, AnUnusableStoredValueReadsAsNoArmour) {
    start(-5.0f);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 0.0f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "BodyArmorManager"));
}

TEST_F(Armour, AnEmptiedBarTakesTheNextPlateAndTheRestOfTheHitIsLost) {
    start(20.0f);
    setPlates(2);
    playertest::Announcements announced;
    // The hit exceeds the 20 points of armour by 480, more than the hero's whole health, so
    // carried-over damage could not be missed.
    bullet(500.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 150.0f) << "the excess is not carried to health";
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 150.0f) << "refilled to the maximum";
    EXPECT_EQ(plates(), 1);
    ASSERT_EQ(announced.entries.size(), 1u);
    EXPECT_EQ(announced.entries[0].id, kPlateId);
    EXPECT_EQ(announced.entries[0].amount, 1);
    EXPECT_TRUE(sliderShown());
}

TEST_F(Armour, AnEmptiedBarWithoutPlatesHidesTheSliderAndHealthTakesTheNextHit) {
    start(20.0f);
    setPlates(0);
    // The first hit empties the 20 points and its other 10 are dropped. With no armour left, the
    // second takes its full 30 from health: 150 - 30 = 120.
    bullet(30.0f);
    EXPECT_FALSE(sliderShown());
    EXPECT_FLOAT_EQ(player->Health.Current, 150.0f);
    bullet(30.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 120.0f);
}

TEST_F(Armour, ShowingTheSliderTakesAPlateOnlyWhenItWasHidden) {
    struct Row {
        bool shownBefore;
        int plates;
        bool shownAfter;
        int platesAfter;
        float bar;
    };
    const Row rows[] = {
        {true, 3, true, 3, 0.0f},     // already shown: nothing
        {false, 3, true, 2, 150.0f},  // shown, one plate, a full bar
        {false, 0, true, 0, 0.0f},    // shown with nothing to fill it
    };
    start(0.0f);
    for (const Row& r : rows) {
        armour->BodyArmor.Current = 0.0f;
        slider->gameObject().setActive(r.shownBefore);
        setPlates(r.plates);
        armour->EnableSlider(true);
        EXPECT_EQ(sliderShown(), r.shownAfter) << r.shownBefore << r.plates;
        EXPECT_EQ(plates(), r.platesAfter) << r.shownBefore << r.plates;
        EXPECT_FLOAT_EQ(armour->BodyArmor.Current, r.bar) << r.shownBefore << r.plates;
    }
    armour->EnableSlider(false);
    EXPECT_FALSE(sliderShown());
}

TEST_F(Armour, RefillingTheBarSpendsAPlateOnlyBelowTheMaximum) {
    struct Row {
        float bar;
        bool shown;
        int plates;
        int platesAfter;
        float barAfter;
    };
    const Row rows[] = {
        {150.0f, true, 2, 2, 150.0f},  // a full bar spends nothing
        {60.0f, true, 2, 1, 150.0f},
        {60.0f, true, 0, 0, 60.0f},   // nothing to spend
        {0.0f, false, 2, 1, 150.0f},  // a hidden slider is shown by the same plate
    };
    start(10.0f);
    for (const Row& r : rows) {
        armour->BodyArmor.Current = r.bar;
        slider->gameObject().setActive(r.shown);
        setPlates(r.plates);
        // In the hidden-slider row the bar must be filled and the slider shown for one plate in
        // total, 2 to 1, although showing a hidden slider spends a plate by itself.
        armour->ResurrectBodyArmor();
        EXPECT_EQ(plates(), r.platesAfter) << r.bar << " " << r.plates;
        EXPECT_FLOAT_EQ(armour->BodyArmor.Current, r.barAfter) << r.bar << " " << r.plates;
        EXPECT_EQ(sliderShown(), r.shown || r.plates > 0) << r.bar << " " << r.plates;
    }
    setPlates(1);
    armour->BodyArmor.Current = 10.0f;
    armour->ResurrectBodyArmor();
    armour->EnableSlider(true);
    EXPECT_EQ(plates(), 0) << "after a refill the next armour pickup spends no second plate";
}

TEST_F(Armour, AKitHealsTheHeroToFullOnlyWhenHurt) {
    struct Row {
        float health;
        int kits;
        int kitsAfter;
        float healthAfter;
    };
    // A kit is used only when health is below the maximum and one is in stock: 40 with two kits
    // becomes 150 with one, while full health or an empty stock changes nothing.
    const Row rows[] = {{40.0f, 2, 1, 150.0f}, {150.0f, 2, 2, 150.0f}, {40.0f, 0, 0, 40.0f}};
    start(0.0f);
    for (const Row& r : rows) {
        player->Health.Current = r.health;
        setKits(r.kits);
        armour->ResurrectHealth();
        EXPECT_EQ(kits(), r.kitsAfter) << r.health << " " << r.kits;
        EXPECT_FLOAT_EQ(player->Health.Current, r.healthAfter) << r.health << " " << r.kits;
    }
}

}  // namespace
