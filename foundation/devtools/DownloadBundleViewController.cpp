/*
 * Drives a modal download panel by switching its windows on and off. OpenQuestionPanel stores the
 * caller's action, AcceptDownload runs it, and LoadingFailed or LoadingSucessfull is then called
 * with the outcome. The panelIsOpen flag ties them together: it blocks a second question and makes
 * late results do nothing. Opening pauses the game and ClosePanel resumes it.
 */
#include "foundation/devtools/DownloadBundleViewController.hpp"

#include <utility>

#include "engine/scene/GameObject.hpp"
#include "foundation/app/GameplayUtils.hpp"

ENGINE_REGISTER_TYPE(Game::DownloadBundleViewController, "Game.DownloadBundleViewController", engine::Behaviour) {
    t.method("AcceptDownload", &Game::DownloadBundleViewController::AcceptDownload);
    t.method("LoadingFailed", &Game::DownloadBundleViewController::LoadingFailed);
    t.method("LoadingSucessfull", &Game::DownloadBundleViewController::LoadingSucessfull);
    t.method("ContentNotAvailable", &Game::DownloadBundleViewController::ContentNotAvailable);
    t.method("ClosePanel", &Game::DownloadBundleViewController::ClosePanel);
}

namespace Game {
namespace {

// A reference that gives no object is skipped, so a panel with only some of its windows set still
// works.
void show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void DownloadBundleViewController::OpenQuestionPanel(std::function<void()> onYesAction) {
    if (panelIsOpen) return;
    show(panelView, true);
    show(questionWindow, true);
    GameplayUtils::PauseGame();
    currentYesAction = std::move(onYesAction);
    panelIsOpen = true;
}

// The windows change before the action runs: an action that fails at once and calls LoadingFailed
// must find the progress window already shown, or it would be shown again over the failure.
void DownloadBundleViewController::AcceptDownload() {
    show(questionWindow, false);
    show(progressWindow, true);
    // A copy: the action may close the panel, which forgets it.
    if (std::function<void()> action = currentYesAction) action();
}

void DownloadBundleViewController::LoadingFailed() {
    if (!panelIsOpen) return;
    show(progressWindow, false);
    show(failWindow, true);
}

void DownloadBundleViewController::LoadingSucessfull() {
    // A success that arrives after the panel was closed must not resume the game a second time.
    if (panelIsOpen) ClosePanel();
}

void DownloadBundleViewController::ContentNotAvailable() {
    show(panelView, true);
    show(questionWindow, false);
    show(progressWindow, false);
    show(failWindow, false);
    show(sorryWindow, true);
    GameplayUtils::PauseGame();
    panelIsOpen = true;
}

void DownloadBundleViewController::ClosePanel() {
    show(panelView, false);
    show(questionWindow, false);
    show(progressWindow, false);
    show(failWindow, false);
    show(sorryWindow, false);
    GameplayUtils::ResumeGame();
    // Dropping the action also releases whatever it captured.
    currentYesAction = nullptr;
    panelIsOpen = false;
}

void DownloadBundleViewController::remapReferences(const engine::CloneMap& map) {
    panelView = map.map(panelView);
    questionWindow = map.map(questionWindow);
    progressWindow = map.map(progressWindow);
    failWindow = map.map(failWindow);
    sorryWindow = map.map(sorryWindow);
}

}  // namespace Game
