// The ability registry: slots by kind, switching abilities on and off, the
// stored loadout.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "economy/items/GameItemSkin.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/TempFolder.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"

using namespace engine;
using Game::GameItemAbility;
using Game::ItemsManager;
using Game::Loadout;
using Game::PlayerAbilityManager;
using Game::PlayerStoreProfile;

namespace {

// Every switch of every recorded ability, in order ("+7" enabled 7, "-7" disabled 7).
std::vector<std::string>& switches() {
    // The list outlives each test and each engine, so whoever checks it must clear it first. The
    // fixture does so in its constructor.
    static std::vector<std::string> s;
    return s;
}

// An ability that records its switches.
class RecordedAbility : public GameItemAbility {
public:
    void Enable() override { switches().push_back("+" + std::to_string(ID)); }
    void Disable() override { switches().push_back("-" + std::to_string(ID)); }
};

// A skin that comes with abilities.
class Skin : public Game::GameItemSkin {};

// Reads the loadout back from the profile store and not from memory, so that the tests see what
// was really written.
std::optional<Loadout> storedLoadout() { return Game::BaseProfile::ResolveValueWitoutDefault<Loadout>("Loadout"); }

// The registry with its items, in the active scene of the current engine.
class Catalogue {
public:
    Catalogue() {
        // Needs a current engine with an active scene, so an engine must be up before a Catalogue
        // is made.
        registry = &Engine::current().world().activeScene()->createObject("Items").addComponent<ItemsManager>();
    }
    // Makes an ability and registers it. The id and flags are set before AddItem(), so the
    // registry receives a finished item. `active` decides the kind of slot the ability belongs to:
    // three active slots or five passive ones.
    RecordedAbility& ability(int id, bool active) {
        RecordedAbility& a = registry->gameObject().addComponent<RecordedAbility>();
        a.ID = id;
        a.Type = Game::ItemsTypes::Ability;
        a.IsActive = active;
        registry->AddItem(a);
        return a;
    }
    ItemsManager* registry = nullptr;
};

// The base fixture is constructed before `items`, whose constructor already needs the engine and
// its scene.
class Abilities : public testkit::EngineTest {
protected:
    Abilities() { switches().clear(); }
    Catalogue items;
};

TEST_F(Abilities, EachAbilityGoesToTheSlotsOfItsKind) {
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& landing = items.ability(21, false);
    EXPECT_TRUE(PlayerAbilityManager::AddAbility(fly, 2));
    EXPECT_TRUE(PlayerAbilityManager::AddAbility(landing, 4));

    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities()[2].get(), &fly);
    EXPECT_EQ(PlayerAbilityManager::PasiveAbilities()[4].get(), &landing);
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(fly), 2);
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(landing), 4);
    EXPECT_TRUE(PlayerAbilityManager::IsAbilityAdded(fly));
    // Adding an ability also switches it on at once, in the order of the calls.
    EXPECT_EQ(switches(), (std::vector<std::string>{"+11", "+21"}));

    const std::optional<Loadout> stored = storedLoadout();
    ASSERT_TRUE(stored);
    // The stored lists hold one id per slot, with 0 for an empty one. Ability 11 in slot 2 gives
    // {0, 0, 11}.
    EXPECT_EQ(stored->ActiveSuperpowers, (std::vector<int>{0, 0, 11}));
    EXPECT_EQ(stored->PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 21}));

    // An active ability that sits only in a passive slot counts as not added.
    landing.IsActive = true;
    // The lookup goes by the ability's current IsActive flag. With the flag turned, only the
    // active slots are searched, and ability 21 still sits in passive slot 4.
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(landing));
    EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(landing), -1);
}

TEST_F(Abilities, AnAbilityPutIntoAnOccupiedSlotReplacesTheOldOneAfterSwitchingItOff) {
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& rope = items.ability(12, true);
    PlayerAbilityManager::AddAbility(fly, 0);
    PlayerAbilityManager::AddAbility(rope, 0);
    // The old ability goes off before the new one comes on, so the two are never on together in
    // the one slot.
    EXPECT_EQ(switches(), (std::vector<std::string>{"+11", "-11", "+12"}));
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities()[0].get(), &rope);
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(fly));
    EXPECT_EQ(storedLoadout()->ActiveSuperpowers[0], 12);
}

