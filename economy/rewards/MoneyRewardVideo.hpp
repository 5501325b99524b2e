#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A free-money panel's two video offers: 2000 money or 25 gems a video.
class MoneyRewardVideo : public engine::Behaviour {
    ENGINE_TYPE(MoneyRewardVideo)

    void ClickAddMoney();
    void ClickAddGem();
};

}  // namespace Game
