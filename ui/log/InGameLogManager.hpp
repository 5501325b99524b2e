#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "ui/log/MessageType.hpp"

namespace Game {

// The on-screen event log of the game scene: short coloured lines shown one
// after another when something happens to the player.
//
// A writer queues a line with RegisterNewMessage; the line is formatted by its
// kind, translated, coloured and given the current language's font at once,
// and waits, inactive, in the queue. Each frame (game time, so nothing moves
// while the game is paused) at most one queued line comes up, and only when
// more than StartedShowTime has passed since the last one; it is placed at
// StartTextPosition and goes away after MessageLifeTime. When MaxMessageCount
// lines are shown, the oldest goes at once, so with the default 4 at most 3
// stay at the end of a frame. The log works only while StartTextPosition's
// object is active. Lines are pooled copies of TextSample's object.
class InGameLogManager : public engine::Behaviour {
public:
    // The text widget of the line template; its object is the pool's template.
    engine::Ref<engine::Text> TextSample;
    // Where shown lines are placed.
    engine::Ref<engine::GameObject> InGameLogPanel;
    // Each line is shown at this rectangle's anchored position.
    engine::Ref<engine::RectTransform> StartTextPosition;
    int MaxMessageCount = 4;
    float StartedShowTime = 0.0f;  // seconds between two lines coming up
    float MessageLifeTime = 0.0f;  // seconds a line stays

    // The log; raises engine::Error "InGameLogManager is not initialized" when there is none.
    static InGameLogManager& Instance();
    // Whether a log exists, for writers that may run without one.
    static bool InstanceExist();

    // Queues one line of `type` with `specificString` in place of "{0}".
    void RegisterNewMessage(MessageType type, std::string_view specificString);
    // True when a queued line would come up at once.
    bool LogFree() const;

    // The lines waiting to come up and the lines shown, oldest first.
    const std::vector<engine::Ref<engine::Text>>& QueuedLines() const { return messageStack; }
    const std::vector<engine::Ref<engine::Text>>& ShownLines() const { return showedMessage; }

    void onWake() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    engine::Routine RemoveMessageFromLog(engine::Ref<engine::Text> line, float delay);
    void RemoveMessageImmediate(const engine::Ref<engine::Text>& line);

    float lastMessageShowedTime = 0.0f;
    std::unordered_map<std::uint64_t, engine::RoutineHandle> removalRoutines;  // by line
    std::vector<engine::Ref<engine::Text>> messageStack;
    std::vector<engine::Ref<engine::Text>> showedMessage;

    static engine::Ref<InGameLogManager> instance;
};

}  // namespace Game
