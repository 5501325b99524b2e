/*
 * Steps through the frames in Scenes one at a time. Init starts frame 0; parts report their end to
 * CheckFrame, which calls StopFrame once the frame is over, and that starts the next frame or
 * calls StopScene. onUpdate counts down the frame's time, and a time-out or the player's death
 * leads to StopAllFrame instead. The methods read sceneIndex and init to tell whether the sequence
 * has moved on or ended.
 */
#include "world/cutscenes/CutsceneManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/cutscenes/Cutscene.hpp"
#include "world/cutscenes/CutscenePanel.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CutsceneManager, "Game.CutsceneManager", engine::Behaviour) {}

namespace {

void SetPanel(bool open) {
    CutscenePanel* panel = CutscenePanel::Instance();
    if (!panel) return;
    if (open) panel->Open();
    else panel->Close();
}

}  // namespace

void CutsceneManager::remapReferences(const engine::CloneMap& map) {
    for (Frame& frame : Scenes)
        for (auto& part : frame.Scenes) part = map.map(part);
    player = map.map(player);
}

CutsceneManager::Frame* CutsceneManager::CurrentFrame() {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(Scenes.size())) return nullptr;
    return &Scenes[static_cast<std::size_t>(sceneIndex)];
}

void CutsceneManager::Init(Callback cb, Callback forcedCallback) {
    // Must come before `player` is replaced, since Unsubscribe works on the one held now.
    Unsubscribe();
    player = engine::Ref<HitEntity>(PlayerInteractionsManager::CurrentPlayer());
    SetPanel(true);
    sceneIndex = 0;
    callback = std::move(cb);
    fCallback = std::move(forcedCallback);
    // Set before StartMove, because a part that ends at once makes CheckFrame read it.
    init = true;
    StartMove();
    if (HitEntity* body = player.get()) deathListener = body->DiedEvent.add(*this, &CutsceneManager::StopAllFrame);
}

void CutsceneManager::StartMove() {
    Frame* frame = CurrentFrame();
    if (!frame) return;
    timer = frame->Time;
    // A part may end the frame as it starts; the list is walked by index so
    // that a frame change under it is seen.
    const int index = sceneIndex;
    for (std::size_t i = 0; i < Scenes[static_cast<std::size_t>(index)].Scenes.size(); ++i) {
        Cutscene* part = Scenes[static_cast<std::size_t>(index)].Scenes[i].get();
        if (!part) continue;
        part->Init(*this);
        part->StartScene();
        if (sceneIndex != index || !init) return;
    }
}

void CutsceneManager::onUpdate() {
    if (!init) return;
    timer -= engine::Engine::current().time().delta();
    // A time-out ends the whole sequence; later frames do not start.
    if (timer <= 0.0f) StopAllFrame();
}

void CutsceneManager::CheckFrame(Cutscene& scene) {
    Frame* frame = CurrentFrame();
    if (!init || !frame) return;
    bool belongs = false;
    for (const auto& part : frame->Scenes)
        if (part.get() == &scene) belongs = true;
    // A part of a frame already over (ended by the frame's main part) changes nothing.
    if (!belongs) return;
    if (scene.IsMainAction && frame->EndMainAction) {
        StopFrame();
        return;
    }
    // A part that does not end itself, such as CustscenCameraControl, keeps the frame open here
    // until a main part ends it or the time runs out.
    for (const auto& part : frame->Scenes)
        if (part && part->IsPlaying) return;
    StopFrame();
}

void CutsceneManager::StopFrame() {
    Frame* frame = CurrentFrame();
    if (!frame) return;
    // Passing false keeps these ends from coming back into CheckFrame while the frame is being
    // closed.
    for (const auto& ref : frame->Scenes)
        if (Cutscene* part = ref.get(); part && part->IsPlaying) part->EndScene(false);
    if (sceneIndex + 1 < static_cast<int>(Scenes.size())) {
        ++sceneIndex;
        StartMove();
        return;
    }
    StopScene();
}

void CutsceneManager::StopScene() {
    if (init) {
        init = false;
        Unsubscribe();
        SetPanel(false);
        // Run from a copy, so that the function survives if `callback` is reassigned during the
        // call.
        if (Callback done = callback) done();
    }
    init = false;
}

void CutsceneManager::StopAllFrame() {
    if (!init) return;
    SetPanel(false);
    // Cleared before the parts are ended, so that a camera part sees Inited() as false and
    // restores the normal camera mode.
    init = false;
    Unsubscribe();
    if (Callback forced = fCallback) forced();
    for (Frame& frame : Scenes)
        for (const auto& ref : frame.Scenes)
            if (Cutscene* part = ref.get(); part && part->IsPlaying) part->EndScene(false);
}

void CutsceneManager::Unsubscribe() {
    if (HitEntity* body = player.get()) body->DiedEvent.remove(*this, &CutsceneManager::StopAllFrame);
}

}  // namespace Game
