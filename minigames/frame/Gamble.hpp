#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/frame/ICombination.hpp"

namespace Game {

// The machine of a mini-game: plays one play (a spin, a hand) and announces
// the combination it produced.
class Gamble : public engine::Behaviour {
    ENGINE_TYPE(Gamble)

    // Raised by every machine when a play's outcome is known.
    static inline engine::Event<const ICombination&> OnGambleCombinationDefined;

    // Starts a play.
    virtual void StartGambling() = 0;
    // Goes on with a play that waits for the player (poker's draw); nothing by default.
    virtual void ContinueGambling() {}
    // True from the start of a play (or of its continuation) until its outcome is announced.
    virtual bool IsPlaying() const = 0;

    void DefineCombination(const ICombination& combination) { OnGambleCombinationDefined.raise(combination); }
};

}  // namespace Game
