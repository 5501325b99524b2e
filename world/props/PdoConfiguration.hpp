#pragma once
#include <tuple>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

class PseudoDynamicObject;

// The tuning of one class of pseudo-dynamic props (benches, bins, barriers),
// a settings asset shared by every prop of the class, with the list of the
// class's enabled props whose speed it limits every physics step.
class PdoConfiguration : public engine::SettingsAsset {
public:
    // The enabled props of this class; exists once the asset is enabled.
    std::vector<engine::Ref<PseudoDynamicObject>> m_UpdateList;
    // Mass of the body a prop gets when it turns physical, kg.
    float BodyMass = 190.0f;
    // Least collision impulse that turns a prop physical.
    float StayImpulse = 9000.0f;
    // Speed limit of a physical prop, m/s.
    float MaxVelocity = 75.0f;
    // MaxVelocity squared, worked out when the asset is enabled.
    float MaxSqrVelocity = 0.0f;
    bool isAnimated = false;
    bool IsDebug = false;

    // Creates the (empty) list and works out MaxSqrVelocity from MaxVelocity.
    void onEnable() override;
    // Whether the list exists (the asset was enabled).
    bool HasUpdateList() const { return listReady; }

    // Lists the prop; ignored before the list exists and for a prop already listed.
    void Add(PseudoDynamicObject& prop);
    // Takes the prop off the list (nothing when it is not listed).
    void Remove(PseudoDynamicObject& prop);
    // The speed limit: a listed prop with a body faster than MaxVelocity is
    // slowed to MaxVelocity along its direction of travel. Allocates nothing.
    void CallOnFixedUpdate();

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(PdoConfiguration, BodyMass), ENGINE_FIELD(PdoConfiguration, StayImpulse),
                          ENGINE_FIELD(PdoConfiguration, MaxVelocity), ENGINE_FIELD(PdoConfiguration, isAnimated),
                          ENGINE_FIELD(PdoConfiguration, IsDebug)};
    }

private:
    bool listReady = false;
};

}  // namespace Game
