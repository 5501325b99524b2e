// The game scene's item side as a player meets it: a new game's kit of
// abilities and a pistol equipped by the shop's start-up, a stored loadout
// used as stored, the flight and rope buttons working the hero, and the
// pistol shooting through the aiming service's crosshair.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "content/items/GameItems.hpp"
#include "content/scenes/GameControls.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAbility.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/TempFolder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace {

using content::items::ItemIds;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::TargetManager;
using Game::Shop::ShopManager;

// A fixed step of a sixtieth of a second: 60 frames are one second of game time, and frames(10)
// about 0.17 s.
constexpr float kDelta = 1.0f / 60.0f;

// The constructor only builds the engine, and each test calls load() itself, so a test can check
// or write the stored progress before the scene reads it. The hero pointers stay null until load()
// has run.
class GameLoadout : public ::testing::Test {
protected:
    GameLoadout() { game = content::testing::projectEngine(); }
    // Loads the game scene and runs its first second.
    void load() {
        game->scenes().load("Game");
        frames(60);
        const Game::PlayerManager* players = Game::PlayerManager::Instance();
        // ASSERT_* returns from the function it stands in, so it needs one that returns void. That
        // is why these checks are in load() and not in the constructor.
        ASSERT_NE(players, nullptr);
        hero = players->Player.get();
        ASSERT_NE(hero, nullptr);
        driver = hero->gameObject().get<AnimationController>();
        holder = hero->gameObject().get<Game::WeaponController>();
        ASSERT_NE(driver, nullptr);
        ASSERT_NE(holder, nullptr);
    }
    void frames(int n) { game->runFrames(n, kDelta); }
    // A widget of the on-foot controls (or of `panel`), shown or hidden.
    engine::GameObject& widget(const std::string& name, std::string_view panel = content::kGroundControlsPath) {
        // Found in two steps: the active "UI" root through the world, then the path below it,
        // which also reaches hidden objects. The tests need that, since they hold buttons that are
        // swapped off or belong to a panel not yet shown.
        engine::GameObject* ui = game->world().find("UI");
        engine::GameObject* o = ui ? ui->findPath(std::string(panel) + "/" + name) : nullptr;
        // A reference cannot be null, and ASSERT_* does not compile in a function that returns a
        // value. The exception fails the test with the widget's name.
        if (!o) throw std::runtime_error("no widget " + name);
        return *o;
    }
    // Holds finger 7 down for `frameCount` frames, then runs one more so that the release is
    // processed too: 4 frames by default. Other touches in these tests use other finger ids, so
    // they can overlap.
    void tap(engine::GameObject& button, int frameCount = 3) {
        game->device().touchBegin(7, engine::uitest::screenCenter(*game, button));
        frames(frameCount);
        game->device().touchEnd(7);
        frames(1);
    }

    // Owns the engine and with it the world. The raw pointers below point into the loaded scene
    // and must not be used once the engine is gone or another scene has replaced it.
    std::unique_ptr<engine::Engine> game;
    Game::Player* hero = nullptr;
    AnimationController* driver = nullptr;
    Game::WeaponController* holder = nullptr;
};

TEST_F(GameLoadout, TheRegistryHoldsEveryItemOnceAndEachWeaponItemItsTemplate) {
    load();
    const Game::ItemsManager* registry = Game::ItemsManager::Instance();
    ASSERT_NE(registry, nullptr);
    std::set<int> ids;
    // `true` takes in inactive objects, so an item that is switched off is checked as well.
    for (const Game::GameItem* item : game->world().find("Items")->getAllInChildren<Game::GameItem>(true)) {
        EXPECT_TRUE(ids.insert(item->ID).second) << "one item per ID: " << item->ID;
        // Compares addresses: the registry must return this very object. With two items on one ID,
        // at least one of them would fail here, besides the failed insert above.
        EXPECT_EQ(registry->GetItem(item->ID), item) << item->ShopVariables.Name;
        if (const auto* weapon = dynamic_cast<const Game::GameItemWeapon*>(item)) {
            EXPECT_NE(weapon->Weapon.get(), nullptr) << item->ShopVariables.Name;
        }
    }
    // The loop above would pass with no items at all, so the IDs the other tests rely on are named
    // one by one.
    for (int id : {ItemIds::Flight, ItemIds::Rope, ItemIds::SuperKick, ItemIds::WallClimb, ItemIds::RopeInFlight,
                   ItemIds::SuperLanding, ItemIds::Pistol, ItemIds::Ammo9mm})
        EXPECT_TRUE(ids.contains(id)) << id;
}

