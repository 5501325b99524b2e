#pragma once
#include <string>

#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Loads a scene asynchronously, after half a second, and reports the load's
// progress each frame for interface elements bound to it.
//
// The single-mode load it starts destroys this object with the old scene
// (unless the object is kept across loads), so on that path `loading` is
// still true when the loader goes.
class AsyncSceneLoader : public engine::Behaviour {
    ENGINE_TYPE(AsyncSceneLoader)
    // The running load's progress, 0 to 1 (0 at the start).
    float progress = 0.0f;
    // True from the request until the load is done.
    bool loading = false;

    // Waits 0.5 s of scaled time, then loads `scene` in single mode. A name the
    // engine does not know is reported by the engine; `loading` then ends false.
    void LoadScene(std::string scene);

private:
    engine::Routine Loading(std::string scene);
};

}  // namespace Game
