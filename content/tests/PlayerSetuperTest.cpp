// The player set-up tool over the hero from his template: what a body change
// binds (camera, mini-map, stat displays, the transformation and vehicle
// buttons of the game interface) and the two model swaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "camera/panels/ControlPanel.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/Text.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "ui/MenuPanelManager.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "ui/setup/PlayerSetuper.hpp"
#include "ui/stats/StatText.hpp"
#include "vehicles/Transformer.hpp"
#include "weapons/holder/WeaponController.hpp"

using engine::testkit::nearVec;
using Game::ControlsType;
using Game::Tools::PlayerSetuper;

namespace {

// Paths are relative to the "UI" root, since shown() searches from its transform. This one ends in
// a slash, so a button's name can be appended directly.
constexpr const char* kGround = "Canvas/Game/Controls/Character/OnGroundControls/";
// Bone paths from a model's root to each hand. model() tells the right arm from the left by
// comparing the pointer itself with kRightHand, so its loop has to run over these two constants
// and not over copies of their text.
const char* const kRightHand = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
const char* const kLeftHand = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";

// The hero with the game interface around him: the root "UI" with the
// on-ground transformation and get-in buttons, the control panels of the
// vehicles (each with a transformation and a get-out button), the mini-map,
// the camera manager and the default body's health and stamina displays.
class PlayerSetUp : public herotest::HeroTest {
protected:
    // Builds the interface first, then the mini-map and camera manager, and spawns the hero last.
    // The stat displays and the kick button can be bound only after that, because they are stored
    // on the spawned body's components.
    void SetUp() override {
        herotest::HeroTest::SetUp();
        ui = &object("UI");
        // The root stays inactive until the tree below it is complete, with panel types and the
        // first panel assigned, and is then switched on in one go.
        ui->setActive(false);
        ui->addComponent<Game::UIGame>();
        engine::GameObject& canvas = ui->createChild("Canvas", true);
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& game = canvas.createChild("Game", true);
        engine::GameObject& controls = game.createChild("Controls", true);
        engine::GameObject& character = panel(controls, "Character", ControlsType::Character);
        engine::GameObject& onGround = character.createChild("OnGroundControls", true);
        onGround.createChild("Transformation", true);
        onGround.createChild("GetInButton", true);
        // Kept because the kick ability of the default body is given this button at the end of
        // SetUp, and a switched body is expected to end up with the same one.
        kickButton = &onGround.createChild("SuperKickButton", true);
        // These five names are repeated in buttons(), so a panel added here has to be added there
        // to be checked. There is deliberately no Boat panel: one row of the button test lists
        // that type to see what happens when a listed panel does not exist.
        for (auto [name, type] : {std::pair{"Moto", ControlsType::Moto}, std::pair{"Car", ControlsType::Car},
                                  std::pair{"Copter", ControlsType::Copter}, std::pair{"Mech", ControlsType::Mech},
                                  std::pair{"Tank", ControlsType::Tank}}) {
            engine::GameObject& p = panel(controls, name, type);
            p.createChild("Transformation", true);
            p.createChild("GetOutButton", true);
        }
        // FirstOpen needs the PanelAnimator that panel() has already put on the character panel,
        // so the panels have to be built before this.
        controls.addComponent<Game::MenuPanelManager>().FirstOpen =
            engine::Ref<engine::PanelAnimator>(character.get<engine::PanelAnimator>());
        controls.addComponent<Game::ControlsPanelManager>();
        ui->setActive(true);

        object("MiniMap").addComponent<Game::MiniMap>();
        cameras = &object("CameraManager").addComponent<Game::CameraManager>();

        spawn();
        // Only the default body is given displays here. The switching test can therefore tell that
        // a new body showing the same two has taken them over from it.
        healthDisplay = &display("HealthDisplay");
        staminaDisplay = &display("StaminaDisplay");
        player->Health.StatDisplay = engine::Ref<Game::CharacterStatDisplay>(healthDisplay);
        player->stats.stamina.StatDisplay = engine::Ref<Game::CharacterStatDisplay>(staminaDisplay);
        defaultSetup = body->get<Game::PlayerSetuperHelper>();
        // A fatal failure inside SetUp makes googletest skip the test body, so the tests use
        // defaultSetup without checking it again.
        ASSERT_NE(defaultSetup, nullptr);
        Game::SuperKick* kick = body->getInChildren<Game::SuperKick>(true);
        ASSERT_NE(kick, nullptr);
        kick->SuperKickButton = engine::Ref<engine::GameObject>(kickButton);
    }

