#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The mini-map of the game screen.
//
// Here: the instance, the object it follows and the mark the player sets on
// the map; the map's drawing, its marks and its input come with the in-game
// interface.
class MiniMap : public engine::Behaviour {
    ENGINE_TYPE(MiniMap)

    // The object the mini-map follows (the current hero body).
    engine::Ref<engine::GameObject> Target;
    // The mark the player set on the map; empty while there is none.
    engine::Ref<engine::GameObject> UserMark;

    // The mini-map found in the loaded scenes on first use and kept; nullptr when there is none.
    static MiniMap* Instance();

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<MiniMap> instance;
};

}  // namespace Game
