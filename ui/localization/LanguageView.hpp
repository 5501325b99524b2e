#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Dropdown.hpp"

namespace Game {

// The language drop-down of the settings screen: "AUTO" followed by the
// display name of every language that has a table, in capitals; the chosen
// index is the language's number, so the options follow the enumeration.
class LanguageView : public engine::Behaviour {
public:
    engine::Ref<engine::Dropdown> languageDropdown;

    // Fills the options and selects the stored choice.
    void LoadLanguageSettings();
    // Loads the language whose number is the selected index (bound to the
    // drop-down's value change by the scene).
    void SetLanguage();

    void onStart() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
