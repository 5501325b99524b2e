#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

// A stat row of the upgrade screen (the template the screen copies per stat):
// icon, translated name, a bar of the bought level out of the top level, and
// the raise button with its plus background.
class StatItemView : public engine::Behaviour {
    ENGINE_TYPE(StatItemView)

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Slider> m_ProgressBar;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Image> m_PlusBackground;
    engine::Ref<engine::Button> m_RaiseButton;

    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    // The translation of the text in the current language, in that language's
    // font; the text itself when there is no localisation.
    void SetName(std::string_view text);
    void SetColorPlus(engine::Color color);
    // The bar's range becomes [0, n].
    void SetMaxProgress(int n);
    void SetProgress(int n);
    // Shows or hides the plus background's object.
    void SetActivePlus(bool active);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
