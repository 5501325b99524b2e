/*
 * Drives a snapping menu of mini-games and passes the start and move commands to the manager of
 * the selected entry. onUpdate copies the menu's selection into selectedPanId each frame, and
 * Selected turns that number into a manager for both commands. The menu is filled on enabling and
 * released on disabling.
 */
#include "minigames/screens/MiniGamesManager.hpp"

#include <string>

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "economy/shop/SnapScrolling.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "minigames/frame/GambleManager.hpp"

ENGINE_REGISTER_TYPE(Game::MiniGamesManager, "Game.MiniGamesManager", engine::Behaviour) {
    t.method("StartMiniGame", &Game::MiniGamesManager::StartMiniGame);
    t.method("MakeAMove", &Game::MiniGamesManager::MakeAMove);
    t.method("SetScrollViewScale", &Game::MiniGamesManager::SetScrollViewScale);
}

namespace Game {

void MiniGamesManager::onEnable() {
    if (!miniGamesMenu) return;
    // The entries and their count are handed over before Init, and the count comes from the same
    // array so that the two agree.
    miniGamesMenu->SetInstPans(miniGameButtons);
    miniGamesMenu->SetPanCount(static_cast<int>(miniGameButtons.size()));
    miniGamesMenu->Init();
}

void MiniGamesManager::onUpdate() {
    if (miniGamesMenu) selectedPanId = miniGamesMenu->GetSelectedPanId();
}

void MiniGamesManager::onDisable() {
    // Undoes a hidden list, so the menu is visible when it is opened again.
    SetScrollViewScale(true);
    if (miniGamesMenu) miniGamesMenu->DeInit();
}

// An index outside the list and an empty entry end in the same error: with 3 entries, 0 to 2 can
// give a manager, while -1 and 3 cannot.
GambleManager* MiniGamesManager::Selected() const {
    if (selectedPanId >= 0 && selectedPanId < static_cast<int>(gambleManager.size()))
        if (GambleManager* manager = gambleManager[static_cast<std::size_t>(selectedPanId)].get()) return manager;
    engine::log::error("MiniGamesManager: no mini-game at entry " + std::to_string(selectedPanId), this);
    return nullptr;
}

void MiniGamesManager::StartMiniGame() {
    GambleManager* manager = Selected();
    if (!manager) return;
    manager->StartMiniGame();
    CameraManager* cameras = CameraManager::Instance();
    // The camera is optional: without a camera manager or view camera the game has still been
    // started. The position and rotation are the same for every entry.
    if (MultiCamera* camera = cameras ? cameras->ViewCamera.get() : nullptr) {
        camera->transform().setPosition({0.0f, kCameraHeight, 0.0f});
        camera->transform().setRotation(engine::Quat::identity());
    }
}

void MiniGamesManager::MakeAMove() {
    if (GambleManager* manager = Selected()) manager->MakeAMove();
}

// Hiding by scale leaves the object active, so its components are not disabled as setActive(false)
// would do. Despite its name, reset set to true means shown.
void MiniGamesManager::SetScrollViewScale(bool reset) {
    const float s = reset ? 1.0f : 0.0f;
    if (scrollView) scrollView->transform().setLocalScale({s, s, s});
}

void MiniGamesManager::remapReferences(const engine::CloneMap& map) {
    scrollView = map.map(scrollView);
    miniGamesMenu = map.map(miniGamesMenu);
    // Mapped in place, so both arrays keep their order and one index still names the same game in
    // each.
    for (auto& m : gambleManager) m = map.map(m);
    for (auto& b : miniGameButtons) b = map.map(b);
}

}  // namespace Game