TEST_F(Abilities, ASlotOutsideTheKindIsRefusedAndNothingChanges) {
    struct Row {
        bool active;
        int slot;
    };
    // One step outside each end of the two ranges: 0 to 2 for active abilities, 0 to 4 for passive
    // ones.
    const Row rows[] = {{true, -1}, {true, 3}, {false, -1}, {false, 5}};
    int id = 30;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slot);
        RecordedAbility& a = items.ability(++id, r.active);
        // Cleared for each row, because slot -1 comes up twice and the first row's error would
        // otherwise satisfy the later check.
        log.clear();
        EXPECT_FALSE(PlayerAbilityManager::AddAbility(a, r.slot));
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "ability slot " + std::to_string(r.slot)));
        EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(a));
    }
    EXPECT_TRUE(switches().empty());
    EXPECT_FALSE(Game::BaseProfile::HasKey("Loadout")) << "nothing was stored";
    // The widest slots of each kind are taken.
    EXPECT_TRUE(PlayerAbilityManager::AddAbility(items.ability(41, true), 2));
    EXPECT_TRUE(PlayerAbilityManager::AddAbility(items.ability(42, false), 4));
}

TEST_F(Abilities, RemovingEmptiesTheFirstSlotWithTheIdAndAlwaysStores) {
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& landing = items.ability(21, false);
    PlayerAbilityManager::AddAbility(fly, 1);
    switches().clear();

    // Not equipped: nothing switched off, the loadout stored all the same.
    Game::BaseProfile::ClearValue("Loadout");
    PlayerAbilityManager::RemoveAbility(landing);
    EXPECT_TRUE(switches().empty());
    ASSERT_TRUE(storedLoadout());
    // The store is rebuilt from the slots in use: ability 11 is still in slot 1, although the call
    // was about another ability.
    EXPECT_EQ(storedLoadout()->ActiveSuperpowers, (std::vector<int>{0, 11, 0}));

    PlayerAbilityManager::RemoveAbility(fly);
    EXPECT_EQ(switches(), (std::vector<std::string>{"-11"}));
    EXPECT_FALSE(PlayerAbilityManager::ActiveAbilities()[1]);
    EXPECT_EQ(storedLoadout()->ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
}

// SkinCanBeRemoved() asks whether some equipped ability other than the given one still needs the
// skin. The cape belongs to both abilities, the boots to `fly` alone.
TEST_F(Abilities, ASkinSharedByTwoEquippedAbilitiesStaysWhenOneGoes) {
    GameObject& wardrobe = object("Wardrobe");
    Skin& cape = wardrobe.addComponent<Skin>();
    cape.ID = 70;
    Skin& boots = wardrobe.addComponent<Skin>();
    boots.ID = 71;
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& landing = items.ability(21, false);
    fly.RelatedSkins = {Ref<Game::GameItemSkin>(&cape), Ref<Game::GameItemSkin>(&boots)};
    landing.RelatedSkins = {Ref<Game::GameItemSkin>(&cape)};
    PlayerAbilityManager::AddAbility(fly, 0);
    // Slot 0 is used twice without a clash, since active and passive abilities have separate
    // slots.
    PlayerAbilityManager::AddAbility(landing, 0);

    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(cape, fly)) << "the landing still needs the cape";
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(boots, fly));
    EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(cape, landing));
    PlayerAbilityManager::RemoveAbility(landing);
    // With the landing gone, `fly` is the only one left that uses the cape, and the ability asked
    // about does not count against removal.
    EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(cape, fly));
}

TEST_F(Abilities, LoadingFillsTheStoredSlotsAndEmptiesEveryOther) {
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& rope = items.ability(12, true);
    RecordedAbility& landing = items.ability(21, false);
    RecordedAbility& stale = items.ability(13, true);
    // Fills active slot 0 beforehand, so that loading has something to clear there.
    PlayerAbilityManager::AddAbility(stale, 0);  // equipped before a new game

    // A reference to the loadout in memory: the edits below are what LoadAbilities() reads, with
    // no store in between.
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    loadout.ActiveSuperpowers = {0, 12, 999};  // 999: no such item
    // Ability 11 is an active one listed in a passive slot. Loading goes by the stored place and
    // puts it there without checking its kind.
    loadout.PasiveSuperpowers = {21, 0, 0, 0, 11};
    switches().clear();
    PlayerAbilityManager::LoadAbilities();

    const auto& active = PlayerAbilityManager::ActiveAbilities();
    const auto& pasive = PlayerAbilityManager::PasiveAbilities();
    EXPECT_FALSE(active[0]) << "a slot stored empty is emptied";
    EXPECT_EQ(active[1].get(), &rope);
    EXPECT_FALSE(active[2]) << "an unknown item leaves the slot empty";
    EXPECT_EQ(pasive[0].get(), &landing);
    EXPECT_EQ(pasive[4].get(), &fly);
    EXPECT_TRUE(switches().empty()) << "loading switches nothing";

    // Switching on is a step of its own after loading. A caller that only loads has filled slots
    // with abilities that were never enabled.
    PlayerAbilityManager::EnableEbilities();
    EXPECT_EQ(switches(), (std::vector<std::string>{"+12", "+21", "+11"})) << "active slots first, in slot order";
}

