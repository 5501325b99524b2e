#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"

namespace KX_Library::Common {

// Sizes its rectangle (centred on its parent) to keep the aspect ratio
// SampleRatio (width, height) against the sample rectangle: covering it,
// fitting inside it, or matching its width or height. The native-ad image
// view sets SampleRatio to its texture's size and calls Resize.
class KeepRatio : public engine::Behaviour {
    ENGINE_TYPE(KeepRatio)

    enum class Mode : int {
        FullSample = 0,  // cover the sample; one side may overflow
        FullObject = 1,  // fit the whole element inside the sample
        FullWidth = 2,
        FullHeight = 3,
    };

    engine::Ref<engine::RectTransform> sampleRect;
    Mode mode = Mode::FullSample;
    engine::Vec2 sampleRatio;
    bool playAwake = true;

    engine::RectTransform* SampleRect() const { return sampleRect.get(); }
    void SetSampleRect(engine::RectTransform* rect) { sampleRect = engine::Ref<engine::RectTransform>(rect); }
    Mode Mode1() const { return mode; }
    void SetMode1(Mode value) { mode = value; }
    engine::Vec2 SampleRatio() const { return sampleRatio; }
    void SetSampleRatio(engine::Vec2 ratio) { sampleRatio = ratio; }
    bool PlayAwake() const { return playAwake; }
    void SetPlayAwake(bool value) { playAwake = value; }
    // The own rectangle, found on first use.
    engine::RectTransform* RectTrans();

    // Anchors the rectangle at the parent's centre and sizes it by the mode.
    // A ratio with a zero (or non-finite) component, or no sample rectangle,
    // gives no usable size: a warning and the size stays.
    void Resize();
    void DoFullSample();
    void DoFullObject();
    // Size (W, W / rx * ry) for the sample's width W.
    void DoFullWidth();
    // Size (H / ry * rx, H) for the sample's height H.
    void DoFullHeight();

    void onStart() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool Usable();

    engine::Ref<engine::RectTransform> rectTrans;
};

}  // namespace KX_Library::Common
