/*
 * Answers whether the device reports a connection and lets routines wait for one. WaitInternet
 * starts IEWaitInternet on a component, which suspends on the shared wait from ieWaitInternet
 * until IsInternetAvailable is true.
 */
#include "foundation/net/InternetManager.hpp"

#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/web/Device.hpp"

namespace KX_Library::Common {

bool InternetManager::IsInternetAvailable() {
    const engine::Device* device = engine::Device::find();
    return device && device->internetReachability() != engine::NetworkReachability::NotReachable;
}

const engine::WaitUntil& InternetManager::ieWaitInternet() {
    // The condition captures nothing, so many routines can share it, and being static it outlives
    // every suspended one.
    static const engine::WaitUntil wait{[] { return IsInternetAvailable(); }};
    return wait;
}

void InternetManager::WaitInternet(engine::Behaviour& component, std::function<void()> callback) {
    component.startRoutine(IEWaitInternet(std::move(callback)));
}

engine::Routine InternetManager::IEWaitInternet(std::function<void()> callback) {
    co_await ieWaitInternet();
    // An empty callback is allowed; the routine then just ends.
    if (callback) callback();
}

}  // namespace KX_Library::Common
