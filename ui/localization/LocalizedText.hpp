#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

// Translates the text its widget carries at design time: the widget's text
// when the object wakes is the key, and the widget shows that key's text in
// the current language and font while it is enabled, again after every
// language change. Without a text widget it logs "Can't find Text" and
// disables itself.
class LocalizedText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> uiText;
    std::string keyString;

    void TranslateText();
    std::string GetText() const;
    void SetTextAndFont(std::string text, const engine::Ref<engine::Font>& font);

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
