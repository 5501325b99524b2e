/*
 * Keeps a slider and the stored far clip plane in step in both directions. UpdateSlider copies the
 * stored value to the widget, and ChangeValue writes a move back. The updateOnEnable flag tells
 * the two apart and has to be set before a refresh, since UpdateSlider clears it on the way out.
 */
#include "world/quality/QualitySlider.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Slider.hpp"
#include "world/quality/QualityManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::QualitySlider, "Game.QualitySlider", engine::Behaviour) {}

void QualitySlider::onWake() {
    slider = engine::Ref<engine::Slider>(gameObject().getInChildren<engine::Slider>(true));
    // The limits and the refresh below are the slider's own changes.
    updateOnEnable = true;
    if (engine::Slider* widget = slider.get()) {
        // Set the limits in an order that never clamps the stored value by the
        // old limits.
        if (widget->value() < QualityManager::MinFarClipPlane) {
            // For a slider at 0 and a stored 450, the maximum goes to 650, 450 then fits, and the
            // minimum of 180 leaves it alone.
            widget->setMaxValue(QualityManager::MaxFarClipPlane);
            UpdateSlider();
            widget->setMinValue(QualityManager::MinFarClipPlane);
        } else {
            widget->setMinValue(QualityManager::MinFarClipPlane);
            UpdateSlider();
            widget->setMaxValue(QualityManager::MaxFarClipPlane);
        }
    }
    QualityManager::UpdateQuality.add(*this, &QualitySlider::UpdateSlider);
}

void QualitySlider::onEnable() {
    updateOnEnable = true;
    UpdateSlider();
}

void QualitySlider::onDestroy() { QualityManager::UpdateQuality.remove(*this, &QualitySlider::UpdateSlider); }

void QualitySlider::UpdateSlider() {
    if (engine::Slider* widget = slider.get()) widget->setValue(static_cast<float>(QualityManager::FarClipPlane()));
    updateOnEnable = false;
}

void QualitySlider::ChangeValue(float value) {
    if (ApplyNow)
        QualityManager::Instance().ChangeCameraCliping(value);
    else
        QualityManager::SetFarClipPlane(static_cast<int>(value));
    if (!updateOnEnable) QualityManager::SetCustomQualitySettings(true);
}

}  // namespace Game
