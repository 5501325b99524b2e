#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {
// The on-screen control sets, defined with the controls; only the name is needed here.
enum class ControlsType : int;
}  // namespace Game

namespace Game::Managers {

// The scene's game-wide flags. It lives with its scene (it is not kept across
// loads), and the first one to wake is the manager everybody reads.
class GameManager final : public engine::Behaviour {
    ENGINE_TYPE(GameManager)
public:
    // Global switch of the optional debug log lines across the game (pools,
    // level-ups, sensors, controllers ...; most also need their own debug
    // field). Off; only a developer build or a test turns it on.
    static inline bool ShowDebugs = false;

    // The variant in which the hero is a car-robot transformer: then only
    // transformer NPCs leave a pickup (energy) when they die.
    bool IsTransformersGame = false;
    // The control sets of the transformation forms.
    std::vector<ControlsType> TransformationTypes;

    // The live manager. When none is set, or the one set was destroyed, the
    // first enabled GameManager on an active object of the loaded scenes is
    // looked up and kept; nullptr when there is none (not an error).
    static GameManager* Instance();

    GameManager() = default;
    GameManager(const GameManager& other) = default;

    // Becomes the manager unless a live one is already set.
    void onWake() override;

private:
    static inline SceneInstance<GameManager> instance{"GameManager"};
};

}  // namespace Game::Managers
