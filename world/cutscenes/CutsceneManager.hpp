#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/ListenerId.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class Cutscene;
class HitEntity;

// Plays a cutscene: a list of frames, each running its parts together and
// ending when they have all finished, when its main part has finished
// (EndMainAction), or by time-out. A normal end runs the end callback; a
// time-out or the player's death runs only the forced one.
class CutsceneManager : public engine::Behaviour {
    ENGINE_TYPE(CutsceneManager)

public:
    using Callback = std::function<void()>;

    struct Frame {
        std::string Name;
        std::vector<engine::Ref<Cutscene>> Scenes;
        // Seconds before the frame is cut off.
        float Time = 10.0f;
        bool EndMainAction = false;
    };

    std::vector<Frame> Scenes;
    bool ForcedStop = false;
    Callback callback;
    Callback fCallback;
    int sceneIndex = 0;
    // The player character the sequence watches for death.
    engine::Ref<HitEntity> player;
    // Seconds left in the current frame.
    float timer = 0.0f;

    CutsceneManager() = default;
    CutsceneManager(const CutsceneManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Starts the sequence from its first frame.
    void Init(Callback cb, Callback forcedCallback);
    bool Inited() const { return init; }
    int CurrentIndex() const { return sceneIndex; }
    // Whether the frame at `index` holds a part of type T.
    template <class T>
    bool FrameHas(int index) const;

    // A part of the current frame ended with a check.
    void CheckFrame(Cutscene& scene);
    // Starts every part of the current frame.
    void StartMove();
    // Ends the current frame's parts and goes on to the next frame, or ends
    // the sequence after the last.
    void StopFrame();
    // The normal end: closes the panel and runs the end callback.
    void StopScene();
    // The forced end (time-out, the player's death): closes the panel, runs
    // the forced callback and ends every part still playing.
    void StopAllFrame();

    void onUpdate() override;

private:
    Frame* CurrentFrame();
    void Unsubscribe();

    bool init = false;
    engine::ListenerId deathListener{};
};

template <class T>
bool CutsceneManager::FrameHas(int index) const {
    if (index < 0 || index >= static_cast<int>(Scenes.size())) return false;
    for (const auto& part : Scenes[static_cast<std::size_t>(index)].Scenes)
        if (dynamic_cast<const T*>(part.get())) return true;
    return false;
}

}  // namespace Game