TEST_F(GameLoadout, ANewGameGivesTheHeroHisPowersAndAPistolInHand) {
    // Must come before load(): the first entry into the scene stores the loadout under this key,
    // as the check after load() shows.
    ASSERT_FALSE(Game::BaseProfile::HasKey(Game::PlayerStoreProfile::loadoutSavingKey)) << "a new game";
    load();
    const Game::Loadout& loadout = Game::PlayerStoreProfile::CurrentLoadout();
    // Whole vectors are compared, so order and length count too: three active slots, and five
    // passive ones of which four hold 0, an empty slot.
    EXPECT_EQ(loadout.ActiveSuperpowers, (std::vector<int>{ItemIds::Flight, ItemIds::Rope, ItemIds::SuperKick}));
    EXPECT_EQ(loadout.PasiveSuperpowers, (std::vector<int>{ItemIds::WallClimb, 0, 0, 0, 0}));
    EXPECT_TRUE(Game::BaseProfile::HasKey(Game::PlayerStoreProfile::loadoutSavingKey)) << "the kit is stored";

    // In the ability slots and switched on.
    const auto& active = Game::PlayerAbilityManager::ActiveAbilities();
    ASSERT_NE(active[0].get(), nullptr);
    EXPECT_EQ(active[0]->ID, ItemIds::Flight);
    EXPECT_EQ(Game::PlayerAbilityManager::PasiveAbilities()[0]->ID, ItemIds::WallClimb);
    EXPECT_TRUE(driver->UseSuperFly);
    EXPECT_TRUE(driver->useRope);
    EXPECT_TRUE(driver->EnableClimbWalls);
    EXPECT_FALSE(driver->UseRopeWhileFlying) << "an upgrade the kit leaves to the shop";
    // `true` also searches inactive children, so what is tested is the kick's own enabled flag.
    EXPECT_TRUE(hero->gameObject().getInChildren<Game::SuperKick>(true)->enabled());
    EXPECT_TRUE(widget("FlyButton").activeSelf());

    // Owned: each in the table of its currency, the rounds as one stack.
    for (int id : {ItemIds::Flight, ItemIds::Rope, ItemIds::SuperKick, ItemIds::WallClimb})
        EXPECT_EQ(ShopManager::GetBIValue(id, true), 1) << id;
    EXPECT_EQ(ShopManager::GetBIValue(ItemIds::Pistol, false), 1);
    // Only more than zero is asked for, so the size of the kit's stack can change without breaking
    // the test.
    EXPECT_GT(ShopManager::GetBIValue(ItemIds::Ammo9mm, false), 0);

    // The pistol in its slot and in hand, its magazine on the HUD.
    EXPECT_EQ(loadout.Weapons.Find(Game::Loadout::KeyFromWeaponSlot(content::items::kKitPistolSlot))
                  ? *loadout.Weapons.Find(Game::Loadout::KeyFromWeaponSlot(content::items::kKitPistolSlot))
                  : 0,
              ItemIds::Pistol);
    // Bare fists are a current weapon too, as the stored-loadout test shows. The cast gives null
    // for anything that is not a ranged weapon.
    const auto* pistol = dynamic_cast<const Game::RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr) << "a firearm in hand";
    EXPECT_EQ(pistol->WeaponNameInList, Game::WeaponNameList::Glock);
    EXPECT_EQ(holder->currentSlotIndex, content::items::kKitPistolSlot);
    ASSERT_NE(holder->AmmoText.get(), nullptr) << "the HUD's counter";
    EXPECT_TRUE(holder->AmmoText->gameObject().activeSelf()) << "shown while a firearm is in hand";
    // Compared with the weapon's own text, so the test does not depend on how the counter is
    // formatted.
    EXPECT_EQ(holder->AmmoText->text, pistol->AmmoCountText());
}

