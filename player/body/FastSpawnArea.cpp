/*
 * Remembers when a player-tagged collider was last reported inside a trigger and answers whether
 * that was recent enough. The trigger callback writes one record shared by all areas, and the
 * queries read it. Nothing handles leaving: presence simply runs out with time.
 */
#include "player/body/FastSpawnArea.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::FastSpawnArea, "Game.FastSpawnArea", engine::Behaviour) {}

namespace {

// The last moment and the engine it was noted in, known by that engine's
// persistent scene: another engine reads "never".
struct LastStay {
    float time = 0.0f;
    engine::Ref<engine::Scene> host;
};

LastStay& lastStay() {
    static LastStay s;
    return s;
}

engine::Scene& currentHost() { return engine::Engine::current().world().persistentScene(); }

}  // namespace

float FastSpawnArea::lastTimeTriggerStay() {
    const LastStay& s = lastStay();
    // An empty or destroyed host never equals the current scene, so a time noted under another
    // engine's clock is not compared with this one.
    return s.host.get() == &currentHost() ? s.time : 0.0f;
}

bool FastSpawnArea::PlayerInArea() {
    const float last = lastTimeTriggerStay();
    // Zero stands for never, so it is ruled out before the subtraction. With dt at 0.5, a stay
    // noted at 12.0 counts until just before 12.5.
    return last != 0.0f && engine::Engine::current().time().now() - last < dt;
}

void FastSpawnArea::onTriggerStay(engine::Collider& other) {
    const bool debug = DebugLog && Managers::GameManager::ShowDebugs;
    if (debug) engine::log::info(std::string(other.gameObject().name()), this);
    if (!other.gameObject().compareTag("Player")) return;
    if (debug) engine::log::info("Игрок в зоне.", this);
    LastStay& s = lastStay();
    s.time = engine::Engine::current().time().now();
    s.host = engine::Ref<engine::Scene>(&currentHost());
}

}  // namespace Game
