#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class CutsceneManager;

// One part of a cutscene frame (the camera, a walk, the panel's colour). The
// manager starts every part of a frame together; a part that ends by itself
// asks the manager to check whether its frame is over.
class Cutscene : public engine::Behaviour {
public:
    std::string Name;
    // This part's end may end its frame.
    bool IsMainAction = false;
    bool IsPlaying = false;
    engine::Ref<CutsceneManager> mainManager;

    void remapReferences(const engine::CloneMap& map) override;

    virtual void Init(CutsceneManager& manager);
    virtual void StartScene() { IsPlaying = true; }
    // With `isCheck` the manager checks the frame afterwards.
    virtual void EndScene(bool isCheck);
};

}  // namespace Game
