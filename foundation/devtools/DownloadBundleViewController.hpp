#pragma once
#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The modal panel for content that must be downloaded first: a question,
// then progress, then failure or success; or a "not available" notice. The
// game pauses while the panel is open. Every operation is bound in scene data.
class DownloadBundleViewController : public engine::Behaviour {
    ENGINE_TYPE(DownloadBundleViewController)

    engine::Ref<engine::GameObject> panelView;
    engine::Ref<engine::GameObject> questionWindow;
    engine::Ref<engine::GameObject> progressWindow;
    engine::Ref<engine::GameObject> failWindow;
    engine::Ref<engine::GameObject> sorryWindow;
    std::function<void()> currentYesAction;
    bool panelIsOpen = false;

    // Asks whether to download; the callback runs when the player accepts.
    // Ignored while the panel is open (the first callback stays).
    void OpenQuestionPanel(std::function<void()> onYesAction);
    // The question gives way to the progress window and the callback runs.
    void AcceptDownload();
    // While open: the progress window gives way to the failure window.
    void LoadingFailed();
    // While open: the panel closes.
    void LoadingSucessfull();
    // Shows the panel with only the "not available" window and pauses.
    void ContentNotAvailable();
    // Hides the panel and its windows, resumes the game and forgets the callback.
    void ClosePanel();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
