#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

class LocalizationManager;

// Gives its text widget the font of the current language. It takes the
// manager of the run when none is set, applies the font on its first frame
// and again after every language change while enabled.
class LocalizedFont : public engine::Behaviour {
public:
    bool inGlobalContext = false;  // kept for the scenes that set it; not read
    engine::Ref<LocalizationManager> localizationManager;
    engine::Ref<engine::Text> uiText;

    // Takes the text widget and applies the font.
    void PostResolved();
    void ApplyFont();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool started = false;
};

}  // namespace Game
