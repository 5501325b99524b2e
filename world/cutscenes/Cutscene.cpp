/*
 * Base of the cutscene parts: each one keeps its manager and can report its own end to it.
 */
#include "world/cutscenes/Cutscene.hpp"

#include "world/cutscenes/CutsceneManager.hpp"

namespace Game {

void Cutscene::remapReferences(const engine::CloneMap& map) { mainManager = map.map(mainManager); }

void Cutscene::Init(CutsceneManager& manager) { mainManager = engine::Ref<CutsceneManager>(&manager); }

void Cutscene::EndScene(bool isCheck) {
    // Cleared first, since CheckFrame keeps the frame open while a part is playing.
    IsPlaying = false;
    if (!isCheck) return;
    if (CutsceneManager* manager = mainManager.get()) manager->CheckFrame(*this);
}

}  // namespace Game
