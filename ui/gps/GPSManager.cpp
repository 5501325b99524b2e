/*
 * Registers the scene's GPS manager on waking and withdraws it on destruction, unless another has
 * taken its place. Instance() logs an absent manager as an error; InstanceExist() asks silently.
 */
#include "ui/gps/GPSManager.hpp"

#include "engine/core/Log.hpp"

namespace Game {

engine::Ref<GPSManager> GPSManager::instance;

GPSManager* GPSManager::Instance() {
    GPSManager* gps = instance.get();
    if (!gps) engine::log::error("GPSManager is not initialized");
    return gps;
}

bool GPSManager::InstanceExist() { return instance.alive(); }

void GPSManager::onWake() { instance = engine::Ref<GPSManager>(this); }

void GPSManager::onDestroy() {
    if (instance.get() == this) instance = engine::Ref<GPSManager>();
}

}  // namespace Game
