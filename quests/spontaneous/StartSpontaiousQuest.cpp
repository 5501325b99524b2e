/*
 * Keeps one woken settings component reachable through a static reference: waking stores it,
 * Instance() hands it out or throws, and destroying it clears it.
 */
#include "quests/spontaneous/StartSpontaiousQuest.hpp"

#include "engine/core/Error.hpp"

namespace Game {

engine::Ref<StartSpontaiousQuest> StartSpontaiousQuest::instance;

StartSpontaiousQuest& StartSpontaiousQuest::Instance() {
    if (StartSpontaiousQuest* settings = instance.get()) return *settings;
    throw engine::Error("StartSpontaiousQuest is not initialized");
}

void StartSpontaiousQuest::onWake() { instance = engine::Ref<StartSpontaiousQuest>(this); }

void StartSpontaiousQuest::onDestroy() {
    // A component that woke later may have replaced this one; its registration must survive this
    // one's destruction.
    if (instance.get() == this) instance = engine::Ref<StartSpontaiousQuest>();
}

void StartSpontaiousQuest::remapReferences(const engine::CloneMap& map) {
    for (auto& branch : spontaneousQuestBranches) branch = map.map(branch);
    spontaneousQuestBranche = map.map(spontaneousQuestBranche);
}

}  // namespace Game
