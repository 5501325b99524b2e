#pragma once
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

class CutsceneManager;

// A metro station of the city: where an arriving player is put, its down and
// up cutscenes, and the entrance trigger that takes a player who drops into
// it underground.
class Metro : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(Metro)

public:
    // How far below the station's origin a player must be for the entrance to take him down.
    static constexpr float MetroHight = -2.0f;

    engine::Ref<engine::Transform> EnterPoint;
    engine::Ref<CutsceneManager> MainEnterCutsceneManager;
    engine::Ref<CutsceneManager> MainExitCutsceneManager;

    Metro() = default;
    Metro(const Metro&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Becomes the current station and plays the down cutscene: `callback`
    // at its end, ExitMetroCallback when it is cut short.
    void EnterInMetro(std::function<void()> callback);
    // Becomes the current station, forgets the terminus, puts the player at
    // EnterPoint and plays the up cutscene, whose end (or cut) leaves the metro.
    void ExitFromMetro();
    // The player is above ground again.
    void ExitMetroCallback();

    void onStart() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override { onTriggerBegin(other); }
};

}  // namespace Game
