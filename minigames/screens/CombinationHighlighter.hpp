#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Gradient.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "minigames/frame/GambleState.hpp"

namespace Game {

// A row of a pay table: the winning row runs its colour animation (real
// time, one pass a second, over and over) until the next play starts or the
// screen closes; a loss clears it.
class CombinationHighlighter : public engine::Behaviour {
    ENGINE_TYPE(CombinationHighlighter)

    int index = 0;
    engine::Ref<engine::Image> image;
    engine::Color onColor = engine::Color::white();
    engine::Color offColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Gradient colorAnimation;
    float time = 0.0f;
    // This row is the winning row.
    bool winIndex = false;

    void SetIndex(int value) { index = value; }
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnWinnerChanged(int row);
    void OnStateChanged(GambleState state);
    void SetOff();
};

}  // namespace Game
