/*
 * Checks how the hero's components are read into a movement state and a weapon name, and how these
 * become lines of trace text. The first tests set component fields by hand and read them back at
 * once, mostly without running a frame. The last two keep a trace on a temporary file, run the
 * engine frame and then the trace, and read the file back afterwards. There the order of lines and
 * the frame numbers are part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/HeroState.hpp"
#include "app/RunTrace.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/body/Player.hpp"
#include "player/damage/DamageType.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace {

class Trace : public engine::testkit::EngineTest {};

// Everything the file received.
std::string contents(std::FILE* f) {
    // Moves back to the start before reading, because the stream was just written. The file stays
    // open, and the caller closes it.
    std::rewind(f);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, f)) text += buffer;
    return text;
}

TEST_F(Trace, ALineNamesTheSceneAndTheHeroOrItsAbsence) {
    frame();
    // Without a hero the line is still written and still names the scene.
    const std::string none = app::traceLine(engine);
    EXPECT_NE(none.find("Test"), std::string::npos) << none;
    EXPECT_NE(none.find("no hero"), std::string::npos) << none;

    engine::GameObject& body = object("Hero");
    body.transform().setPosition({1.5f, 0.15f, -3.0f});
    body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& hero = body.addComponent<Game::Player>();
    hero.Health.Max = 250.0f;
    hero.Health.Current = 200.0f;
    // The blanks in the expected text count: the state is padded to a column, so the five letters
    // of Stand are followed by four spaces. The facing is the turn about the y axis, 90 degrees
    // here.
    const std::string line = app::traceLine(engine);
    EXPECT_NE(line.find("hero at (1.50, 0.15, -3.00) facing 90.0 Stand    health 200.0/250.0 weapon none"),
              std::string::npos)
        << line;
}

TEST_F(Trace, TheMovementStateIsTheDriversStateToldApartByWhatTheBodyDoes) {
    using Game::Character::CharacterController::Enums::AnimState;
    engine::GameObject& body = object("Hero");
    auto& hero = body.addComponent<Game::Player>();
    auto& rigidbody = body.addComponent<engine::Rigidbody>();
    rigidbody.setUseGravity(false);
    auto& driver = body.addComponent<Game::Character::CharacterController::AnimationController>();
    struct Case {
        AnimState state;
        bool onGround;
        bool gliding;
        bool rope;
        engine::Vec3 velocity;
        app::MovementState expected;
    };
    // AnimState::Move alone covers several movements, told apart by ground, glide, rope and speed.
    // On the ground a speed of 0.1 still stands, (1, 0, 1) with a speed of about 1.41 walks, and 5
    // runs. In the air the same state is a fall, a glide if the glide flag is set, or a rope swing
    // if the rope is active. Other states decide by themselves, and Fly and FlyAim share one
    // result.
    const Case cases[] = {
        {AnimState::Move, true, false, false, {0.0f, 0.0f, 0.1f}, app::MovementState::Stand},
        {AnimState::Move, true, false, false, {1.0f, 0.0f, 1.0f}, app::MovementState::Walk},
        {AnimState::Move, true, false, false, {0.0f, 0.0f, 5.0f}, app::MovementState::Run},
        {AnimState::Move, false, false, false, {0.0f, -4.0f, 0.0f}, app::MovementState::Fall},
        {AnimState::Move, false, true, false, {0.0f, -2.0f, 5.0f}, app::MovementState::Glide},
        {AnimState::MoveAim, true, false, false, {0.0f, 0.0f, 0.0f}, app::MovementState::Aim},
        {AnimState::Jump, false, false, false, {0.0f, 5.0f, 0.0f}, app::MovementState::Jump},
        {AnimState::WallClimb, false, false, false, {0.0f, 1.0f, 0.0f}, app::MovementState::Climb},
        {AnimState::Obstacle, true, false, false, {0.0f, 1.0f, 0.0f}, app::MovementState::Obstacle},
        {AnimState::Fly, false, false, false, {0.0f, 0.0f, 10.0f}, app::MovementState::Fly},
        {AnimState::FlyAim, false, false, false, {0.0f, 0.0f, 0.0f}, app::MovementState::Fly},
        {AnimState::Move, false, false, true, {0.0f, 3.0f, 8.0f}, app::MovementState::Rope},
        {AnimState::Crouch, true, false, false, {0.0f, 0.0f, 0.0f}, app::MovementState::Crouch},
        {AnimState::Death, true, false, false, {0.0f, 0.0f, 0.0f}, app::MovementState::Dead},
    };
    for (const Case& c : cases) {
        // The rows share one driver and one body, so each pass sets every input again and nothing
        // carries over from the row before.
        driver.animState = c.state;
        driver.AnimOnGround = c.onGround;
        driver.SetIsGliding(c.gliding);
        driver.ropeIsActive = c.rope;
        rigidbody.setVelocity(c.velocity);
        EXPECT_EQ(app::readHero(hero).movement, c.expected)
            << "state " << static_cast<int>(c.state) << " expected " << app::movementStateName(c.expected);
    }
    // The last row left the driver in Death. Going back to Move first makes sure that the result
    // below comes from the Dead flag alone.
    driver.animState = AnimState::Move;
    driver.ropeIsActive = false;
    hero.Dead = true;
    EXPECT_EQ(app::readHero(hero).movement, app::MovementState::Dead) << "a dead body is dead in any state";
}

TEST_F(Trace, TheWeaponIsTheHoldersCurrentOneByItsName) {
    engine::GameObject& body = object("Hero");
    auto& hero = body.addComponent<Game::Player>();
    EXPECT_EQ(app::readHero(hero).weapon, "none") << "no holder";
    // The holder is on a child object, so reading the hero has to look below his own object.
    engine::GameObject& hand = body.createChild("Hand");
    auto& holder = hand.addComponent<Game::WeaponController>();
    EXPECT_EQ(app::readHero(hero).weapon, "none") << "an empty hand";
    engine::GameObject& gun = hand.createChild("GunObject");
    auto& weapon = gun.addComponent<Game::Weapon>();
    // Being a child of the hand is not enough; the holder's current weapon is what gets reported.
    holder.currentWeapon = engine::Ref<Game::Weapon>(&weapon);
    EXPECT_EQ(app::readHero(hero).weapon, "GunObject") << "an unnamed weapon goes by its object";
    weapon.Name = "Pistol";
    EXPECT_EQ(app::readHero(hero).weapon, "Pistol");
    // A plain Weapon has no ammunition to show and gets a dash. Counts appear only for the ranged
    // kind in the next test.
    EXPECT_NE(app::traceLine(engine).find("weapon Pistol ammo -"), std::string::npos)
        << "a weapon without ammunition: " << app::traceLine(engine);
}

TEST_F(Trace, TheLineShowsTheAmmunitionOfTheRangedWeaponInHand) {
    engine::GameObject& body = object("Hero");
    body.addComponent<Game::Player>();
    engine::GameObject& hand = body.createChild("Hand");
    auto& holder = hand.addComponent<Game::WeaponController>();
    auto& gun = hand.createChild("Gun").addComponent<Game::RangedWeapon>();
    gun.Name = "Pistol";
    gun.SetAmmoInCartridgeCount(7);
    gun.AmmoOutOfCartridgeCount = 21;
    // The holder refers to the gun through its base type, yet the line must still find the ranged
    // weapon's ammunition.
    holder.currentWeapon = engine::Ref<Game::Weapon>(&gun);
    EXPECT_NE(app::traceLine(engine).find("weapon Pistol ammo 7/21"), std::string::npos) << app::traceLine(engine);
    // The 21 spare rounds are still stored, but with endless ammunition the count after the slash
    // gives way to the word.
    gun.IsFiniteAmmo = false;
    EXPECT_NE(app::traceLine(engine).find("weapon Pistol ammo 7/endless"), std::string::npos) << app::traceLine(engine);
}

TEST_F(Trace, ChangesOfStateDeathsAndLogLinesAreWrittenInTheFrameTheyHappen) {
    using Game::Character::CharacterController::Enums::AnimState;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    engine::GameObject& body = object("Hero");
    auto& hero = body.addComponent<Game::Player>();
    // Without gravity the body stays where it is, which is why the expected lines give the origin
    // as its position.
    body.addComponent<engine::Rigidbody>().setUseGravity(false);
    auto& driver = body.addComponent<Game::Character::CharacterController::AnimationController>();
    driver.AnimOnGround = true;
    {
        // The block limits the trace's life: its end gives the log back to the earlier sink before
        // the next message is logged.
        app::RunTrace trace(out);
        // The engine frame comes first, so changes made before a step are reported under that
        // step's number.
        auto step = [&] {
            frame();
            trace.afterFrame(engine);
        };
        step();
        driver.animState = AnimState::Jump;
        driver.AnimOnGround = false;
        step();
        step();  // no change, no line
        // No hit is dealt here. The death line takes its kind and amount from these two fields, so
        // they must be set before the step that notices the death.
        hero.LastDamageType = Game::DamageType::Collision;
        hero.LastDamage = 42.0f;
        hero.Dead = true;
        step();
        // The driver was left in Jump while he was dead, so frame 4 reads Jump -> Dead from the
        // flag alone. Clearing the flag and restoring Move gives Dead -> Stand in frame 5.
        hero.Dead = false;
        driver.animState = AnimState::Move;
        driver.AnimOnGround = true;
        hero.Health.Current = 100.0f;
        step();
        // Logged after the fifth step, so it is expected under frame 6.
        engine::log::warning("Rope: the shot missed");
        step();
    }
    engine::log::info("after the trace");  // back to the sink before it, not into the file
    const std::string text = contents(out);
    std::fclose(out);
    const char* expected[] = {
        "frame      1  hero appears at (0.00, 0.00, 0.00) Stand",
        "frame      2  hero Stand -> Jump",
        "frame      4  hero died at (0.00, 0.00, 0.00), last hit Collision of 42.0",
        "frame      4  hero Jump -> Dead",
        "frame      5  hero came back to life at (0.00, 0.00, 0.00), health 100.0",
        "frame      5  hero Dead -> Stand",
        "frame      6  log warning: Rope: the shot missed",
    };
    // Each search starts at the previous match, so a line that comes too early in the file counts
    // as missing. Starting at the match and not behind it is enough, as no two expected lines are
    // alike.
    std::size_t at = 0;
    for (const char* line : expected) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("frame      3"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the trace"), std::string::npos) << text;
}

TEST_F(Trace, OneLineIsWrittenForEverySimulatedSecond) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    app::RunTrace trace(out);
    for (int i = 0; i < 130; ++i) {  // 2.6 s of 0.02 s frames
        frame();
        trace.afterFrame(engine);
    }
    const std::string text = contents(out);
    std::fclose(out);
    int lines = 0;
    // The comparison adds 1 for each line break, and this counts the lines.
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 2) << text;
    // Written in the frames that pass 1 s and 2 s (float clocks may pass a
    // second one frame after it is due).
    float first = 0.0f, second = 0.0f;
    ASSERT_EQ(std::sscanf(text.c_str(), "trace %f s", &first), 1) << text;
    // Reads the second line, just behind the first line break.
    ASSERT_EQ(std::sscanf(text.c_str() + text.find('\n') + 1, "trace %f s", &second), 1) << text;
    // The tolerance is one frame of 0.02 s plus a little for rounding.
    EXPECT_NEAR(first, 1.0f, 0.021f);
    EXPECT_NEAR(second, 2.0f, 0.021f);
}

}  // namespace
