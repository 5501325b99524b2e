/*
 * Drives one popup that announces either a money-or-gems value or skill points. Each opening
 * method switches its own part on and the other off, so nothing of the previous announcement stays
 * visible, and the OK callback hides the popup as a whole.
 */
#include "economy/ReceiveResourcePanel.hpp"

#include <cmath>
#include <cstdio>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::ReceiveResourcePanel, "Game.ReceiveResourcePanel", engine::Behaviour) {
    t.method("Callback_OnClickOk", &Game::ReceiveResourcePanel::Callback_OnClickOk);
}

namespace Game {

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

ReceiveResourcePanel* ReceiveResourcePanel::Ins() { return instance.get(); }

std::string ReceiveResourcePanel::SkillPointText(int point) {
    std::string text = SkillPointFormat;
    const std::size_t at = text.find("{0}");
    // The 3 is the length of "{0}"; a point value of 5 gives "+5 SKILL POINTS".
    text.replace(at, 3, std::to_string(point));
    return text;
}

std::string ReceiveResourcePanel::ValueText(float value) {
    // NaN and infinity would otherwise be printed as words.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Rounds to a whole number, 1250.6 to "1251"; even the largest float, 39 digits, fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
}

void ReceiveResourcePanel::OpenMoneyPanel(float value, bool isDollar) {
    show(popup, true);
    show(moneyObjs, true);
    show(skillPointObjs, false);
    if (valueText) valueText->text = ValueText(value);
    show(dollarImg, isDollar);
    show(gemImg, !isDollar);
}

void ReceiveResourcePanel::OpenSkillPointPanel(int point) {
    show(popup, true);
    show(skillPointObjs, true);
    show(moneyObjs, false);
    if (valueText2) valueText2->text = SkillPointText(point);
}

void ReceiveResourcePanel::Callback_OnClickOk() { show(popup, false); }

void ReceiveResourcePanel::onWake() {
    // The first panel keeps the slot; a later one still hides its own popup.
    if (!instance) instance = engine::Ref<ReceiveResourcePanel>(this);
    show(popup, false);
}

void ReceiveResourcePanel::onDestroy() {
    // A panel that never took the slot must not empty it for the one that did.
    if (instance.get() == this) instance = nullptr;
}

void ReceiveResourcePanel::remapReferences(const engine::CloneMap& map) {
    // Swaps each reference for its counterpart in the clone map, so that a copied panel drives its
    // own objects.
    popup = map.map(popup);
    moneyObjs = map.map(moneyObjs);
    gemImg = map.map(gemImg);
    dollarImg = map.map(dollarImg);
    valueText = map.map(valueText);
    skillPointObjs = map.map(skillPointObjs);
    valueText2 = map.map(valueText2);
}

}  // namespace Game
