#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Image;
class Text;

// A choice among options. A click opens its list (isExpanded); choosing an
// option sets value, shows it in the caption and closes the list. The list's
// items are not modelled as objects.
class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Dropdown)
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Ref<Text> captionText;
    Ref<Image> captionImage;
    // Called with the new index whenever it changes (not by setValueWithoutNotify).
    CallbackList<int> onValueChanged;

    const std::vector<OptionData>& options() const { return options_; }
    void clearOptions();
    void addOptions(const std::vector<std::string>& texts);
    void addOptions(const std::vector<OptionData>& options);

    // The chosen index, in [0, options().size()) (0 while there are none).
    int value() const { return value_; }
    // Clamped into the options; with no options nothing changes.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // Shows the chosen option in the caption.
    void refreshShownValue();

    bool isExpanded() const { return expanded_; }
    // Opens the list (only while interactable), closes it.
    void show();
    void hide();
    // What tapping an item of the open list does: setValue(index), then hide().
    void choose(int index);

    void onPointerClick(PointerEventData& data) override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void set(int index, bool notify);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
