/*
 * Flies a reward picture in two straight legs, first to a middle point and then into a counter.
 * Enabling resets position, scale and state, picks the middle point and starts the wait. SetType
 * has to follow, because it derives the leg speeds from that position and that point. The update
 * moves and scales the picture each frame, while the routine's one effect is to switch the state
 * to the second leg.
 */
#include "ui/stats/CoinMoving.hpp"

#include <cmath>

#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"

ENGINE_REGISTER_TYPE(Game::CoinMoving, "Game.CoinMoving", engine::Behaviour) {}

namespace Game {

namespace {

float planarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void CoinMoving::onEnable() {
    state = 0;
    if (thisImage) thisImage->setNativeSize();
    transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    transform().setLocalScale({0.25f, 0.25f, 0.25f});
    timeDelay = engine::Random::global().range(1.25f, 2.0f);
    if (!listMiddleTaget.empty()) {
        // The pick is used as an index, so the upper bound has to be excluded: with three points
        // it must be 0, 1 or 2.
        const int pick = engine::Random::global().range(0, static_cast<int>(listMiddleTaget.size()));
        if (const auto& middle = listMiddleTaget[static_cast<std::size_t>(pick)]) middlePoint = middle->position();
    } else {
        middlePoint = transform().position();
    }
    startRoutine(SecondLegAfterDelay());
}

engine::Routine CoinMoving::SecondLegAfterDelay() {
    co_await engine::WaitRealSeconds{timeDelay};
    state = 1;
}

void CoinMoving::SetType(int type) {
    // A type other than 0 goes to the second counter, while the sprite changes just for an index
    // inside listSprite.
    const std::size_t kind = type == 0 ? 0 : 1;
    if (thisImage && type >= 0 && static_cast<std::size_t>(type) < listSprite.size())
        thisImage->sprite = listSprite[static_cast<std::size_t>(type)];
    target = kind < listTaget.size() ? listTaget[kind] : engine::Ref<engine::Transform>();
    const float legTime = timeMove > 0.0f ? timeMove : 1.0f;
    speed0 = planarDistance(transform().position(), middlePoint) / legTime;
    speed1 = target ? planarDistance(middlePoint, target->position()) / legTime : 0.0f;
    // Scale change per second: with timeMove 0.5, speed2 is 2, so growing from 0.25 to 0.8 takes
    // about 0.28 s; speed3 is 1.5, so shrinking back takes about 0.37 s.
    speed2 = 1.0f / legTime;
    speed3 = 0.75f / legTime;
}

void CoinMoving::onUpdate() {
    const float dt = engine::Engine::current().time().unscaledDelta();
    engine::Transform& t = transform();
    engine::Vec3 scale = t.localScale();
    if (state == 0) {
        t.setPosition(engine::moveTowards(t.position(), middlePoint, speed0 * dt));
        if (scale.x < 0.8f) scale = {scale.x + speed2 * dt, scale.y + speed2 * dt, scale.z + speed2 * dt};
    } else {
        if (target) t.setPosition(engine::moveTowards(t.position(), target->position(), speed1 * dt));
        if (scale.x > 0.25f) scale = {scale.x - speed3 * dt, scale.y - speed3 * dt, scale.z - speed3 * dt};
    }
    t.setLocalScale(scale);
    // Arrival ignores z and is tested in both legs.
    if (target && planarDistance(t.position(), target->position()) < 1.0f) gameObject().setActive(false);
}

void CoinMoving::remapReferences(const engine::CloneMap& map) {
    thisImage = map.map(thisImage);
    for (auto& m : listMiddleTaget) m = map.map(m);
    for (auto& m : listTaget) m = map.map(m);
    target = map.map(target);
}

}  // namespace Game
