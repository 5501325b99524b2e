/*
 * Writes a running account of the game to a file: a regular status line, the hero's changes and
 * the log. Log entries can come from any thread, so they are queued under a mutex and written out
 * by the per-frame call, which flushes them first, then reports hero events, then the status line
 * if a new second has begun. Hero events come from comparing his state with what was remembered
 * from the previous frame. The object installs itself as log sink when built and must outlive none
 * of that role: its destructor hands the sink back before the last flush.
 */
#include "app/RunTrace.hpp"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "player/damage/DamageType.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/ObstacleHelper.hpp"

namespace app {
namespace {

using Game::Character::CharacterController::AnimationController;

std::string_view levelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
        case engine::LogLevel::Exception: return "exception";
    }
    // Reached for a value outside the listed levels; without a default case, compilers can warn
    // when a new level is not handled.
    return "?";
}

std::string_view damageName(Game::DamageType type) {
    switch (type) {
        case Game::DamageType::Instant: return "Instant";
        case Game::DamageType::MeleeHit: return "MeleeHit";
        case Game::DamageType::Bullet: return "Bullet";
        case Game::DamageType::Explosion: return "Explosion";
        case Game::DamageType::Water: return "Water";
        case Game::DamageType::Collision: return "Collision";
        case Game::DamageType::Energy: return "Energy";
    }
    return "?";
}

// The move stick's push, from the virtual axes it writes.
float stickPush(const engine::Engine& game) {
    const engine::Input& input = game.input();
    const float x = input.axisExists("Horizontal") ? input.getAxis("Horizontal") : 0.0f;
    const float y = input.axisExists("Vertical") ? input.getAxis("Vertical") : 0.0f;
    return std::sqrt(x * x + y * y);
}

// What stands in front of a hero who pushes the stick and does not move, as
// the obstacle climb would find it, and why he does not get over it.
std::string heldUpBy(const Game::Player& hero, const AnimationController& driver) {
    const engine::Transform& t = hero.transform();
    constexpr float reach = AnimationController::MaxmaxHeightObstacle;
    const std::string held = fmt::format("hero held up for {:.1f} s with the stick pushed: ", kHeldUpAfter);
    // The ray of the obstacle finder, half a metre up along his facing.
    const std::optional<engine::RaycastHit> ahead = engine::physics().raycast(
        t.position() + engine::Vec3::up() * 0.5f, t.forward(), reach, driver.ObstaclesLayerMask);
    // With nothing hit there is no name or distance to report, so the answer ends here.
    if (!ahead) return held + "nothing ahead within 3 m at knee height (something lower holds him)";
    const engine::Collider* collider = ahead->collider.get();
    // A hit can come without a live collider, so the name has a fallback.
    const std::string what = collider ? fmt::format("'{}'", collider->gameObject().name()) : std::string("a wall");
    const Game::Obstacle found =
        Game::ObstacleHelper::FindObstacle(t.position(), t.forward(), reach, reach, driver.ObstaclesLayerMask);
    switch (found.Type) {
        case Game::ObstacleType::ObstacleLow:
        case Game::ObstacleType::ObstacleMedium:
            // The advice depends on whether climbing is enabled, as the same low obstacle needs a
            // different explanation when it is locked.
            return held + fmt::format("{} {:.1f} m ahead is a {} obstacle; {}", what, ahead->distance,
                                      found.Type == Game::ObstacleType::ObstacleLow ? "low" : "medium",
                                      driver.EnableClimbOverObstacles
                                          ? "climbing over it needs the jump"
                                          : "obstacle climbing is locked, so only a jump may get him over it");
        case Game::ObstacleType::ObstacleHigh:
            return held + fmt::format(
                              "{} {:.1f} m ahead is too high to climb over (under 3 m; walls are climbed "
                              "from a jump)",
                              what, ahead->distance);
        // The ray did hit something, so finding no climbable obstacle still gets an explanation,
        // the one after the switch.
        case Game::ObstacleType::None: break;
    }
    return held + fmt::format(
                      "{} {:.1f} m ahead is a wall higher than 3 m or with no room on top (walls are "
                      "climbed from a jump)",
                      what, ahead->distance);
}

}  // namespace

std::string traceLine(const engine::Engine& game) {
    const engine::Scene* scene = game.scenes().activeScene();
    // The fixed widths keep the columns aligned from line to line; a scene name longer than eight
    // characters is not cut and shifts the rest.
    std::string line = fmt::format("trace {:8.2f} s  frame {:6}  {:<8}", game.time().now(), game.time().frame(),
                                   scene ? scene->name() : std::string_view("(none)"));
    const Game::Player* hero = findHero(game);
    if (!hero) return line + "  no hero";
    const HeroState s = readHero(*hero);
    return line +
           fmt::format("  hero at ({:.2f}, {:.2f}, {:.2f}) facing {:.1f} {:<8} health {:.1f}/{:.1f} weapon {} {}",
                       s.position.x, s.position.y, s.position.z, s.facing, movementStateName(s.movement), s.health,
                       s.maxHealth, s.weapon, ammoText(s));
}