TEST_F(GameLoadout, AStoredLoadoutIsUsedAsStoredAndGetsNoKit) {
    Game::Loadout stored;
    // One ability and two empty slots, unlike the kit's three. A kit given by mistake would show
    // up in the comparison after load().
    stored.ActiveSuperpowers = {ItemIds::Rope, 0, 0};
    Game::PlayerStoreProfile::CurrentLoadout() = stored;
    // Saving before load() creates the key that marks a game as begun. Without it the scene would
    // treat this as a new game and hand out the kit.
    Game::PlayerStoreProfile::SaveLoadout();
    load();
    EXPECT_EQ(Game::PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers, (std::vector<int>{ItemIds::Rope, 0, 0}));
    EXPECT_TRUE(driver->useRope);
    EXPECT_FALSE(driver->UseSuperFly) << "no flight without its ability";
    EXPECT_FALSE(driver->EnableClimbWalls);
    EXPECT_FALSE(hero->gameObject().getInChildren<Game::SuperKick>(true)->enabled());
    // Ownership is checked apart from the loadout: a kit could be given to the shop's tables and
    // still leave the slots untouched.
    EXPECT_EQ(ShopManager::GetBIValue(ItemIds::Flight, true), 0) << "nothing given";
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    EXPECT_EQ(holder->CurrentWeapon()->WeaponNameInList, Game::WeaponNameList::Fists) << "no firearm to draw";
}

TEST_F(GameLoadout, TheFlyButtonTakesTheHeroUpAndDownAndTheRopeButtonIsHis) {
    load();
    engine::GameObject& takeOff = widget("FlyButton");
    engine::GameObject& land = widget("FlyButton", content::kFlyControlsPath);
    ASSERT_EQ(driver->FlyInputs.size(), 2u);
    // Both buttons are called "FlyButton" and differ only in their panel, so addresses are
    // compared: index 0 is the on-foot one, index 1 the one in the flight controls.
    EXPECT_EQ(driver->FlyInputs[0].get(), &takeOff);
    EXPECT_EQ(driver->FlyInputs[1].get(), &land);
    ASSERT_EQ(driver->ShootRopeButtons.size(), 1u);
    EXPECT_EQ(driver->ShootRopeButtons[0].get(), &widget("RopeButton"));
    EXPECT_EQ(driver->SprintButton.get(), &widget("SprintButton"));

    tap(takeOff);
    // With the 4 frames of the tap this is 14 frames, about 0.23 s after the press: the flight has
    // begun, but the buttons are still swapped off.
    frames(10);
    EXPECT_TRUE(driver->IsSuperFlying) << "the button starts the flight";
    EXPECT_TRUE(hero->IsFlying());
    EXPECT_FALSE(takeOff.activeSelf()) << "swapped off as the flight starts";
    EXPECT_FALSE(land.activeSelf());
    // Now 84 frames, or 1.4 s, since the press, which is past the second for which the buttons
    // stay off.
    frames(70);
    EXPECT_TRUE(takeOff.activeSelf()) << "and back a second later";
    // activeInHierarchy() also needs every parent to be active, so this proves that the flight
    // panel is up, not just the button's own flag.
    EXPECT_TRUE(land.activeInHierarchy()) << "the flight controls' button, shown in flight";
    tap(land);
    frames(10);
    EXPECT_FALSE(driver->IsSuperFlying) << "a second press ends it";
}