    // Makes one control panel under `controls` and returns it, so that the caller can hang buttons
    // below it. The type set here is what connects the panel with the entries of
    // TransformationControlsPanels.
    engine::GameObject& panel(engine::GameObject& controls, const char* name, ControlsType type) {
        engine::GameObject& o = controls.createChild(name, true);
        o.addComponent<engine::PanelAnimator>();
        o.addComponent<Game::ControlPanel>().ControlsType = type;
        return o;
    }
    Game::StatText& display(const char* name) {
        engine::GameObject& o = object(name);
        o.addComponent<engine::Text>();
        return o.addComponent<Game::StatText>();
    }
    // Reads the object's own active flag and not that of its parents, so a button inside a closed
    // panel still counts as shown. A path that leads nowhere records a failure and returns false;
    // without that failure a misspelt path would pass for a hidden button.
    bool shown(const std::string& path) {
        engine::Transform* t = ui->transform().find(path);
        // EXPECT rather than ASSERT, because googletest's fatal assertions can only be used in
        // functions returning void. The null check in the return covers the case where this fails.
        EXPECT_NE(t, nullptr) << path;
        return t && t->gameObject().activeSelf();
    }
    // Shown state of every button the set-up decides, by path under the interface root.
    std::vector<std::pair<std::string, bool>> buttons() {
        std::vector<std::pair<std::string, bool>> all;
        for (const char* b : {"Transformation", "GetInButton"})
            all.emplace_back(std::string(kGround) + b, shown(std::string(kGround) + b));
        // Two ground buttons and two for each of five panels make 12 entries. The paths are
        // assembled exactly as the test rows spell them, since they are compared as whole strings.
        for (const char* p : {"Moto", "Car", "Copter", "Mech", "Tank"})
            for (const char* b : {"Transformation", "GetOutButton"}) {
                const std::string path = std::string("Canvas/Game/Controls/") + p + "/" + b;
                all.emplace_back(path, shown(path));
            }
        return all;
    }

