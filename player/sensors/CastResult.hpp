#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class HitEntity;

// What an aiming ray struck.
enum class TargetType : int {
    Enemy = 0,
    Default = 1,
    UseObject = 2,
    None = 3,
};

// The result of one aiming ray, shared by the auto-aim and the weapons; each
// cast overwrites it. A fresh record has struck nothing.
struct CastResult {
    engine::Ref<engine::GameObject> TargetObject;
    engine::Vec3 HitPosition;
    Game::TargetType TargetType = Game::TargetType::None;
    engine::Ref<Game::HitEntity> HitEntity;
    engine::Vec3 HitVector;
    float RayLength = 0.0f;
};

}  // namespace Game
