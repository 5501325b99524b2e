/*
 * Fades the Image found on the CutscenePanel object. StartScene fetches it and resets timer and
 * colour, onUpdate blends until TimeOut has passed, and EndScene clears the image before the base
 * class reports to the manager.
 */
#include "world/cutscenes/AnimatePanel.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "world/cutscenes/CutscenePanel.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::AnimatePanel, "Game.AnimatePanel", engine::Behaviour) {}

void AnimatePanel::remapReferences(const engine::CloneMap& map) {
    Cutscene::remapReferences(map);
    img = map.map(img);
}

void AnimatePanel::StartScene() {
    CutscenePanel* panel = CutscenePanel::Instance();
    img = engine::Ref<engine::Image>(panel ? panel->get<engine::Image>() : nullptr);
    timer = 0.0f;
    CurrentColor = StartColor;
    Cutscene::StartScene();
}

void AnimatePanel::onUpdate() {
    if (!IsPlaying) return;
    if (timer > TimeOut) {
        EndScene(true);
        return;
    }
    const float dt = engine::Engine::current().time().delta();
    timer += dt;
    // The step is a share of the colour gap still left: at dt 0.02, timer 0.5 and Speed 1 it is
    // 0.01. The fade may therefore stop short of EndColor at the time-out.
    CurrentColor = engine::lerp(CurrentColor, EndColor, std::clamp(dt * timer * Speed, 0.0f, 1.0f));
    if (engine::Image* image = img.get()) image->setColor(CurrentColor);
}

void AnimatePanel::EndScene(bool isCheck) {
    if (engine::Image* image = img.get()) image->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    Cutscene::EndScene(isCheck);
}

}  // namespace Game
