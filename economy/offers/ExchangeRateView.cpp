/*
 * Puts the rate line together from the config and the icon identifiers and writes it to the label
 * on enable, so a config changed while the view stays enabled is not shown until the next enable.
 */
#include "economy/offers/ExchangeRateView.hpp"

#include "engine/ui/Text.hpp"
#include "foundation/common/StringsUtility.hpp"

ENGINE_REGISTER_TYPE(Game::Exchange::UI::ExchangeRateView, "Game.Exchange.UI.ExchangeRateView", engine::Behaviour) {}

namespace Game::Exchange::UI {

std::string ExchangeRateView::GetRate() const {
    std::string sb;
    sb.reserve(20);
    sb += m_GemIconId;
    sb += m_Delimer;
    sb += StringsUtility::FormatNumber(m_Config.currencyCount);
    sb += m_Delimer;
    sb += "=";
    sb += m_Delimer;
    sb += m_MoneyIconId;
    sb += m_Delimer;
    sb += StringsUtility::FormatNumber(m_Config.rate);
    return sb;
}

void ExchangeRateView::onEnable() {
    if (m_Label) m_Label->text = GetRate();
}

void ExchangeRateView::remapReferences(const engine::CloneMap& map) { m_Label = map.map(m_Label); }

}  // namespace Game::Exchange::UI
