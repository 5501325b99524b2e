#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Game {

class BaseNPC;

// An NPC's voice: the phrases it may say by occasion, with a chance each
// and a cooldown after every try, so that a crowd does not talk all at once.
class TalkingObject : public engine::Behaviour {
    ENGINE_TYPE(TalkingObject)

    // The cooldown after a phrase that was said is this many clip lengths.
    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    enum class PhraseType : int { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };

    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        // Empty entries say nothing.
        std::vector<std::shared_ptr<engine::AudioClip>> Clips;
        // Chance in [0, 1] that a try is said.
        float ChanceToProc = 1.0f;
    };

    // --- fields, in declared order ---------------------------------------------------
    std::vector<Phrase> Phrases;
    // Game time from which the NPC may talk again.
    float nextAvaibleTalkTime = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Game::BaseNPC> parentNPC;

    TalkingObject() = default;
    TalkingObject(const TalkingObject&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Takes the audio source of the same object.
    void onWake() override;

    // Tries to say a phrase of the type: only the first phrase of that type
    // is used; one of its clips is picked at random and said when the chance
    // roll passes, with a cooldown of two clip lengths, else of one. Nothing
    // during the cooldown, or without clips.
    void TalkPhraseOfType(PhraseType type);
    // Whether the NPC it belongs to walks calmly to a point (the Simple
    // controller): only then does it greet the hero.
    bool IsGreetingAvaible();
};

}  // namespace Game
