/*
 * Passes a tapped level to QualityManager and redraws the buttons from the stored level. The
 * redraw is driven by the UpdateQuality event, not by the tap itself, so a change made elsewhere
 * shows here too. The subscription lasts from onWake to onDestroy.
 */
#include "world/quality/QualityButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/ads/AdsManager.hpp"
#include "world/quality/QualityManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::QualityButton, "Game.QualityButton", engine::Behaviour) {}

void QualityButton::remapReferences(const engine::CloneMap& map) {
    for (auto& button : listButton) button = map.map(button);
}

void QualityButton::SetQualityLvl(int index) {
    // The continuation may outlive this component. In that case the level is still chosen, but
    // without applying the preset at once.
    engine::Ref<QualityButton> self(this);
    AdsManager::ShowInterstitial("menu_settings", [self, index] {
        if (index < 0 || index > 3) return;
        const bool applyNow = self ? self->ApplyNow : false;
        QualityManager::ChangeQuality(static_cast<QualityLvls>(index), applyNow);
        QualityManager::SetCustomQualitySettings(true);
    });
}

// An order that matches no index shows all the buttons inactive. The label is expected on the
// image's first child; without one only the picture changes.
void QualityButton::ActiveBtn(int order) {
    for (int i = 0; i < static_cast<int>(listButton.size()); ++i) {
        engine::Image* image = listButton[static_cast<std::size_t>(i)].get();
        if (!image) continue;
        const bool active = i == order;
        image->sprite = active ? buttonactive : buttonDeactive;
        engine::Transform& transform = image->gameObject().transform();
        if (transform.childCount() == 0) continue;
        if (auto* text = transform.child(0).gameObject().get<engine::Text>())
            text->setColor(active ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void QualityButton::UpdateButtonState() { ActiveBtn(static_cast<int>(QualityManager::QualityLvl())); }

void QualityButton::onWake() { QualityManager::UpdateQuality.add(*this, &QualityButton::UpdateButtonState); }

// Brings the buttons up to date each time the screen opens.
void QualityButton::onEnable() { UpdateButtonState(); }

void QualityButton::onDestroy() { QualityManager::UpdateQuality.remove(*this, &QualityButton::UpdateButtonState); }

}  // namespace Game
