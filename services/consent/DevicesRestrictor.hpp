#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Switches the in-game advertising object on only on devices with at least
// 2048 MB of memory and 4 processor cores; elsewhere it stays as the scene has it.
class DevicesRestrictor : public engine::Behaviour {
public:
    static constexpr int ProcessorsCountMinimum = 4;
    static constexpr int SystemMemorySizeMinimum = 2048;  // megabytes

    engine::Ref<engine::GameObject> inGameAdObject;

    void onStart() override;
};

}  // namespace Game
