/*
 * Draws an immediate-mode drop-down whose open flag and selection belong to the caller and carry
 * over between passes.
 */
#include "camera/framework/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Game {

bool Popup::List(engine::Rect position, bool& showList, int& listEntry, std::string_view buttonText,
                 const std::vector<std::string>& listContent, const std::function<void()>& callBack) {
    engine::UiSystem* ui = engine::UiSystem::find();
    if (!ui) {
        engine::log::error("Popup: there is no interface module to draw with");
        return false;
    }
    engine::DevGui& gui = ui->devGui();
    const bool pressed = gui.button(position, buttonText);
    if (!showList) {
        // An empty list never opens; otherwise the grid first appears in the next pass.
        showList = pressed && !listContent.empty();
        return false;
    }
    const engine::Rect listRect{position.x, position.y + position.height, position.width,
                                EntryHeight * static_cast<float>(listContent.size())};
    gui.box(listRect, {});
    const int chosen = gui.selectionGrid(listRect, listEntry, listContent, 1, std::string(buttonText) + ".list");
    // A grid result equal to listEntry counts as no choice; a button press closes the list anyway.
    if (!pressed && chosen == listEntry) return false;
    // Both references are updated before the callback, so it can read the new selection.
    listEntry = chosen;
    showList = false;
    if (callBack) callBack();
    return true;
}

}  // namespace Game
