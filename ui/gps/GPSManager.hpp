#pragma once
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The GPS of the game scene: route lines on the road graph to the quest
// target and to the player's own map mark.
//
// Built so far: the instance and the quest line's end point, set and removed
// by the quest hub. Route search and the line renderers are still to come.
class GPSManager : public engine::Behaviour {
public:
    // The manager; when none exists the error log gets "GPSManager is not
    // initialized" and nullptr is returned.
    static GPSManager* Instance();
    // Whether a manager exists (no log), for callers that skip the GPS without one.
    static bool InstanceExist();

    void SetQwestPointPosition(engine::Vec3 position) { qwestPoint = position; }
    void DeleteQwestPoint() { qwestPoint.reset(); }
    // Where the quest line leads, while it exists.
    std::optional<engine::Vec3> QwestPoint() const { return qwestPoint; }

    void onWake() override;
    void onDestroy() override;

private:
    std::optional<engine::Vec3> qwestPoint;
    static engine::Ref<GPSManager> instance;
};

}  // namespace Game