    // These pointers are filled by SetUp and own nothing; the objects belong to the scene.
    engine::GameObject* ui = nullptr;
    engine::GameObject* kickButton = nullptr;
    Game::CameraManager* cameras = nullptr;
    Game::StatText* healthDisplay = nullptr;
    Game::StatText* staminaDisplay = nullptr;
    // The set-up helper on the default body. Tests change its panel list in place to turn the same
    // hero into a transformer or back.
    Game::PlayerSetuperHelper* defaultSetup = nullptr;
};

// Reruns the interface set-up on one body with different panel lists. An empty list means a body
// that cannot transform: it gets the get-in button and every get-out button. With a non-empty list
// those are all hidden, even on panels not listed, and the transformation buttons appear on the
// ground and on the listed panels.
TEST_F(PlayerSetUp, TheButtonsFollowWhetherTheBodyCanTransformAndWhichPanelsItLists) {
    struct Row {
        const char* what;
        std::vector<ControlsType> panels;
        std::vector<std::string> shownButtons;  // the rest are hidden
    };
    const std::string car = "Canvas/Game/Controls/Car/", mech = "Canvas/Game/Controls/Mech/";
    // Of the 12 buttons the rows expect 6, 3 and 1 shown. The rows run on the same interface, so
    // each one also checks that buttons shown by the row before are hidden again.
    const Row rows[] = {
        {"a body that cannot transform",
         {},
         {std::string(kGround) + "GetInButton", "Canvas/Game/Controls/Moto/GetOutButton", car + "GetOutButton",
          "Canvas/Game/Controls/Copter/GetOutButton", mech + "GetOutButton", "Canvas/Game/Controls/Tank/GetOutButton"}},
        {"a transformer of car and mech",
         {ControlsType::Car, ControlsType::Mech},
         {std::string(kGround) + "Transformation", car + "Transformation", mech + "Transformation"}},
        {"a transformer whose only panel has no button here",
         {ControlsType::Boat},
         {std::string(kGround) + "Transformation"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        defaultSetup->TransformationControlsPanels = r.panels;
        // The same helper is passed for both parameters, so no body change is involved and the
        // panel list is the only thing that differs between rows.
        PlayerSetuper::SetUpUI(*defaultSetup, *defaultSetup);
        for (const auto& [path, isShown] : buttons()) {
            const bool expected = std::find(r.shownButtons.begin(), r.shownButtons.end(), path) != r.shownButtons.end();
            EXPECT_EQ(isShown, expected) << path;
        }
    }
}

// Uses the hero template unchanged, so the new body has the default body's abilities and only the
// bindings should differ. Every check compares identities, because the two bodies would look alike
// by value.
TEST_F(PlayerSetUp, SwitchingAndResettingTheBodyRebindsCameraMiniMapDisplaysAndTheKickButton) {
    const engine::GameObject& variant = *world().templateObject(content::hero::kHeroTemplate);
    manager->SwitchPlayer(variant);
    engine::GameObject* switched = manager->currPlayerInstance.get();
    ASSERT_NE(switched, nullptr);
    Game::Player* newPlayer = switched->get<Game::Player>();
    ASSERT_NE(newPlayer, player);
    EXPECT_EQ(cameras->CameraTarget.get(), &newPlayer->transform());
    EXPECT_EQ(Game::MiniMap::Instance()->Target.get(), switched);
    EXPECT_EQ(newPlayer->Health.StatDisplay.get(), healthDisplay) << "the default body's displays show the new body";
    EXPECT_EQ(newPlayer->stats.stamina.StatDisplay.get(), staminaDisplay);
    const Game::SuperKick* newKick = switched->getInChildren<Game::SuperKick>(true);
    ASSERT_NE(newKick, nullptr);
    EXPECT_EQ(newKick->SuperKickButton.get(), kickButton) << "the new body's kick shows the interface's button";
    EXPECT_TRUE(shown(std::string(kGround) + "GetInButton"));
    EXPECT_FALSE(shown(std::string(kGround) + "Transformation"));

    // The default body was only set aside by the switch, so the fixture's `player` and `body` are
    // still valid and must be bound again.
    manager->ResetPlayer();
    EXPECT_EQ(cameras->CameraTarget.get(), &player->transform());
    EXPECT_EQ(Game::MiniMap::Instance()->Target.get(), body);
    EXPECT_EQ(player->Health.StatDisplay.get(), healthDisplay);
}

// A model with the two arms' bones; the old one also holds the three placeholders.
engine::GameObject& model(engine::GameObject& root, bool withHolders) {
    engine::Transform* right = nullptr;
    engine::Transform* left = nullptr;
    // Walks each path from the root and creates the bones that are missing. The second arm finds
    // metarig, hips, spine and chest already there and branches off at the shoulder, so both arms
    // share one spine.
    for (const char* path : {kRightHand, kLeftHand}) {
        engine::GameObject* at = &root;
        std::string rest = path;
        while (!rest.empty()) {
            // For "metarig/hips" the first pass takes "metarig" and leaves "hips". The next finds
            // no slash, so substr takes the whole remainder and `rest` becomes empty, which ends
            // the loop.
            const std::size_t slash = rest.find('/');
            const std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            engine::Transform* next = at->transform().find(name);
            at = next ? &next->gameObject() : &at->createChild(name);
            // Each bone sits 0.1 above its parent, so a hand, eighth in its chain, is 0.8 above
            // the root. Bones shared by both arms are simply given the same value twice.
            at->transform().setLocalPosition({0.0f, 0.1f, 0.0f});
        }
        (path == kRightHand ? right : left) = &at->transform();
    }
    // Only the old model gets placeholders, so any found under the new model must have come from
    // the switch. The 0.05 offset of the first one would expose a holder snapped to the hand's
    // origin.
    if (withHolders) {
        right->gameObject().createChild("WeaponsPlaceholder").transform().setLocalPosition({0.05f, 0.0f, 0.0f});
        right->gameObject().createChild("HookPlaceholder");
        left->gameObject().createChild("LeftWeaponsPlaceholder");
    }
    root.createChild("Skin").addComponent<engine::SkinnedMeshRenderer>();
    root.addComponent<engine::Animator>();
    return root;
}

TEST_F(PlayerSetUp, SwitchingTheModelMovesTheHoldersIntoTheNewHandsAndHandsTheModelToTheDriver) {
    engine::Transform& parent = body->transform();
    engine::GameObject& old = model(body->createChild("OldModel"), true);
    // Lifted off the body's origin, so that a new model placed at the parent's origin instead of
    // at the old model's position would fail the check.
    old.transform().setLocalPosition({0.0f, 0.2f, 0.0f});
    engine::GameObject& prefab = model(object("NewModelTemplate"), false);
    Game::Transformer& transformer = body->addComponent<Game::Transformer>();
    defaultSetup->TransformationControlsPanels = {ControlsType::Car};
    // Read before the switch, because afterwards the holder can no longer be found under the old
    // model.
    const engine::Vec3 holderAt = old.transform().find(std::string(kRightHand) + "/WeaponsPlaceholder")->position();

    engine::GameObject* created = PlayerSetuper::SwitchModel(*defaultSetup, prefab, old);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->transform().parent(), &parent);
    EXPECT_TRUE(nearVec(created->transform().position(), old.transform().position(), 1e-5f));
    engine::Transform* holder = created->transform().find(std::string(kRightHand) + "/WeaponsPlaceholder");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(nearVec(holder->position(), holderAt, 1e-5f)) << "the holder keeps its world placement";
    EXPECT_NE(created->transform().find(std::string(kRightHand) + "/HookPlaceholder"), nullptr);
    EXPECT_NE(created->transform().find(std::string(kLeftHand) + "/LeftWeaponsPlaceholder"), nullptr);
    // The holders are moved, not copied: the old hand must have lost its own.
    EXPECT_EQ(old.transform().find(std::string(kRightHand) + "/WeaponsPlaceholder"), nullptr);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(&old).alive()) << "the old model is left in place";

    const engine::SkinnedMeshRenderer* skin = created->getInChildren<engine::SkinnedMeshRenderer>(true);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->shadowCastingMode, engine::ShadowCastingMode::On);
    EXPECT_FALSE(skin->receiveShadows);
    EXPECT_EQ(skin->motionVectorGenerationMode, engine::MotionVectorGenerationMode::ForceNoMotion);
    EXPECT_FALSE(skin->skinnedMotionVectors);
    EXPECT_EQ(skin->lightProbeUsage, engine::LightProbeUsage::Off);
    EXPECT_EQ(skin->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
    EXPECT_EQ(driver->CharacterModel.get(), created);
    EXPECT_EQ(transformer.robotModel.get(), created);

    // The car model: a new inactive copy replaces the old one, which goes.
    engine::GameObject& oldCar = body->createChild("Car");
    oldCar.transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    engine::GameObject& carTemplate = object("CarTemplate");
    carTemplate.createChild("Skin").addComponent<engine::SkinnedMeshRenderer>();
    // A reference that can be asked whether its object is still alive, needed because `oldCar`
    // must not be touched once the object is gone.
    const engine::Ref<engine::GameObject> oldCarRef(&oldCar);
    engine::GameObject* car = PlayerSetuper::SwitchTransformationModel(*defaultSetup, carTemplate, oldCar);
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(car->transform().parent(), &parent);
    // Reading `oldCar` is still possible here, as its removal is only checked after the next
    // frame. This comparison has to stay ahead of that frame() call.
    EXPECT_TRUE(nearVec(car->transform().position(), oldCar.transform().position(), 1e-5f));
    EXPECT_FALSE(car->getInChildren<engine::SkinnedMeshRenderer>(true)->skinnedMotionVectors);
    EXPECT_EQ(transformer.transformationModel.get(), car);
    frame();
    EXPECT_FALSE(oldCarRef.alive());
}

// Puts widgets on the default body's weapon controller and driver, then switches through four
// variants without a reset in between. From the second row on, the body being replaced is itself a
// switched one, and the widgets must still arrive.
TEST_F(PlayerSetUp, ANewBodyTakesTheDefaultBodysWidgetsAndShowsTheRopeAndFlightOnesByItsAbilities) {
    // The default body's widgets, as the game interface hands them over.
    engine::GameObject& hud = object("Hud");
    engine::Text& ammo = hud.createChild("Ammo").addComponent<engine::Text>();
    engine::Image& weaponImage = hud.createChild("WeaponImage").addComponent<engine::Image>();
    engine::GameObject& sprint = hud.createChild("Sprint");
    engine::GameObject& ropeA = hud.createChild("RopeA");
    engine::GameObject& ropeB = hud.createChild("RopeB");
    engine::GameObject& flyA = hud.createChild("FlyA");
    engine::GameObject& flyB = hud.createChild("FlyB");
    Game::WeaponController* defaultWeapons = defaultSetup->WeaponController.get();
    ASSERT_NE(defaultWeapons, nullptr);
    defaultWeapons->AmmoText = engine::Ref<engine::Text>(&ammo);
    defaultWeapons->WeaponImage = engine::Ref<engine::Image>(&weaponImage);
    driver->SprintButton = engine::Ref<engine::GameObject>(&sprint);
    // The order in these lists matters: the checks below expect ropeB at index 1 and flyA at index
    // 0 on the new driver.
    driver->ShootRopeButtons = {engine::Ref<engine::GameObject>(&ropeA), engine::Ref<engine::GameObject>(&ropeB)};
    driver->FlyInputs = {engine::Ref<engine::GameObject>(&flyA), engine::Ref<engine::GameObject>(&flyB)};

    // Variants of the hero kept on an inactive shelf, as templates are kept.
    engine::GameObject& shelf = object("Shelf");
    shelf.setActive(false);
    struct Row {
        const char* what;
        bool rope, fly;
    };
    // All four combinations, ordered so that visibility has to change both ways. Flight is hidden
    // by the second row and shown again by the third, while the rope goes from shown to hidden, so
    // state left over from an earlier row is caught.
    const Row rows[] = {
        {"a body with rope and flight", true, true},
        {"a body with the rope only", true, false},
        {"a body that flies only", false, true},
        {"a body with neither", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row changes its own copy, so the ability flags never reach the shared hero
        // template.
        engine::GameObject& variant =
            world().instantiate(*world().templateObject(content::hero::kHeroTemplate), &shelf.transform());
        Game::PlayerSetuperHelper* variantSetup = variant.get<Game::PlayerSetuperHelper>();
        variantSetup->Rope = r.rope;
        variantSetup->SuperFly = r.fly;
        manager->SwitchPlayer(variant);
        engine::GameObject* switched = manager->currPlayerInstance.get();
        ASSERT_NE(switched, nullptr);
        const Game::PlayerSetuperHelper* setup = switched->get<Game::PlayerSetuperHelper>();
        const Game::WeaponController* weapons = setup->WeaponController.get();
        ASSERT_NE(weapons, nullptr);
        // Without this, the widget checks would pass trivially if the new body's helper still
        // pointed at the default body's controller. The driver is guarded in the same way below.
        ASSERT_NE(weapons, defaultWeapons);
        EXPECT_EQ(weapons->AmmoText.get(), &ammo);
        EXPECT_EQ(weapons->WeaponImage.get(), &weaponImage);
        const AnimationController* newDriver = setup->AnimationController.get();
        ASSERT_NE(newDriver, nullptr);
        ASSERT_NE(newDriver, driver);
        EXPECT_EQ(newDriver->SprintButton.get(), &sprint);
        // Fatal, because the next line indexes into the list and must not run on a shorter one.
        ASSERT_EQ(newDriver->ShootRopeButtons.size(), 2u);
        EXPECT_EQ(newDriver->ShootRopeButtons[1].get(), &ropeB);
        ASSERT_EQ(newDriver->FlyInputs.size(), 2u);
        EXPECT_EQ(newDriver->FlyInputs[0].get(), &flyA);
        for (const engine::GameObject* o : {&ropeA, &ropeB}) EXPECT_EQ(o->activeSelf(), r.rope) << o->name();
        for (const engine::GameObject* o : {&flyA, &flyB}) EXPECT_EQ(o->activeSelf(), r.fly) << o->name();
        EXPECT_TRUE(sprint.activeSelf()) << "the sprint button is handed over as it is";
    }
}

}  // namespace
