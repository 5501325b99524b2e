/*
 * Records the controls drawn during one pass and answers them from scripted input. beginPass
 * clears the old records and takes over the pending scripts, each draw method records a call and
 * consumes a matching script, and endPass warns about scripts nobody consumed. Drawing outside a
 * pass logs an error and hands the caller's value back unchanged. The records outlive endPass, so
 * find and count can inspect them until the next beginPass.
 */
#include "engine/ui/DevGui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// These strings also form automatic names, so an unnamed scroll view is addressed as
// "ScrollView#0", not by its enumerator.
const char* controlName(DevGuiControl c) {
    switch (c) {
        case DevGuiControl::Window: return "Window";
        case DevGuiControl::DragWindow: return "DragWindow";
        case DevGuiControl::Box: return "Box";
        case DevGuiControl::Label: return "Label";
        case DevGuiControl::Button: return "Button";
        case DevGuiControl::Toggle: return "Toggle";
        case DevGuiControl::Slider: return "Slider";
        case DevGuiControl::TextField: return "TextField";
        case DevGuiControl::TextArea: return "TextArea";
        case DevGuiControl::SelectionGrid: return "SelectionGrid";
        case DevGuiControl::Texture: return "Texture";
        case DevGuiControl::BeginScrollView: return "ScrollView";
        case DevGuiControl::EndScrollView: return "EndScrollView";
    }
    return "Control";
}

// Used only for the warning about dropped scripts. Text areas need no case because their scripts
// are stored as TextField.
const char* scriptVerb(DevGuiControl c) {
    switch (c) {
        case DevGuiControl::Button: return "click";
        case DevGuiControl::Toggle: return "toggle";
        case DevGuiControl::Slider: return "slider value";
        case DevGuiControl::TextField: return "text";
        case DevGuiControl::SelectionGrid: return "selection";
        case DevGuiControl::BeginScrollView: return "scroll";
        case DevGuiControl::Window: return "window move";
        default: return "action";
    }
}

}  // namespace

bool DevGui::checkPass(const char* what) const {
    if (inPass_) return true;
    log::error(std::string("DevGui: ") + what + " can only be drawn in the developer-GUI pass (onDevGui); ignored");
    return false;
}

// The returned reference is for use before the next record call, which appends to the same
// container.
DevGuiCall& DevGui::record(DevGuiControl control, Rect rect, std::string_view text, std::string_view name) {
    DevGuiCall call;
    call.control = control;
    call.rect = rect;
    call.text = std::string(text);
    // An explicit name wins, then the text of a button, toggle, label or box. Other controls, and
    // those four without text, get a number: the count of that control recorded so far, named ones
    // included. If the first slider is called "volume" and the second has no name, the second
    // becomes "Slider#1".
    if (!name.empty()) call.name = std::string(name);
    else if (!text.empty() && (control == DevGuiControl::Button || control == DevGuiControl::Toggle ||
                               control == DevGuiControl::Label || control == DevGuiControl::Box))
        call.name = std::string(text);
    else call.name = std::string(controlName(control)) + "#" + std::to_string(count(control));
    call.windowId = window_;
    call.skin = skin_;
    calls_.push_back(std::move(call));
    return calls_.back();
}

// Each script answers one control, in the order queued. When two buttons share a name, a single
// scripted click reaches the one drawn first, and a second click reaches the other.
DevGui::Script* DevGui::takeScript(DevGuiControl control, std::string_view name) {
    for (Script& s : current_)
        if (!s.used && s.control == control && s.name == name) {
            s.used = true;
            return &s;
        }
    return nullptr;
}

// ---- drawing

Rect DevGui::window(int id, Rect rect, std::string_view title, const std::function<void(int)>& body) {
    if (!checkPass("a window")) return rect;
    if (window_ != -1) {
        log::error("DevGui: window " + std::to_string(id) + " opened inside window " + std::to_string(window_) +
                   "; windows do not nest");
        return rect;
    }
    // Recorded before window_ is set, so the window's own call carries windowId -1 and only the
    // controls in its body carry the id.
    DevGuiCall& call = record(DevGuiControl::Window, rect, title, "Window#" + std::to_string(id));
    call.value = static_cast<float>(id);
    // An index rather than the reference, because the body appends more calls before the rectangle
    // is written back.
    const std::size_t index = calls_.size() - 1;
    window_ = id;
    windowDraggable_ = false;
    if (body) {
        try {
            body(id);
        } catch (...) {
            // Without this reset, a body that throws would leave window_ set and each later window
            // in the pass would be refused as nested.
            window_ = -1;
            throw;
        }
    }
    window_ = -1;
    Rect result = rect;
    // Checked after the body because dragWindow sets the flag from inside it. A scripted move for
    // a window that is not draggable stays unused and is reported by endPass.
    if (windowDraggable_) {
        // Matches by window id and applies one move per drawing: x 10 with a delta of 5 returns
        // 15. The caller has to pass the returned rectangle in next time for the move to last.
        for (Script& s : current_)
            if (!s.used && s.control == DevGuiControl::Window && s.windowId == id) {
                s.used = true;
                result.x += s.vector.x;
                result.y += s.vector.y;
                break;
            }
    }
    calls_[index].rect = result;
    return result;
}

