/*
 * Resizes a UI rectangle so that it keeps a given aspect ratio relative to a sample rectangle.
 * Resize centres the anchors and picks a handler by mode; the cover and fit handlers only compare
 * the two aspect ratios, then hand over to the width or height handler, which writes the size.
 * Resize and the handlers each start with Usable, which also fills rectTrans, so the direct uses
 * of rectTrans after it depend on that call.
 */
#include "foundation/screen/KeepRatio.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/ComponentCast.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::KeepRatio, "KX_Library.Common.KeepRatio", engine::Behaviour) {
    t.method("Resize", &KX_Library::Common::KeepRatio::Resize);
}

namespace KX_Library::Common {

void KeepRatio::remapReferences(const engine::CloneMap& map) {
    sampleRect = map.map(sampleRect);
    rectTrans = map.map(rectTrans);
}

engine::RectTransform* KeepRatio::RectTrans() {
    if (!rectTrans) rectTrans = engine::Ref<engine::RectTransform>(engine::rectTransformOf(gameObject()));
    return rectTrans.get();
}

void KeepRatio::onStart() {
    if (playAwake) Resize();
}

bool KeepRatio::Usable() {
    const std::string who = "KeepRatio " + std::string(gameObject().name());
    if (!RectTrans()) {
        engine::log::warning(who + " has no RectTransform", this);
        return false;
    }
    if (!sampleRect) {
        engine::log::warning(who + ": there is no sample rectangle to fit", this);
        return false;
    }
    const bool ratioOk =
        std::isfinite(sampleRatio.x) && std::isfinite(sampleRatio.y) && sampleRatio.x != 0.0f && sampleRatio.y != 0.0f;
    if (!ratioOk) {
        engine::log::warning(who + ": the sample ratio has a zero side; the size stays", this);
        return false;
    }
    return true;
}

void KeepRatio::Resize() {
    if (!Usable()) return;
    // The anchors coincide, so the size delta is the rectangle's own size and not an offset from
    // its parent's. A handler called directly leaves the anchors as they are.
    rectTrans->setAnchorMin({0.5f, 0.5f});
    rectTrans->setAnchorMax({0.5f, 0.5f});
    switch (mode) {
        case Mode::FullSample: DoFullSample(); break;
        case Mode::FullObject: DoFullObject(); break;
        case Mode::FullWidth: DoFullWidth(); break;
        case Mode::FullHeight: DoFullHeight(); break;
    }
}

void KeepRatio::DoFullWidth() {
    if (!Usable()) return;
    const float w = sampleRect->rect().width;
    rectTrans->setSizeDelta({w, w / sampleRatio.x * sampleRatio.y});
}

void KeepRatio::DoFullHeight() {
    if (!Usable()) return;
    const float h = sampleRect->rect().height;
    rectTrans->setSizeDelta({h / sampleRatio.y * sampleRatio.x, h});
}

void KeepRatio::DoFullSample() {
    if (!Usable()) return;
    const engine::Rect sample = sampleRect->rect();
    // For a 1000 x 500 sample and ratio 4:3, 0.75 > 0.5 picks the width: 1000 x 750 covers the
    // sample and overflows in height.
    if (sampleRatio.y / sampleRatio.x > sample.height / sample.width) DoFullWidth();
    else DoFullHeight();
}

void KeepRatio::DoFullObject() {
    if (!Usable()) return;
    const engine::Rect sample = sampleRect->rect();
    // The same 1000 x 500 sample and 4:3 give 1.33 against 2, so the height decides: about 667 x
    // 500, inside the sample.
    if (sampleRatio.x / sampleRatio.y > sample.width / sample.height) DoFullWidth();
    else DoFullHeight();
}

}  // namespace KX_Library::Common
