#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "ui/palette/PaletteColor.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game {

// The one yes/no dialog of a scene. A caller asks its question with one call
// of DisplayOffer; the dialog translates the texts, freezes the game while it
// is open (unless the game was paused already) and, on an answer, runs the
// chosen action behind an interstitial request at "menu_button" and closes.
// The action runs before the game resumes.
class UniversalYesNoPanel : public engine::Behaviour {
    ENGINE_TYPE(UniversalYesNoPanel)

    using Action = std::function<void()>;

    // The two button colours; with the colours swapped the yes button takes the second.
    engine::Ref<Vantrel::CustomizableUI::PaletteColor> m_MasterColor;
    engine::Ref<Vantrel::CustomizableUI::PaletteColor> m_SlaveColor;
    engine::Ref<engine::Image> m_MasterBackground;
    engine::Ref<engine::Image> m_SlaveBackground;
    // The dialog's root, active while it is open.
    engine::Ref<engine::GameObject> Content;
    // Active only while a header is shown.
    engine::Ref<engine::GameObject> HeaderContent;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::Button> YesButton;
    Action currentYesAction;
    Action currentNoAction;
    // This dialog paused the game and resumes it when it closes.
    bool timeWasFrozen = false;

    UniversalYesNoPanel() = default;
    UniversalYesNoPanel(const UniversalYesNoPanel&) = default;

    // The dialog of the running scene (set when its object wakes); nullptr
    // when the scene has none.
    static UniversalYesNoPanel* Instance();

    // Opens the dialog: the header (none hides the header area) upper-cased
    // then translated, the message translated, both in the current language's
    // font; the pending actions replaced; the yes button usable unless
    // disableYesBitton. A second call while open replaces texts and actions.
    void DisplayOffer(std::optional<std::string_view> header, std::string_view message, Action onYesAction,
                      bool revertButtonsColor, Action onNoAction = nullptr, bool disableYesBitton = false);
    void DisplayOffer(std::string_view message, Action onYesAction, bool revertButtonsColor) {
        DisplayOffer(std::nullopt, message, std::move(onYesAction), revertButtonsColor);
    }

    // The two buttons: the answer's action (if any) behind the interstitial
    // request, then the dialog closes.
    void YesClick();
    void NoClick();

    void onWake() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void Answer(Action action);
    void Close();
    static engine::Ref<UniversalYesNoPanel> instance;
};

}  // namespace Game