void DevGui::dragWindow() {
    if (!checkPass("dragWindow")) return;
    if (window_ == -1) {
        log::warning("DevGui: dragWindow outside a window body does nothing");
        return;
    }
    windowDraggable_ = true;
    record(DevGuiControl::DragWindow, {}, {}, {});
}

void DevGui::box(Rect rect, std::string_view text) {
    if (checkPass("a box")) record(DevGuiControl::Box, rect, text, {});
}

void DevGui::label(Rect rect, std::string_view text, int fontSize) {
    if (!checkPass("a label")) return;
    record(DevGuiControl::Label, rect, text, {}).fontSize = fontSize;
}

bool DevGui::button(Rect rect, std::string_view text, std::string_view name) {
    if (!checkPass("a button")) return false;
    DevGuiCall& call = record(DevGuiControl::Button, rect, text, name);
    // A scripted click is the only thing that makes a button return true. The lookup uses
    // call.name, so automatic names work as well as given ones.
    call.on = takeScript(DevGuiControl::Button, call.name) != nullptr;
    return call.on;
}

bool DevGui::toggle(Rect rect, bool value, std::string_view text, std::string_view name) {
    if (!checkPass("a toggle")) return value;
    DevGuiCall& call = record(DevGuiControl::Toggle, rect, text, name);
    // The script sets the state instead of flipping it, so scripting true on a toggle that is
    // already on changes nothing.
    if (const Script* s = takeScript(DevGuiControl::Toggle, call.name)) value = s->flag;
    call.on = value;
    return value;
}

float DevGui::slider(Rect rect, float value, float min, float max, std::string_view name, bool vertical) {
    if (!checkPass("a slider")) return value;
    DevGuiCall& call = record(DevGuiControl::Slider, rect, {}, name);
    // Ordered for the clamp only, since std::clamp requires low before high. A slider from 10 to 0
    // keeps that direction in its record, and a value of 12 becomes 10.
    const float lo = std::min(min, max), hi = std::max(min, max);
    if (const Script* s = takeScript(DevGuiControl::Slider, call.name)) value = s->value;
    // Must come before the clamp, which would let NaN through; it also covers a NaN from a script.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    call.value = value;
    call.min = min;
    call.max = max;
    call.vertical = vertical;
    return value;
}

std::string DevGui::textField(Rect rect, std::string_view text, std::string_view name) {
    if (!checkPass("a text field")) return std::string(text);
    // The text is not used as the name, since it changes with editing. An unnamed field is
    // "TextField#0" and so on.
    DevGuiCall& call = record(DevGuiControl::TextField, rect, text, name);
    if (const Script* s = takeScript(DevGuiControl::TextField, call.name)) call.text = s->text;
    return call.text;
}

std::string DevGui::textArea(Rect rect, std::string_view text, std::string_view name) {
    if (!checkPass("a text area")) return std::string(text);
    // An unnamed area is still called "TextArea#0", and scriptText must use that name. If a field
    // and an area share a name, whichever is drawn first takes the script.
    DevGuiCall& call = record(DevGuiControl::TextArea, rect, text, name);
    // Scripts address text areas like text fields.
    if (const Script* s = takeScript(DevGuiControl::TextField, call.name)) call.text = s->text;
    return call.text;
}

int DevGui::selectionGrid(Rect rect, int selected, const std::vector<std::string>& options, int columns,
                          std::string_view name) {
    if (!checkPass("a selection grid")) return selected;
    DevGuiCall& call = record(DevGuiControl::SelectionGrid, rect, {}, name);
    // A grid reuses the numeric fields: min holds the column count and value the selected index.
    call.min = static_cast<float>(columns);
    if (const Script* s = takeScript(DevGuiControl::SelectionGrid, call.name)) {
        // With 3 options, indexes 0 to 2 are accepted. Anything else is consumed all the same, so
        // it warns here and not again in endPass.
        if (s->index >= 0 && static_cast<std::size_t>(s->index) < options.size()) selected = s->index;
        else
            log::warning("DevGui: scripted selection " + std::to_string(s->index) + " is outside the " +
                         std::to_string(options.size()) + " options of " + call.name + "; ignored");
    }
    call.value = static_cast<float>(selected);
    // The caller's own index may be out of range, -1 for no selection for example; it is returned
    // as it is and the text stays empty.
    if (selected >= 0 && static_cast<std::size_t>(selected) < options.size()) call.text = options[selected];
    return selected;
}

