/*
 * Turns trigger events on the water layer into a count, a surface height and a flag. The events
 * change the count and height at once, but InWater follows at the next CheckSurface, run by the
 * physics step or Init. onWake has to find the layer number first, because IsWater rejects every
 * collider until then.
 */
#include "player/sensors/WaterSensor.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/app/GameManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::WaterSensor, "Game.WaterSensor", engine::Behaviour) {}

namespace {
bool showDebugs() { return Managers::GameManager::ShowDebugs; }
}  // namespace

void WaterSensor::remapReferences(const engine::CloneMap& map) { sensorCollider = map.map(sensorCollider); }

void WaterSensor::onWake() {
    // The number is shared by all sensors, so once it is found later wakes skip the lookup.
    if (WaterLayerNumber == -1) WaterLayerNumber = engine::Engine::current().settings().layerFromName("Water");
    if (!sensorCollider.alive()) sensorCollider = engine::Ref<engine::Collider>(get<engine::Collider>());
    waterHeight = defaultSurfaceHeight;
}

void WaterSensor::onStart() { gameIsStarted = true; }

void WaterSensor::onEnable() {
    if (DebugLog && showDebugs()) engine::log::info("Сенсор воды проснулся.", this);
}

// The call is virtual, so a derived sensor's own check runs here.
void WaterSensor::onPhysicsStep() { CheckSurface(); }

void WaterSensor::Init() { CheckSurface(); }

// The layer number, sensorCollider and gameIsStarted are kept, so the sensor goes on working
// without another wake.
void WaterSensor::Reset() {
    waterTriggersCount = 0;
    lastEnteredTrigger = nullptr;
    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    waterHeight = defaultSurfaceHeight;
    currSurfaceStatePack.InWater = false;
}

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

bool WaterSensor::IsWater(const engine::Collider& collider) const {
    return WaterLayerNumber >= 0 && collider.gameObject().layer() == WaterLayerNumber;
}

void WaterSensor::onTriggerBegin(engine::Collider& other) {
    // A repeated enter event from the same collider would otherwise raise the count twice for one
    // volume.
    if (!IsWater(other) || lastEnteredTrigger.get() == &other) return;
    // The object's pivot height is taken as the surface: a pivot at y 12 gives waterHeight 12.
    waterHeight = other.transform().position().y;
    ++waterTriggersCount;
    lastEnteredTrigger = engine::Ref<engine::Collider>(&other);
    if (DebugLog)
        engine::log::info(
            "Вошел в триггер: " + std::to_string(waterTriggersCount) + " " + std::string(other.gameObject().name()),
            &other.gameObject());
}

void WaterSensor::onTriggerEnd(engine::Collider& other) {
    if (!IsWater(other)) return;
    // Leaving a different volume keeps the remembered one; forgetting it here lets the same volume
    // count again on re-entry.
    if (lastEnteredTrigger.get() == &other) lastEnteredTrigger = nullptr;
    // After a Reset, a leave event can arrive for a volume that is no longer counted. At -1, the
    // next entry would bring the count to just 0 and the body would not be in water.
    if (waterTriggersCount > 0) --waterTriggersCount;
    if (DebugLog && showDebugs()) engine::log::info("Вышел из триггера: " + std::to_string(waterTriggersCount), this);
}

}  // namespace Game
