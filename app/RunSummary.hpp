#pragma once
#include <array>
#include <cstdio>
#include <vector>

#include "app/HeroState.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/ListenerId.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Game {
class HitEntity;
class Player;
}  // namespace Game

namespace app {

// What the hero did in a run, gathered after every frame: the distance he
// travelled, the highest point he reached, the movement states he entered (in
// the order first entered) and the hits he gave. A frame in which he moves
// more than kTeleportDistance (a spawn, a respawn, a body swap) adds nothing
// to the distance. The hits are those of every damageable thing of a scene
// present when the scene became active. Allocates nothing in a frame of the
// same scene.
class RunSummary {
public:
    static constexpr float kTeleportDistance = 25.0f;

    RunSummary() = default;
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;
    ~RunSummary();

    void afterFrame(const engine::Engine& game);

    bool sawHero() const { return sawHero_; }
    float distance() const { return distance_; }
    float highest() const { return highest_; }
    int hitsGiven() const { return hits_; }
    // Of those, the blows (kicks, punches, blades) and the shots (bullets, beams, blasts).
    int blowsGiven() const { return blows_; }
    int shotsGiven() const { return shots_; }
    bool entered(MovementState state) const { return entered_[static_cast<int>(state)]; }
    // The states entered, in the order first entered; [0, enteredCount()).
    int enteredCount() const { return enteredCount_; }
    MovementState enteredAt(int i) const { return order_[static_cast<std::size_t>(i)]; }

    // "hero travelled:  ...", "highest point:   ...", "states entered:  ...",
    // "hits given:      ..." and "blows, shots:    ..." lines; nothing when no
    // hero was seen.
    void print(std::FILE* out) const;

private:
    void watchHits(const engine::Engine& game);
    void forgetHits();
    void onHit(const Game::HitEntity& victim, const Game::HitEntity* owner);

    struct Watched {
        engine::Ref<Game::HitEntity> entity;
        engine::ListenerId listener;
    };

    // The scene whose entities are watched; a handle, since a new scene can
    // take a gone one's address.
    engine::Ref<engine::Scene> scene_;
    engine::Ref<Game::Player> hero_;
    engine::Vec3 last_;
    bool sawHero_ = false;
    float distance_ = 0.0f;
    float highest_ = 0.0f;
    int hits_ = 0;
    int blows_ = 0;
    int shots_ = 0;
    std::array<bool, kMovementStateCount> entered_{};
    std::array<MovementState, kMovementStateCount> order_{};
    int enteredCount_ = 0;
    std::vector<Watched> watched_;
};

}  // namespace app