void DevGui::texture(Rect rect, Ref<Object> texture) {
    if (!checkPass("a texture")) return;
    record(DevGuiControl::Texture, rect, {}, {}).texture = texture;
}

Vec2 DevGui::beginScrollView(Rect rect, Vec2 scroll, Rect viewRect, std::string_view name) {
    if (!checkPass("a scroll view")) return scroll;
    DevGuiCall& call = record(DevGuiControl::BeginScrollView, rect, {}, name);
    // The scripted position replaces the old one and is not clamped to the view.
    if (const Script* s = takeScript(DevGuiControl::BeginScrollView, call.name)) scroll = s->vector;
    call.scroll = scroll;
    // For scroll views min and max carry the width and height of the content.
    call.min = viewRect.width;
    call.max = viewRect.height;
    ++scrollDepth_;
    return scroll;
}

void DevGui::endScrollView() {
    if (!checkPass("endScrollView")) return;
    // Keeps the depth from going negative; the unmatched end is not recorded.
    if (scrollDepth_ == 0) {
        log::warning("DevGui: endScrollView without a scroll view");
        return;
    }
    --scrollDepth_;
    record(DevGuiControl::EndScrollView, {}, {}, {});
}

// ---- scripts

void DevGui::scriptClick(std::string_view name) {
    Script s;
    s.control = DevGuiControl::Button;
    s.name = std::string(name);
    addScript(std::move(s));
}

void DevGui::scriptToggle(std::string_view name, bool value) {
    Script s;
    s.control = DevGuiControl::Toggle;
    s.name = std::string(name);
    s.flag = value;
    addScript(std::move(s));
}

void DevGui::scriptSlider(std::string_view name, float value) {
    Script s;
    s.control = DevGuiControl::Slider;
    s.name = std::string(name);
    s.value = value;
    addScript(std::move(s));
}

void DevGui::scriptText(std::string_view name, std::string text) {
    Script s;
    s.control = DevGuiControl::TextField;
    s.name = std::string(name);
    s.text = std::move(text);
    addScript(std::move(s));
}

void DevGui::scriptSelect(std::string_view name, int index) {
    Script s;
    s.control = DevGuiControl::SelectionGrid;
    s.name = std::string(name);
    s.index = index;
    addScript(std::move(s));
}

void DevGui::scriptScroll(std::string_view name, Vec2 scroll) {
    Script s;
    s.control = DevGuiControl::BeginScrollView;
    s.name = std::string(name);
    s.vector = scroll;
    addScript(std::move(s));
}

void DevGui::scriptWindowMove(int windowId, Vec2 delta) {
    Script s;
    s.control = DevGuiControl::Window;
    // The lookup goes by windowId; the name is there for the dropped-script warning.
    s.name = "Window#" + std::to_string(windowId);
    s.windowId = windowId;
    s.vector = delta;
    addScript(std::move(s));
}

// ---- records

const DevGuiCall* DevGui::find(DevGuiControl control, std::string_view name) const {
    // Returns the first match, so later controls with the same name are not reachable here. The
    // pointer refers into the records, which the next beginPass clears.
    for (const DevGuiCall& c : calls_)
        if (c.control == control && c.name == name) return &c;
    return nullptr;
}

// During a pass this counts what has been drawn so far, which is what record relies on for
// numbering.
int DevGui::count(DevGuiControl control) const {
    int n = 0;
    for (const DevGuiCall& c : calls_)
        if (c.control == control) ++n;
    return n;
}

// ---- pass

void DevGui::beginPass() {
    calls_.clear();
    // Cleared before the swap so that pending_ ends up empty; scripts left from a pass that was
    // never ended go without a warning.
    current_.clear();
    current_.swap(pending_);
    inPass_ = true;
    // The window and scroll state is reset here too, so an unbalanced earlier pass does not leak
    // into this one.
    window_ = -1;
    scrollDepth_ = 0;
    skin_.clear();
}

void DevGui::endPass() {
    // A second endPass, or one without beginPass, does nothing.
    if (!inPass_) return;
    inPass_ = false;
    if (scrollDepth_ != 0) log::warning("DevGui: a scroll view was not ended in this pass");
    // A misspelt name or a control that was not drawn shows up here. Unused scripts are not
    // carried into the next pass.
    for (const Script& s : current_)
        if (!s.used)
            log::warning(std::string("DevGui: no ") + controlName(s.control) + " named " + s.name +
                         " was drawn; the scripted " + scriptVerb(s.control) + " was dropped");
    current_.clear();
}

}  // namespace engine
