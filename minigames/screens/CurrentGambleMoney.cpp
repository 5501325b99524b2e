/*
 * Keeps a text label equal to the gamble money: it reads the amount once on enabling and then
 * follows the money event until it is disabled.
 */
#include "minigames/screens/CurrentGambleMoney.hpp"

#include <string>

#include "minigames/frame/Currency.hpp"
#include "minigames/frame/GambleManager.hpp"

ENGINE_REGISTER_TYPE(Game::CurrentGambleMoney, "Game.CurrentGambleMoney", engine::Behaviour) {}

namespace Game {

void CurrentGambleMoney::onEnable() {
    GambleManager::OnGambleMoneyChanged.add(*this, &CurrentGambleMoney::Show);
    // The event reports only changes, so without this the label would keep its old text until the
    // next one.
    Show(Currency::GetValue());
}

void CurrentGambleMoney::onDisable() { GambleManager::OnGambleMoneyChanged.remove(*this, &CurrentGambleMoney::Show); }

void CurrentGambleMoney::Show(int money) {
    if (text) text->text = std::to_string(money);
}

void CurrentGambleMoney::remapReferences(const engine::CloneMap& map) { text = map.map(text); }

}  // namespace Game
