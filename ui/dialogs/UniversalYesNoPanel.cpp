/*
 * Shows one question and keeps its two pending actions until a button is pressed. DisplayOffer
 * sets the colours, texts and actions and pauses the game; YesClick and NoClick pass their action
 * to Answer, which runs it in the interstitial's continuation and then calls Close. The flag
 * timeWasFrozen links DisplayOffer to Close, so a pause made elsewhere is left in place.
 */
#include "ui/dialogs/UniversalYesNoPanel.hpp"

#include <cctype>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/localization/LocalizationManager.hpp"

ENGINE_REGISTER_TYPE(Game::UniversalYesNoPanel, "Game.UniversalYesNoPanel", engine::Behaviour) {
    t.method("YesClick", &Game::UniversalYesNoPanel::YesClick);
    t.method("NoClick", &Game::UniversalYesNoPanel::NoClick);
}

namespace Game {

engine::Ref<UniversalYesNoPanel> UniversalYesNoPanel::instance;

UniversalYesNoPanel* UniversalYesNoPanel::Instance() { return instance.get(); }

namespace {

constexpr const char* kAnswerPlacement = "menu_button";

std::string upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: std::toupper is undefined for negative values, which
    // bytes above 0x7F can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void show(engine::Text* widget, const std::string& text, LocalizationManager* localization) {
    if (!widget) return;
    // Without a localization manager the untranslated text is shown and the widget keeps its font.
    widget->text = localization ? localization->Translate(text) : text;
    if (localization) widget->font = localization->GetFontForCurrentLanguage();
}

}  // namespace

void UniversalYesNoPanel::DisplayOffer(std::optional<std::string_view> header, std::string_view message,
                                       Action onYesAction, bool revertButtonsColor, Action onNoAction,
                                       bool disableYesBitton) {
    const Vantrel::CustomizableUI::PaletteColor* master = m_MasterColor.get();
    const Vantrel::CustomizableUI::PaletteColor* slave = m_SlaveColor.get();
    // Only the local pointers trade places. The fields stay as they are, so the next call starts
    // from the normal colours again.
    if (revertButtonsColor) std::swap(master, slave);
    if (m_MasterBackground && master) m_MasterBackground->setColor(master->Color());
    if (m_SlaveBackground && slave) m_SlaveBackground->setColor(slave->Color());

    if (engine::GameObject* content = Content.get()) content->setActive(true);
    if (engine::GameObject* headerArea = HeaderContent.get()) headerArea->setActive(header.has_value());

    LocalizationManager* localization = LocalizationManager::Instance();
    if (header) show(HeaderText.get(), upper(*header), localization);
    show(MessageText.get(), std::string(message), localization);

    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    if (engine::Button* yes = YesButton.get()) yes->setInteractable(!disableYesBitton);

    // When a second offer arrives while the dialog holds the pause, OnPause() is already true and
    // the flag keeps its earlier value, so Close still resumes the game.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::YesClick() { Answer(currentYesAction); }

void UniversalYesNoPanel::NoClick() { Answer(currentNoAction); }

// The action is taken by value because Close empties both pending fields and a later offer may
// replace them, while the continuation still needs the one that was chosen. The panel is held
// through a Ref and looked up again after the action, which may have destroyed it.
void UniversalYesNoPanel::Answer(Action action) {
    AdsManager::ShowInterstitial(kAnswerPlacement,
                                 [self = engine::Ref<UniversalYesNoPanel>(this), action = std::move(action)] {
                                     if (action) action();
                                     if (UniversalYesNoPanel* panel = self.get()) panel->Close();
                                 });
}

void UniversalYesNoPanel::Close() {
    if (timeWasFrozen) GameplayUtils::ResumeGame();
    if (engine::GameObject* content = Content.get()) content->setActive(false);
    currentYesAction = nullptr;
    currentNoAction = nullptr;
    timeWasFrozen = false;
}

void UniversalYesNoPanel::onWake() { instance = engine::Ref<UniversalYesNoPanel>(this); }

void UniversalYesNoPanel::onDestroy() {
    // Cleared only while it still points here; if another panel woke later, that one stays
    // registered.
    if (instance.get() == this) instance = engine::Ref<UniversalYesNoPanel>();
}

void UniversalYesNoPanel::remapReferences(const engine::CloneMap& map) {
    m_MasterBackground = map.map(m_MasterBackground);
    m_SlaveBackground = map.map(m_SlaveBackground);
    Content = map.map(Content);
    HeaderContent = map.map(HeaderContent);
    HeaderText = map.map(HeaderText);
    MessageText = map.map(MessageText);
    YesButton = map.map(YesButton);
}

}  // namespace Game
