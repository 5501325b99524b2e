#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Where a mission is: a boss fight loaded on top of the city scene.
enum class MissionState : int { Inactive = 0, TimedTransition = 1, StartUp = 2, Preplay = 3, Playing = 4, End = 5 };

// The game scene's mission manager.
//
// Here: the current mission's state, which the quest hub asks before it
// offers a spontaneous quest. The missions' start triggers and marks, the
// level scenes, the boss and the rewards are still to come.
class MissionManager : public engine::Behaviour {
public:
    MissionState State() const { return state; }
    void SetState(MissionState value) { state = value; }
    bool MissionInactive() const { return state == MissionState::Inactive; }

private:
    MissionState state = MissionState::Inactive;
};

}  // namespace Game
