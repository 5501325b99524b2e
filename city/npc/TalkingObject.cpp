/*
 * Picks and plays an NPC's phrases through its audio source. TalkPhraseOfType gates its tries by a
 * game time that it moves forward itself; IsGreetingAvaible is a separate question that it does
 * not consult.
 */
#include "city/npc/TalkingObject.hpp"

#include "city/npc/BaseNPC.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::TalkingObject, "Game.TalkingObject", engine::Behaviour) {}

void TalkingObject::remapReferences(const engine::CloneMap& map) {
    Behaviour::remapReferences(map);
    audioSource = map.map(audioSource);
    parentNPC = map.map(parentNPC);
}

void TalkingObject::onWake() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(gameObject().get<engine::AudioSource>());
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    const float now = engine::Engine::current().time().now();
    if (now < nextAvaibleTalkTime) return;
    const Phrase* phrase = nullptr;
    for (const Phrase& p : Phrases)
        if (p.Type == type) {
            phrase = &p;
            break;
        }
    // Leaving here sets no cooldown, so another try may follow at once.
    if (!phrase || phrase->Clips.empty()) return;
    engine::Random& random = engine::Random::global();
    const std::shared_ptr<engine::AudioClip>& clip =
        phrase->Clips[static_cast<std::size_t>(random.range(0, static_cast<int>(phrase->Clips.size())))];
    if (!clip) return;
    // The cooldown follows the picked clip: a 3 s clip blocks further tries for 6 s when it is
    // said and for 3 s when the roll fails.
    float cooldown = clip->length();
    if (phrase->ChanceToProc >= random.value()) {
        if (engine::AudioSource* source = audioSource.get()) source->playOneShot(clip);
        cooldown *= SuccessfulPhraseCooldownCounter;
    }
    nextAvaibleTalkTime = now + cooldown;
}

bool TalkingObject::IsGreetingAvaible() {
    // Looked up on first use and kept; without an NPC the answer is false.
    if (!parentNPC) parentNPC = engine::Ref<BaseNPC>(gameObject().getInParent<BaseNPC>());
    const BaseNPC* npc = parentNPC.get();
    return npc && npc->CurrentControllerType() == BaseNPC::NPCControllerType::Simple;
}

}  // namespace Game
