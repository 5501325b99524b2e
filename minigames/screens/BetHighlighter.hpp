#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"

namespace Game {

// A bet cell of a pay table: lit while its bet is the chosen one.
class BetHighlighter : public engine::Behaviour {
    ENGINE_TYPE(BetHighlighter)

    int index = 0;
    engine::Ref<engine::Image> image;
    engine::Color onColor = engine::Color::white();
    engine::Color offColor{1.0f, 1.0f, 1.0f, 0.0f};

    void SetIndex(int value) { index = value; }
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnBetChanged(int betIndex, int betValue);
};

}  // namespace Game
