#include "services/debug/DebugManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"

namespace Game {

bool DebugManager::isDebug = false;

DebugManager* DebugManager::Ins() { return instance.get(); }

bool DebugManager::IsDebug() { return isDebug && instance.alive(); }

void DebugManager::onWake() {
    if (!instance.alive()) instance.set(*this);
    isDebug = engine::Engine::current().app().isDevelopmentBuild();
    engine::log::info(std::string("NET debug: ") + (isDebug ? "True" : "False"), this);
}

void DebugManager::UpdateRemoteStatusText(std::string_view text) {
    if (!isDebug) return;
    if (engine::Text* line = remoteStatusText.get()) line->setText("REMOTE STT: " + std::string(text));
}

}  // namespace Game
