#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "quests/dialogs/Dialog.hpp"

namespace Game {

// The dialog window of the game scene and its queue of dialogs.
//
// Built so far: reading a dialog text and queueing dialogs (the first in the
// queue is the one on screen; a dialog already queued under the same name is
// dropped). The window itself (typing the lines, the continue and leave
// buttons, pausing the game) comes with the dialog screen.
class DialogManager : public engine::Behaviour {
public:
    // The manager; raises engine::Error "DialogController is not initialized" when there is none.
    static DialogManager& Instance();
    static bool InstanceExist();
    // Starts the dialog text on the manager when there is one; otherwise logs
    // "DialogController is not initialized" as a warning and goes on.
    static void StartDialogIfPresent(std::string_view jsonFileText);

    // Reads the dialog text and starts it; a text that is not a dialog is
    // logged and dropped.
    void StartDialog(std::string_view jsonFileText);
    void StartDialog(const Dialog& dialog);

    // The queue, the dialog on screen first.
    const std::vector<Dialog>& Queue() const { return dialogsStash; }

    void onWake() override;
    void onDestroy() override;

private:
    std::vector<Dialog> dialogsStash;
    static engine::Ref<DialogManager> instance;
};

}  // namespace Game
