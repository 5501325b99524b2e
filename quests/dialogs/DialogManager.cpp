/*
 * Reads dialog texts and queues them on the one registered manager. Callers come in through the
 * static StartDialogIfPresent, which tolerates a missing manager, or through Instance, which
 * throws. Text is parsed into a Dialog first, and the second StartDialog overload then decides
 * whether it joins the queue.
 */
#include "quests/dialogs/DialogManager.hpp"

#include <algorithm>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

namespace Game {

engine::Ref<DialogManager> DialogManager::instance;

DialogManager& DialogManager::Instance() {
    if (DialogManager* manager = instance.get()) return *manager;
    throw engine::Error("DialogController is not initialized");
}

bool DialogManager::InstanceExist() { return instance.alive(); }

void DialogManager::StartDialogIfPresent(std::string_view jsonFileText) {
    if (DialogManager* manager = instance.get()) manager->StartDialog(jsonFileText);
    else engine::log::warning("DialogController is not initialized");
}

// The manager that woke last is the registered one.
void DialogManager::onWake() { instance = engine::Ref<DialogManager>(this); }

void DialogManager::onDestroy() {
    // Clears the reference only if it still points here, so destroying an older manager does not
    // unregister a newer one.
    if (instance.get() == this) instance = engine::Ref<DialogManager>();
}

void DialogManager::StartDialog(std::string_view jsonFileText) {
    auto read = GlobalComponent::BrelmSerializier::TryJSONDeserializeAs<Dialog>(jsonFileText, false);
    for (const std::string& warning : read.warnings) engine::log::warning("DialogManager: " + warning, this);
    // Parsing can succeed without giving a Dialog, when the text holds another type, an unknown
    // type or null; the message tells these apart.
    if (!read.ok || !read.value) {
        const std::string why = !read.ok                    ? read.error
                                : !read.otherType.empty()   ? "it holds a " + read.otherType
                                : !read.unknownType.empty() ? "it names the unknown type " + read.unknownType
                                                            : "it is null";
        engine::log::error("DialogManager: a dialog text is not readable: " + why, this);
        return;
    }
    StartDialog(*read.value);
}

void DialogManager::StartDialog(const Dialog& dialog) {
    // Only names are compared: a second dialog with a queued name is dropped even if its lines
    // differ, and so is a second unnamed one.
    const bool queued = std::any_of(dialogsStash.begin(), dialogsStash.end(),
                                    [&](const Dialog& d) { return d.DialogName == dialog.DialogName; });
    if (dialogsStash.empty() || !queued) dialogsStash.push_back(dialog);
}

}  // namespace Game
