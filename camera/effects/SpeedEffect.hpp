#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

// Speed lines in front of the camera while the hero moves fast (flight,
// falls, runs): from velocityForEnableEffect m/s on they show, drawn by their
// own camera, and move from minZPos to maxZPos as the squared speed reaches
// that of velocityForMaxEffect.
class SpeedEffect : public engine::Behaviour {
    ENGINE_TYPE(SpeedEffect)

    engine::Ref<engine::Camera> m_SpeedEffectCamera;
    engine::Ref<engine::GameObject> m_RootLines;
    std::vector<engine::Ref<engine::Transform>> lines;
    // Local depth of the line group at the enabling speed and at full speed.
    float minZPos = -8.0f;
    float maxZPos = -4.0f;
    // Each line's local depth and its random spread.
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f;
    // Random roll of the line group, degrees either way.
    float deltaRot = 0.5f;
    float velocityForMaxEffect = 20.0f;    // m/s
    float velocityForEnableEffect = 5.0f;  // m/s
    float velForMaxEffectSqr = 0.0f;
    float velForEnableEffectSqr = 0.0f;
    float currentPlayerVelSqr = 0.0f;

    // The current player's rigid body (nullptr without a player).
    engine::Rigidbody* curRbody() const;
    // The share of the effect at a squared speed, on squared speeds.
    float Share(float speedSqr) const;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