// The sink is set in the body, when the queue and its mutex already exist, since write() may be
// called from then on.
RunTrace::RunTrace(std::FILE* out) : out_(out) { previous_ = engine::log::setSink(this); }

RunTrace::~RunTrace() {
    // The order matters: once the previous sink is back, new lines go there, and the flush then
    // empties what was still queued.
    engine::log::setSink(previous_);
    flushLog(nullptr);
}

void RunTrace::write(const engine::LogEntry& entry) {
    // Only queues a copy; the file is written from the flush, where the frame's time is at hand.
    const std::lock_guard lock(logMutex_);
    logged_.push_back(entry);
}

void RunTrace::event(const engine::Engine& game, const std::string& text) {
    std::fprintf(out_, "trace %8.2f s  frame %6llu  %s\n", static_cast<double>(game.time().now()),
                 static_cast<unsigned long long>(game.time().frame()), text.c_str());
}

void RunTrace::flushLog(const engine::Engine* game) {
    std::vector<engine::LogEntry> entries;
    {
        const std::lock_guard lock(logMutex_);
        // Swapping keeps the lock short, so threads that log do not wait for the file. A line
        // logged during the printing lands in the emptied queue and comes out at the next flush.
        entries.swap(logged_);
    }
    for (const engine::LogEntry& e : entries) {
        const std::string text =
            fmt::format("log {}: {}{}", levelName(e.level), e.text, e.context.empty() ? "" : " (" + e.context + ")");
        // The destructor passes no engine, so the last lines carry neither time nor frame.
        if (game) event(*game, text);
        else std::fprintf(out_, "trace  %s\n", text.c_str());
    }
}

void RunTrace::heroEvents(const engine::Engine& game) {
    const Game::Player* hero = findHero(game);
    if (!hero) {
        // Forgetting him makes the next sighting an appearance, not a change from a state of long
        // ago.
        heroSeen_ = false;
        return;
    }
    const HeroState s = readHero(*hero);
    if (!heroSeen_) {
        heroSeen_ = true;
        // Takes his present state as the starting point, so no change is reported from the initial
        // Stand, which was never observed.
        lastMovement_ = s.movement;
        event(game, fmt::format("hero appears at ({:.2f}, {:.2f}, {:.2f}) {}", s.position.x, s.position.y, s.position.z,
                                movementStateName(s.movement)));
    } else if (s.movement != lastMovement_) {
        // Death and return get a line of their own before the general one: a hero dying in a fall
        // writes "hero died at ..." and then the change from Fall to Dead.
        if (s.movement == MovementState::Dead)
            event(game, fmt::format("hero died at ({:.2f}, {:.2f}, {:.2f}), last hit {} of {:.1f}", s.position.x,
                                    s.position.y, s.position.z, damageName(hero->LastDamageType), hero->LastDamage));
        else if (lastMovement_ == MovementState::Dead)
            event(game, fmt::format("hero came back to life at ({:.2f}, {:.2f}, {:.2f}), health {:.1f}", s.position.x,
                                    s.position.y, s.position.z, s.health));
        event(game, fmt::format("hero {} -> {}", movementStateName(lastMovement_), movementStateName(s.movement)));
        lastMovement_ = s.movement;
    }

    const AnimationController* driver = hero->gameObject().get<AnimationController>();
    // The driver is tested first because the later terms read it. A push below half does not count
    // as trying to move.
    const bool heldUp = driver && s.movement == MovementState::Stand && driver->AnimOnGround && stickPush(game) >= 0.5f;
    if (!heldUp) {
        // Any frame that breaks the condition starts the wait anew and allows another message, so
        // he must be held up without a gap.
        heldUpFor_ = 0.0f;
        heldUpTold_ = false;
        return;
    }
    // Sums the unscaled delta, so slowed game time does not lengthen the wait.
    heldUpFor_ += game.time().unscaledDelta();
    if (heldUpFor_ >= kHeldUpAfter && !heldUpTold_) {
        // Stays set while he remains stuck, which keeps the message from repeating every frame.
        heldUpTold_ = true;
        event(game, heldUpBy(*hero, *driver));
    }
}

void RunTrace::afterFrame(const engine::Engine& game) {
    flushLog(&game);
    heroEvents(game);
    const long long second = static_cast<long long>(std::floor(static_cast<double>(game.time().now())));
    // From 2.9 s to 5.1 s the second jumps from 2 to 5 and one line is written. As lastSecond_
    // starts at 0, the first line comes once the clock reaches 1 s.
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    std::fprintf(out_, "%s\n", traceLine(game).c_str());
}

}  // namespace app