TEST_F(GameLoadout, ThePistolShootsThroughTheCrosshairAtAHostileInItsWay) {
    load();
    TargetManager* aiming = TargetManager::Instance();
    ASSERT_NE(aiming, nullptr);
    ASSERT_NE(aiming->CrosshairImage.get(), nullptr);
    ASSERT_NE(aiming->CrosshairStart.get(), nullptr);
    auto* pistol = dynamic_cast<Game::RangedWeapon*>(holder->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);

    // Auto-aim off, the crosshair stays at rest (the district's targets do
    // not pull it away); a hostile body 5 m along the ray through it, short
    // of the plaza's low wall.
    EXPECT_TRUE(aiming->UseAutoAim) << "the stored setting's default";
    // This flips the setting, so the check before it matters: had auto-aim been off already, the
    // call would turn it on. The ASSERT after it confirms the result.
    aiming->ChangeAutoAim();
    ASSERT_FALSE(aiming->UseAutoAim);
    frames(2);
    EXPECT_LT(engine::distance(aiming->CurrCrosshairPosition(), aiming->CrosshairStart->position()), 1.0f);
    // Aiming moves the camera over the shoulder; the hostile is placed once it is there.
    game->device().touchBegin(8, engine::uitest::screenCenter(*game, widget("AimButton")));
    frames(60);
    // Taken only after the camera has had a second to move. A ray from the earlier camera position
    // would put the target off the line of the shots.
    const engine::Ray ray = aiming->GetCameraScreenPointToRay();
    engine::GameObject& target = game->scenes().activeScene()->createObject("Hostile");
    target.setLayer(game->settings().layerFromName("Character"));
    // Normalizing makes the 5 a true distance whatever the length of the ray's direction.
    target.transform().setPosition(ray.origin + ray.direction.normalized() * 5.0f);
    target.addComponent<engine::BoxCollider>().setSize({1.0f, 2.0f, 1.0f});
    Game::HitEntity& entity = target.addComponent<Game::HitEntity>();
    entity.Faction = Game::Faction::Gang;
    // Maximum and current health are both raised, so that a second of fire does not use the health
    // up and the damage sum below stays exact.
    entity.Health.Max = entity.Health.Current = 1000.0f;
    frames(2);

    const int rounds = pistol->ammoInCartridgeCount;
    game->device().touchBegin(9, engine::uitest::screenCenter(*game, widget("FireButton")));
    frames(60);
    // The fire finger is lifted before the aim finger, so the shooting ends while the hero still
    // aims.
    game->device().touchEnd(9);
    game->device().touchEnd(8);
    frames(2);
    // Shots are counted by what left the magazine, so the test needs no rate of fire. The count
    // holds as long as no reload refills the magazine during that second.
    const int shots = rounds - pistol->ammoInCartridgeCount;
    EXPECT_GT(shots, 0) << "the fire button shoots the pistol in hand";
    // Health must fall by exactly one Damage for each round fired: three rounds at a Damage of 20,
    // say, would leave 940. A single miss breaks the equality.
    EXPECT_FLOAT_EQ(entity.Health.Current, 1000.0f - static_cast<float>(shots) * pistol->Damage)
        << "every round hits the hostile under the crosshair";
    EXPECT_EQ(aiming->castResult.HitEntity.get(), &entity) << "the shots are the aiming service's casts";
    EXPECT_EQ(holder->AmmoText->text, pistol->AmmoCountText()) << "the counter follows the magazine";
}

// Both counters are changed only in a forked child. Each child gets its own copy of the parent's
// memory, so its count starts at 0 again.
int gStopAt = 0;
int gSaves = 0;
// Differs from the 0 of a finished run, so the parent can tell a chosen stop from a run to the end
// or some other exit.
constexpr int kStopped = 42;
void stopAtTheChosenSave(std::string_view point) {
    if (point == "saved" && ++gSaves == gStopAt) ::_exit(kStopped);
}

