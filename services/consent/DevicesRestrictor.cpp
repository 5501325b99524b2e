/*
 * Activates the referenced object at start when both hardware minimums are met, exact matches
 * included; without a device or an object it changes nothing.
 */
#include "services/consent/DevicesRestrictor.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/web/Device.hpp"

namespace Game {

void DevicesRestrictor::onStart() {
    const engine::Device* device = engine::Device::find();
    engine::GameObject* adObject = inGameAdObject.get();
    if (!device || !adObject) return;
    if (device->systemMemorySize() >= SystemMemorySizeMinimum && device->processorCount() >= ProcessorsCountMinimum)
        adObject->setActive(true);
}

}  // namespace Game
