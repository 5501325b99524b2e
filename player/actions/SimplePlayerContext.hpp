#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/actions/IPlayerContext.hpp"

namespace Game {

// The context a hero body gives its player actions: its equipment component.
class SimplePlayerContext : public engine::Behaviour, public IPlayerContext {
    ENGINE_TYPE(SimplePlayerContext)

    engine::Ref<Game::StuffHelper> StuffHelper;

    SimplePlayerContext() = default;
    SimplePlayerContext(const SimplePlayerContext&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The field; nullptr when it is empty or its component is gone.
    Game::StuffHelper* GetStuffHelper() override;
};

}  // namespace Game
