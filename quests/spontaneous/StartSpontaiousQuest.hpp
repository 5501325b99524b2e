#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

// The settings of the spontaneous phone quests: the quest branches (their
// object names are the quests' names), the chosen branch and the offers.
//
// Built so far: the instance, the branches and the chosen branch, which the
// quest hub reads. The roll timer, the choice of offers and the summoned car
// come with the phone quests.
class StartSpontaiousQuest : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> spontaneousQuestBranches;
    engine::Ref<engine::GameObject> spontaneousQuestBranche;  // none: no more spontaneous quests
    float discountValue = 0.3f;

    // The settings; raises engine::Error "StartSpontaiousQuest is not initialized" when there are none.
    static StartSpontaiousQuest& Instance();

    void onWake() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<StartSpontaiousQuest> instance;
};

}  // namespace Game
