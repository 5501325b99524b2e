#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Game {

// One coin or gem picture of a reward: when it is shown it grows while it
// flies to a random middle point, waits there a random 1.25 to 2 seconds in
// all, then shrinks while it flies into the money or gems counter, and hides
// itself on arrival. It moves on real frame time.
class CoinMoving : public engine::Behaviour {
    ENGINE_TYPE(CoinMoving)

    std::vector<std::shared_ptr<engine::Sprite>> listSprite;  // per kind: 0 money, 1 gems
    engine::Ref<engine::Image> thisImage;
    std::vector<engine::Ref<engine::Transform>> listMiddleTaget;
    std::vector<engine::Ref<engine::Transform>> listTaget;  // 0 the money counter, 1 the gems counter
    float timeMove = 0.5f;                                  // seconds per leg
    engine::Ref<engine::Transform> target;
    float timeDelay = 0.0f;
    float speed0 = 0.0f, speed1 = 0.0f, speed2 = 0.0f, speed3 = 0.0f;
    engine::Vec3 middlePoint{};
    int state = 0;  // 0 first leg, 1 second leg

    // The kind of the coin: its picture, its counter and its speeds.
    void SetType(int type);

    void onEnable() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine SecondLegAfterDelay();
};

}  // namespace Game
