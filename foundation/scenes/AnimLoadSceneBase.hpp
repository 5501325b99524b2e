#pragma once
#include <functional>
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace KX_Library::Common {

// A transition that covers the screen while the scene loader switches scenes.
// The loader calls, in order: BeforeLoad (cover, then continue), StartLoad,
// UpdateLoad every frame of the load, EndLoad (uncover, then continue).
class AnimLoadSceneBase : public engine::Behaviour {
    ENGINE_TYPE(AnimLoadSceneBase)
    // Covers the screen, then calls onComplete; here it continues at once.
    virtual void BeforeLoad(const std::string& sceneName, std::function<void()> onComplete);
    // The load of sceneName starts.
    virtual void StartLoad(const std::string& sceneName) = 0;
    // Each frame of the load, with its progress from 0 to 1; nothing here.
    virtual void UpdateLoad(float progress);
    // The load is done: uncovers the screen, then calls onComplete (may be empty).
    virtual void EndLoad(const std::string& sceneName, std::function<void()> onComplete = {}) = 0;

    // Hides a freshly spawned transition (deactivates its object).
    void SetupDefault();

protected:
    AnimLoadSceneBase() = default;
    AnimLoadSceneBase(const AnimLoadSceneBase&) = default;
};

}  // namespace KX_Library::Common
