/*
 * Builds the upgrade screen over a spawned hero and drives it with simulated taps. Each test
 * compares what the rows show with the stored levels, the remaining points and, in one case, the
 * hero's health. The helpers read the widgets afresh on each call, because a tab change rebuilds
 * the rows. The counters must exist before points are set, and the hero before the screen is
 * built, since without him it makes no rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.hpp"
#include "content/screens/UpgradeScreen.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/stats/StatsManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/upgrade/StatIcon.hpp"
#include "ui/upgrade/StatItemView.hpp"
#include "ui/upgrade/UpgradeManager.hpp"

namespace {

using Game::PlayerInfoManager;
using Game::StatsList;
using Game::StatsManager;

// The hero, the counters and the upgrade screen as the game scene holds them.
class UpgradeScreenTest : public herotest::HeroTest {
protected:
    // The points are set before the screen is built, so the rows' first look already reflects
    // them. The last frame lets the screen fill itself.
    void open(int points) {
        spawn();
        object("Counters").addComponent<PlayerInfoManager>();
        frame();
        PlayerInfoManager::SetUpgradePoints(points);
        screen = &content::screens::buildUpgradeScreen(*scene);
        frame();
    }

    // The pointers belong to the screen's current records. Fetch them again after a tab tap, as
    // the rows are then rebuilt.
    std::vector<Game::StatItemView*> rows() const {
        std::vector<Game::StatItemView*> out;
        for (const auto& r : screen->m_Records) out.push_back(r.view.get());
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (Game::StatItemView* r : rows()) out.push_back(r->m_NameLabel->text);
        return out;
    }
    // True means that the tap landed on the button, not that the level rose: a tap without points
    // still returns true.
    bool tapRaise(int row) {
        const bool hit =
            engine::uitest::tap(engine, rows()[static_cast<std::size_t>(row)]->m_RaiseButton->gameObject());
        frame();
        return hit;
    }
    // Tabs are found by their place under the holder, counted from zero.
    bool tapTab(int tab) {
        engine::Transform* tabs = screen->m_TabButtonHolder.get();
        const bool hit = engine::uitest::tap(engine, tabs->child(static_cast<std::size_t>(tab)).gameObject());
        frame();
        return hit;
    }

    // What a row shows: bar value / bar top, button on, plus shown, button colour is "can raise".
    struct RowLook {
        int level, top;
        bool interactable, plus, canColour;
        // Lets a test compare all five values of a row in one check.
        bool operator==(const RowLook&) const = default;
    };
    // Reads the widgets and not the stored stats, so a row that was not refreshed shows up as a
    // difference. The bar's values are cut to whole levels.
    RowLook look(int row) const {
        Game::StatItemView& r = *rows()[static_cast<std::size_t>(row)];
        return {static_cast<int>(r.m_ProgressBar->value()), static_cast<int>(r.m_ProgressBar->maxValue()),
                r.m_RaiseButton->interactable(), r.m_PlusBackground->gameObject().activeSelf(),
                r.m_RaiseButton->targetGraphic->color() == screen->m_ColorCanRaise};
    }

    Game::UpgradeManager* screen = nullptr;
};

TEST_F(UpgradeScreenTest, TheFirstTabShowsItsStatsInOrderWithUpperCaseNames) {
    open(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"HEALTH", "HEALTH REGENERATION", "STAMINA"}));
    EXPECT_EQ(screen->m_TabButtonHolder->childCount(), 3u) << "one tab per group";
    for (int row = 0; row < 3; ++row) EXPECT_EQ(look(row), (RowLook{0, 5, true, true, true})) << row;
}

TEST_F(UpgradeScreenTest, EachTapSpendsOnePointForOneStoredLevelUntilThePointsRunOut) {
    open(2);
    const int moneyBefore = PlayerInfoManager::Money();
    struct Step {
        int tapRow;
        int points;
        int healthLevel, staminaLevel;
        RowLook health, stamina;
    };
    // Starting from two points: a tap on row 0 leaves one point with health at 1, and a tap on row
    // 2 leaves none with stamina at 1. From then on both rows lose their button, plus and colour,
    // though neither bar is at its top of 5.
    const Step steps[] = {
        {0, 1, 1, 0, {1, 5, true, true, true}, {0, 5, true, true, true}},
        {2, 0, 1, 1, {1, 5, false, false, false}, {1, 5, false, false, false}},
        // Without points a tap changes nothing.
        {0, 0, 1, 1, {1, 5, false, false, false}, {1, 5, false, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tapRow);
        EXPECT_TRUE(tapRaise(s.tapRow));
        EXPECT_EQ(PlayerInfoManager::UpgradePoints(), s.points);
        EXPECT_EQ(StatsManager::GetStat(StatsList::Health), s.healthLevel);
        EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), s.staminaLevel);
        EXPECT_EQ(look(0), s.health);
        EXPECT_EQ(look(2), s.stamina);
    }
    EXPECT_EQ(PlayerInfoManager::Money(), moneyBefore) << "a level costs a point, not money";
}

TEST_F(UpgradeScreenTest, ARaiseAppliesTheStatToTheHeroAndRefillsHim) {
    open(1);
    // Lowered first, so that the refill shows. Without it, a raise that changed only the maximum
    // would be harder to tell apart.
    player->Health.Set(10.0f);
    ASSERT_TRUE(tapRaise(0));
    EXPECT_FLOAT_EQ(player->Health.Max, 125.0f) << "the Health stat's level-1 value";
    EXPECT_FLOAT_EQ(player->Health.Current, 125.0f);
}

TEST_F(UpgradeScreenTest, AStatStopsAtTheTopOfItsTableWithPointsLeft) {
    open(10);
    // Five of the six taps count, so 10 - 5 = 5 points are left. The sixth finds the stat at its
    // top and costs nothing.
    for (int i = 0; i < 6; ++i) tapRaise(1);
    EXPECT_EQ(StatsManager::GetStat(StatsList::HealthRegeneration), 5);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 5) << "the sixth tap was refused";
    EXPECT_EQ(look(1), (RowLook{5, 5, false, false, false}));
    EXPECT_EQ(look(0), (RowLook{0, 5, true, true, true})) << "the other stats still take points";
}

TEST_F(UpgradeScreenTest, GainingAPointWhileOpenEnablesTheButtonsAtOnce) {
    open(0);
    EXPECT_EQ(look(0), (RowLook{0, 5, false, false, false}));
    // No frame runs between this and the next check, so the rows have to react to the change
    // itself and not wait for an update.
    PlayerInfoManager::SetUpgradePoints(1);
    EXPECT_EQ(look(0), (RowLook{0, 5, true, true, true}));
}

TEST_F(UpgradeScreenTest, ATabTapShowsThatGroupsRowsAndTheStoredLevels) {
    open(1);
    ASSERT_TRUE(tapTab(2));
    // The screen and its tab controller each keep the current index, and the two must agree.
    EXPECT_EQ(screen->m_CurrentGroup, 2);
    EXPECT_EQ(screen->m_TabController->m_CurrentTab, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"BULLETS DEFENCE", "ENERGY DEFENCE", "EXPLOSIONS DEFENCE"}));
    // Row 1 of this tab is the energy defence, so the row number only has meaning together with
    // the open tab.
    ASSERT_TRUE(tapRaise(1));
    EXPECT_EQ(StatsManager::GetStat(StatsList::EnergyDefence), 1);
    // Going to another tab and back forces a rebuild, which shows that the level comes from
    // storage and not from the old widget.
    ASSERT_TRUE(tapTab(1));
    EXPECT_EQ(names(), (std::vector<std::string>{"MELEE DAMAGE", "MELEE SPEED"}));
    ASSERT_TRUE(tapTab(2));
    EXPECT_EQ(look(1).level, 1) << "rows are rebuilt from the stored levels";
}

TEST_F(UpgradeScreenTest, TheRewardedVideoPaysFivePointsAndShowsThePopup) {
    Game::AdsManager::IgnoreAds = true;  // the reward is granted at once
    open(0);
    engine::GameObject* button = world().find(std::string(content::screens::kUpgradeAddPoints));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(engine::uitest::tap(engine, *button));
    frame();
    // The flag is static and would otherwise carry over into later tests of the same process.
    Game::AdsManager::IgnoreAds = false;
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 5);
    engine::GameObject* popup = world().find(std::string(content::screens::kUpgradePopupText));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(popup->get<engine::Text>()->text, "+5 SKILL POINTS");
    EXPECT_TRUE(look(0).interactable);
}

TEST_F(UpgradeScreenTest, AStatWithNoDefinitionGetsARowWithNoIconAndAnEmptyName) {
    spawn();
    object("Counters").addComponent<PlayerInfoManager>();
    frame();
    PlayerInfoManager::SetUpgradePoints(1);
    // The false leaves the screen switched off, so its definitions can be changed before any row
    // is built. This is why the test repeats the steps of open() by hand.
    screen = &content::screens::buildUpgradeScreen(*scene, false);
    // Every stat but the regeneration has an icon; the regeneration has no definition at all.
    Game::StatIconList& definitions = *screen->m_StatDefenition;
    const std::shared_ptr<engine::Sprite> icon = engine::Sprite::create(std::make_shared<engine::Texture2D>(8, 8));
    std::vector<Game::StatIcon> icons;
    // Entries are built anew from the old ones' values, with the test's icon put in. The new list
    // replaces the old one only after the loop has finished reading it.
    for (const Game::StatIcon& d : definitions.Icons)
        if (d.StatType() != StatsList::HealthRegeneration)
            icons.emplace_back(icon, d.StatType(), d.ShowedName(), d.StatMinBonusValue(), d.StatMaxBonusValue());
    definitions.Icons = icons;
    // Switching on the root starts the screen, which now builds its rows from the changed
    // definitions.
    screen->gameObject().transform().root().gameObject().setActive(true);
    frame();

    EXPECT_EQ(names(), (std::vector<std::string>{"HEALTH", "", "STAMINA"}));
    EXPECT_EQ(rows()[0]->m_Icon->sprite, icon);
    EXPECT_EQ(rows()[1]->m_Icon->sprite, nullptr);
    // The missing definition affects only the name and the icon. The level, its top of 5 and the
    // button do not depend on it.
    EXPECT_EQ(look(1), (RowLook{0, 5, true, true, true})) << "the row works as any other";
    EXPECT_TRUE(tapRaise(1));
    EXPECT_EQ(StatsManager::GetStat(StatsList::HealthRegeneration), 1);
}

// Leaves out spawn(), so there is no hero. The screen then has to stay empty, with neither rows
// nor tabs, instead of failing.
TEST_F(UpgradeScreenTest, OutsideTheGameSceneTheScreenBuildsNothing) {
    object("Counters").addComponent<PlayerInfoManager>();
    frame();
    screen = &content::screens::buildUpgradeScreen(*scene);
    frame();
    EXPECT_TRUE(screen->m_Records.empty());
    EXPECT_EQ(screen->m_TabButtonHolder->childCount(), 0u);
}

}  // namespace
