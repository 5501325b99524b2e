#pragma once
#include <string>

#include "economy/offers/ExchangeConfig.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Text;
}

namespace Game::Exchange::UI {

// The rate line of the exchange panel, "<gem> 1 = <money> 1000" with the
// icons' text identifiers and the delimiter between the pieces.
class ExchangeRateView : public engine::Behaviour {
    ENGINE_TYPE(ExchangeRateView)

    ExchangeConfig m_Config;
    std::string m_GemIconId;
    std::string m_MoneyIconId;
    std::string m_Delimer = " ";
    engine::Ref<engine::Text> m_Label;

    std::string GetRate() const;

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game::Exchange::UI