TEST_F(Abilities, ANewEngineStartsWithEmptySlots) {
    PlayerAbilityManager::AddAbility(items.ability(11, true), 0);
    {
        // Ability 11 was just added under the fixture's engine, yet the slots read while `other`
        // lives are empty, so nothing carries over between engines.
        Engine other(testkit::testOptions(wallClock, {}));
        for (const auto& slot : PlayerAbilityManager::ActiveAbilities()) EXPECT_FALSE(slot);
    }
}

// The equipped abilities live in the preferences store on disk: they come
// back after a restart of the engine on the same data.
TEST(AbilitiesOnDisk, EquippedAbilitiesComeBackAfterARestart) {
    testkit::TempDir folder("abilities");
    FixedWallClock wallClock;
    LogCapture log;
    // Both starts use the same preferences file, which is what links the two runs. The scene is
    // made active here because Catalogue puts its registry into it.
    auto boot = [&] {
        EngineOptions options = testkit::testOptions(wallClock, {});
        options.prefsFile = folder.path() / "prefs.db";
        options.dataFolder = folder.path();
        auto host = std::make_unique<Engine>(std::move(options));
        Scene& scene = host->world().createScene("Test", -1, {});
        host->world().setActiveScene(&scene);
        return host;
    };
    {
        auto host = boot();
        Catalogue items;
        // On the first run nothing is stored yet, so a new loadout is created with a warning.
        PlayerStoreProfile::LoadLoadout();
        EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "Cant find saved loadout. Creating new one."));
        PlayerAbilityManager::AddAbility(items.ability(11, true), 1);
        PlayerAbilityManager::AddAbility(items.ability(21, false), 3);
        host->quit();
    }
    // The recorded switches are static and survive the first engine, so they are cleared by hand.
    switches().clear();
    {
        auto host = boot();
        Catalogue items;
        // These are new objects with the old ids. The store holds only ids, so the items must be
        // registered before LoadAbilities() can find them.
        RecordedAbility& fly = items.ability(11, true);
        RecordedAbility& landing = items.ability(21, false);
        EXPECT_FALSE(PlayerAbilityManager::ActiveAbilities()[1]) << "nothing before the scene start loads them";
        // What the scene start runs: the loadout, then the slots, then the switches.
        PlayerStoreProfile::LoadLoadout();
        // The order matters: this reads the loadout that LoadLoadout() has just brought in, and
        // EnableEbilities() then works on the slots filled here.
        PlayerAbilityManager::LoadAbilities();
        PlayerAbilityManager::EnableEbilities();
        EXPECT_EQ(PlayerAbilityManager::ActiveAbilities()[1].get(), &fly);
        EXPECT_EQ(PlayerAbilityManager::PasiveAbilities()[3].get(), &landing);
        EXPECT_EQ(switches(), (std::vector<std::string>{"+11", "+21"}));
    }
}

TEST_F(Abilities, AStoredLoadoutWithTheWrongNumberOfSlotsIsReadSafelyAndStoredWhole) {
    RecordedAbility& fly = items.ability(11, true);
    RecordedAbility& landing = items.ability(21, false);
    Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    loadout.ActiveSuperpowers = {11};                    // an old or damaged record: too few
    // Seven entries for five slots: 21 stands at index 5, just past the last slot, so `landing` is
    // not equipped.
    loadout.PasiveSuperpowers = {0, 0, 0, 0, 0, 21, 7};  // and too many
    PlayerAbilityManager::LoadAbilities();
    EXPECT_EQ(PlayerAbilityManager::ActiveAbilities()[0].get(), &fly);
    EXPECT_FALSE(PlayerAbilityManager::ActiveAbilities()[1]);
    for (const auto& slot : PlayerAbilityManager::PasiveAbilities())
        EXPECT_FALSE(slot) << "entries past the slots are ignored";
    EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(landing));

    PlayerAbilityManager::SaveAbilities();
    // Saving writes one entry per slot. The short list {11} grows to {11, 0, 0}, and the surplus
    // 21 and 7 are gone from the store.
    EXPECT_EQ(storedLoadout()->ActiveSuperpowers, (std::vector<int>{11, 0, 0}));
    EXPECT_EQ(storedLoadout()->PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
