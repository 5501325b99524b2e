/*
 * Watches the hero from frame to frame and adds up what he did, for a printed report. Movement
 * comes from comparing his state after successive frames, while hits arrive between those calls
 * through listeners on the scene's entities. The listeners are replaced when the active scene
 * changes and removed on destruction, because they hold a pointer to this object.
 */
#include "app/RunSummary.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"

namespace app {

RunSummary::~RunSummary() { forgetHits(); }

void RunSummary::afterFrame(const engine::Engine& game) {
    engine::Scene* scene = game.scenes().activeScene();
    if (scene != scene_.get()) {
        scene_ = engine::Ref<engine::Scene>(scene);
        watchHits(game);
    }
    const Game::Player* hero = findHero(game);
    if (!hero) return;
    const HeroState s = readHero(*hero);
    if (!sawHero_ || hero_.get() != hero) {
        // A new body starts where it stands.
        hero_ = engine::Ref<Game::Player>(const_cast<Game::Player*>(hero));
        // A later body keeps the highest point reached so far; only the first one sets it, so
        // heights below zero are reported correctly.
        if (!sawHero_) highest_ = s.position.y;
        sawHero_ = true;
        last_ = s.position;
    }
    const float step = (s.position - last_).magnitude();
    // A step of 24 m counts and one of 25 m does not. last_ moves along either way, so the next
    // step is measured from the new place.
    if (step < kTeleportDistance) distance_ += step;
    last_ = s.position;
    if (s.position.y > highest_) highest_ = s.position.y;
    const int index = static_cast<int>(s.movement);
    // Each state enters order_ once, so the list cannot outgrow its array.
    if (!entered_[static_cast<std::size_t>(index)]) {
        entered_[static_cast<std::size_t>(index)] = true;
        order_[static_cast<std::size_t>(enteredCount_++)] = s.movement;
    }
}

void RunSummary::watchHits(const engine::Engine& game) {
    // The old listeners go first, so an entity found again is not counted twice.
    forgetHits();
    for (Game::HitEntity* entity : game.world().findAll<Game::HitEntity>()) {
        const engine::ListenerId id =
            entity->OnHitEvent.add([this, entity](Game::HitEntity* owner) { onHit(*entity, owner); });
        watched_.push_back({engine::Ref<Game::HitEntity>(entity), id});
    }
}

void RunSummary::forgetHits() {
    for (Watched& w : watched_)
        if (Game::HitEntity* entity = w.entity.get()) entity->OnHitEvent.remove(w.listener);
    watched_.clear();
}

void RunSummary::onHit(const Game::HitEntity& victim, const Game::HitEntity* owner) {
    const Game::HitEntity* hero = hero_.get();
    // Hits by others and those the hero deals himself do not count.
    if (!hero || owner != hero || &victim == hero) return;
    ++hits_;
    // Instant damage raises the total alone, so blows and shots can add up to less than the hits.
    if (victim.LastDamageType == Game::DamageType::MeleeHit) ++blows_;
    else if (victim.LastDamageType != Game::DamageType::Instant) ++shots_;
}

void RunSummary::print(std::FILE* out) const {
    if (!sawHero_) return;
    std::fprintf(out, "hero travelled:  %.1f m\n", static_cast<double>(distance_));
    std::fprintf(out, "highest point:   %.1f m\n", static_cast<double>(highest_));
    std::fprintf(out, "states entered: ");
    for (int i = 0; i < enteredCount_; ++i) {
        const std::string_view name = movementStateName(order_[static_cast<std::size_t>(i)]);
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(out, " %.*s", static_cast<int>(name.size()), name.data());
    }
    std::fprintf(out, "\nhits given:      %d\n", hits_);
    std::fprintf(out, "blows, shots:    %d, %d\n", blows_, shots_);
}

}  // namespace app
