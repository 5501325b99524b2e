#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/RectTransform.hpp"

namespace Game {

// The game's own safe-area fitter: keeps SafeAreaRect's left edge in by half
// of the screen's unsafe width (anchor min (0.5 (screen width - safe width) /
// screen width, 0), anchor max (1, 1)). It applies when it starts and every
// frame in which the screen's safe area changed.
class SafeArea : public engine::Behaviour {
    ENGINE_TYPE(SafeArea)

    engine::Ref<engine::RectTransform> SafeAreaRect;
    engine::Rect lastSafeArea;

    void onStart() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override { SafeAreaRect = map.map(SafeAreaRect); }

private:
    void Apply(engine::Rect area);
};

}  // namespace Game
