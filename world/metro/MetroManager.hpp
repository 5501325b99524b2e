#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class Metro;

// Free fast travel between the city's metro stations: going down at the
// current station, choosing a terminus on the map underground, riding there,
// or coming up again where the player went down. Going down with one or two
// wanted stars lowers them.
class MetroManager : public engine::Behaviour {
    ENGINE_TYPE(MetroManager)

public:
    static constexpr int MaxCopStarsToLostAttention = 2;
    static constexpr float DistanceToDisableButton = 7.0f;
    static constexpr float SlowUpdateProcTime = 2.0f;
    // The placement of the advert asked for on the way down and up.
    static constexpr const char* AdsPlacement = "gameplay_inout_car";

    // The player is underground: from the start of the down cutscene to the
    // end of the up one.
    bool InMetro = false;
    engine::Ref<Metro> CurrentMetro;
    std::vector<engine::Ref<Metro>> Metros;
    engine::Ref<Metro> TerminusMetro;
    engine::Ref<engine::Transform> player;
    // The HUD's get-in-metro button.
    engine::Ref<engine::GameObject> getInButton;

    MetroManager() = default;
    MetroManager(const MetroManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Raises "Metro Manager not find" when the scene has none.
    static MetroManager& Instance();
    static bool InstanceExists() { return instance.get() != nullptr; }

    // Adds a station once.
    void RegisterMetro(Metro& metro);
    void SetTerminus(Metro* metro);
    // Goes underground at the current station, after the advert request.
    void GetInMetro();
    // Rides to the chosen terminus.
    void TakeTheSubway();
    // Comes up again at the current station, after the advert request.
    void ExitMetro();
    // One or two wanted stars are lost on the way down.
    void LowerPoliceAttention();
    // The get-in button goes once the player is more than 7 m from the current station.
    void SlowUpdate();

    void onWake() override;
    void onPhysicsStep() override;

private:
    static inline SceneInstance<MetroManager> instance{"MetroManager"};
    // Made when the manager wakes, bound to it.
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdate;
};

}  // namespace Game