// The game with its progress in `file`, as the executable makes it.
std::unique_ptr<engine::Engine> gameWithProgressIn(const std::filesystem::path& file) {
    engine::EngineOptions options;
    options.settings = engine::ProjectSettings::load("resources/ProjectSettings.json");
    options.prefsFile = file;
    return std::make_unique<engine::Engine>(std::move(options));
}

// The stored loadout marks a game as begun, and a begun game gets no kit: so the
// kit and that mark are one save. A kill at any save of a new game's first entry
// into the game scene leaves the whole kit owned with the mark, or neither (the
// next start gives it), never a begun game that owns less.
TEST(NewGameKilled, AKillAtAnySaveOfTheFirstEntryLeavesTheWholeKitOrNone) {
    engine::testkit::TempDir dir("content-new-game");
    const std::filesystem::path file = dir.path() / "prefs.db";
    // Six IDs, the number the check for a begun game expects. An item added to the kit belongs
    // here and in that count.
    const int kit[] = {ItemIds::Flight,    ItemIds::Rope,   ItemIds::SuperKick,
                       ItemIds::WallClimb, ItemIds::Pistol, ItemIds::Ammo9mm};
    int stopAt = 1;
    // Each round kills one save later, until a child gets through without reaching its stop. If
    // the first entry saved 5 times, rounds 1 to 5 would exit with 42 and round 6 with 0.
    for (;; ++stopAt) {
        SCOPED_TRACE("stopped at save " + std::to_string(stopAt));
        // "-wal" and "-shm" are SQLite's companion files. A write-ahead log left from the round
        // before could bring its data back into the new database. `+=` appends to the name itself,
        // where `/=` would start a new path component.
        for (const char* companion : {"", "-wal", "-shm"})
            std::filesystem::remove(std::filesystem::path(file) += companion);
        // No engine is alive in the parent at this point: `next` dies at the end of each round.
        // The child therefore builds its own and has the file to itself.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gStopAt = stopAt;
            // Set before the engine is built, so that saves made during its start-up are counted
            // as well.
            engine::Preferences::setCrashPointHook(stopAtTheChosenSave);
            std::unique_ptr<engine::Engine> game = gameWithProgressIn(file);
            game->scenes().load("Game");
            game->runFrames(60, kDelta);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // False when a signal ended the child, so a real crash is not taken for a chosen stop.
        ASSERT_TRUE(WIFEXITED(status));
        const bool finished = WEXITSTATUS(status) == 0;
        if (!finished) {
            ASSERT_EQ(WEXITSTATUS(status), kStopped);
        }

        // Opens what the child left, as the next start of the game would. No scene is loaded, so
        // no kit is given here and the checks see the stored state alone.
        std::unique_ptr<engine::Engine> next = gameWithProgressIn(file);
        const bool begun = Game::BaseProfile::HasKey(Game::PlayerStoreProfile::loadoutSavingKey);
        // Each item is looked up in both currency tables, since the kit is spread over the two. It
        // counts once, however large its stack is.
        int owned = 0;
        for (int id : kit)
            if (ShopManager::GetBIValue(id, true) + ShopManager::GetBIValue(id, false) > 0) ++owned;
        if (begun) {
            EXPECT_EQ(owned, 6) << "a begun game owns the whole kit";
        } else {
            EXPECT_EQ(owned, 0) << "a game not begun owns nothing yet";
        }
        if (finished) {
            EXPECT_TRUE(begun);
            break;
        }
        // Bounds the loop: if no child ever ran to the end, the test would otherwise go on
        // forever.
        ASSERT_LT(stopAt, 400) << "the first entry never finished";
    }
    // The last round is the one that was not stopped, so the number of saves is one less.
    std::printf("the first entry into the game scene saves %d times\n", stopAt - 1);
}

}  // namespace
