/*
 * Keeps a list of options, the index of the chosen one and an open flag, and mirrors the choice
 * into an optional caption text and image. Setting a value goes through set, which clamps the
 * index, refreshes the caption and then tells listeners; clearOptions resets the index directly
 * and runs no listener.
 */
#include "engine/ui/Dropdown.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Dropdown, "engine.Dropdown", engine::Selectable) {
    t.method("setValue", &Dropdown::setValue);
    t.method("refreshShownValue", &Dropdown::refreshShownValue);
    t.method("show", &Dropdown::show);
    t.method("hide", &Dropdown::hide);
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, {}});
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    refreshShownValue();
}

void Dropdown::set(int index, bool notify) {
    if (options_.empty()) return;
    // With three options, 7 becomes 2 and -4 becomes 0. The empty check above must come first,
    // since the upper bound would otherwise be -1, below the lower one.
    const int clamped = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    refreshShownValue();
    // Last, so listeners find the new value and caption in place. Setting the current index again
    // refreshes the caption without notifying.
    if (changed && notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::refreshShownValue() {
    // An empty list has no option at index 0, so the caption text is emptied and the image
    // disabled.
    const OptionData* shown =
        value_ >= 0 && static_cast<std::size_t>(value_) < options_.size() ? &options_[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : std::string();
    if (Image* i = captionImage.get()) {
        i->sprite = shown ? shown->image : nullptr;
        i->setEnabled(shown && shown->image);
    }
}

void Dropdown::show() {
    if (isActiveAndEnabled() && isInteractable()) expanded_ = true;
}

void Dropdown::hide() { expanded_ = false; }

void Dropdown::choose(int index) {
    setValue(index);
    hide();
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (expanded_) hide();
    else show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    expanded_ = false;
}

void Dropdown::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    onValueChanged.remapReferences(map);
    captionText = map.map(captionText);
    captionImage = map.map(captionImage);
}

}  // namespace engine
