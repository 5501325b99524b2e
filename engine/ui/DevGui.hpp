#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

// The kinds of control of the developer GUI.
enum class DevGuiControl : std::uint8_t {
    Window,
    DragWindow,
    Box,
    Label,
    Button,
    Toggle,
    Slider,
    TextField,
    TextArea,
    SelectionGrid,
    Texture,
    BeginScrollView,
    EndScrollView,
};

// One control drawn during a developer-GUI pass, as recorded.
struct DevGuiCall {
    DevGuiControl control = DevGuiControl::Label;
    Rect rect;
    // Label, box, button and toggle text; window title; text field contents
    // (as returned); selection grid: the chosen option.
    std::string text;
    // The name scripts address it by (see DevGui).
    std::string name;
    int windowId = -1;   // the window whose body drew it, -1 outside windows
    int fontSize = 0;    // labels: 0 for the skin's size
    std::string skin;    // the skin current when it was drawn
    bool on = false;     // button: clicked this pass; toggle: the returned value
    float value = 0.0f;  // slider and selection grid: the returned value
    float min = 0.0f, max = 0.0f;
    bool vertical = false;  // sliders
    Ref<Object> texture;
    Vec2 scroll;  // scroll views: the returned position
};

// The immediate-mode GUI of the developer tools. Behaviours draw it from
// onDevGui; each control returns the value the user gave it. Headless, the
// GUI records every call of the pass (calls()) and takes scripted input for
// the next pass: a scripted click makes the button of that name return true
// in that pass, and so on.
//
// A control's name is the name argument when given, else its text (buttons,
// toggles, labels, boxes), else the kind and its count in the pass
// ("Slider#0", "TextField#1"). A scripted action is used by the first control
// of its kind with that name; one that no control used in its pass is dropped
// with a warning.
//
// Controls may only be drawn inside the pass (between beginPass and endPass,
// which the interface module calls around the engine's developer-GUI phase);
// elsewhere they log an error and return their input unchanged.
class DevGui {
public:
    DevGui() = default;
    DevGui(const DevGui&) = delete;
    DevGui& operator=(const DevGui&) = delete;

    // ---- drawing -----------------------------------------------------------

    // A window: draws it, runs body(id) for its contents, and returns its
    // rectangle, moved when the body called dragWindow and a move is scripted.
    // Windows do not nest.
    Rect window(int id, Rect rect, std::string_view title, const std::function<void(int)>& body);
    // Inside a window body: the window can be dragged.
    void dragWindow();
    void box(Rect rect, std::string_view text);
    void label(Rect rect, std::string_view text, int fontSize = 0);
    // True in the pass where it is clicked.
    bool button(Rect rect, std::string_view text, std::string_view name = {});
    // The new state.
    bool toggle(Rect rect, bool value, std::string_view text, std::string_view name = {});
    // The new value in [min, max] (min and max may come in either order).
    float slider(Rect rect, float value, float min, float max, std::string_view name = {}, bool vertical = false);
    std::string textField(Rect rect, std::string_view text, std::string_view name = {});
    std::string textArea(Rect rect, std::string_view text, std::string_view name = {});
    // The chosen index in [0, options.size()) (or `selected` when there are no options).
    int selectionGrid(Rect rect, int selected, const std::vector<std::string>& options, int columns,
                      std::string_view name = {});
    void texture(Rect rect, Ref<Object> texture);
    // The new scroll position; pair with endScrollView.
    Vec2 beginScrollView(Rect rect, Vec2 scroll, Rect viewRect, std::string_view name = {});
    void endScrollView();

    // The skin later controls are drawn with ("" for the default).
    void setSkin(std::string_view skin) { skin_ = std::string(skin); }
    const std::string& skin() const { return skin_; }

    // ---- scripted input for the next pass ----------------------------------

    void scriptClick(std::string_view name);
    void scriptToggle(std::string_view name, bool value);
    void scriptSlider(std::string_view name, float value);
    void scriptText(std::string_view name, std::string text);
    void scriptSelect(std::string_view name, int index);
    void scriptScroll(std::string_view name, Vec2 scroll);
    void scriptWindowMove(int windowId, Vec2 delta);

    // ---- what was drawn -----------------------------------------------------

    // The calls of the current pass, or of the last one once it ended, in order.
    const std::vector<DevGuiCall>& calls() const { return calls_; }
    // The first call of that kind and name, or nullptr.
    const DevGuiCall* find(DevGuiControl control, std::string_view name) const;
    int count(DevGuiControl control) const;
    bool inPass() const { return inPass_; }

    // ---- driven by the interface module --------------------------------------

    // Starts a pass: forgets the last pass's calls and takes the scripts.
    void beginPass();
    // Ends it: scripted actions nothing used are dropped with a warning.
    void endPass();

private:
    struct Script {
        DevGuiControl control = DevGuiControl::Button;
        std::string name;
        int windowId = -1;
        bool flag = false;
        float value = 0.0f;
        int index = 0;
        std::string text;
        Vec2 vector;
        bool used = false;
    };

    bool checkPass(const char* what) const;
    DevGuiCall& record(DevGuiControl control, Rect rect, std::string_view text, std::string_view name);
    Script* takeScript(DevGuiControl control, std::string_view name);
    void addScript(Script s) { pending_.push_back(std::move(s)); }

    bool inPass_ = false;
    int window_ = -1;
    bool windowDraggable_ = false;
    int scrollDepth_ = 0;
    std::string skin_;
    std::vector<DevGuiCall> calls_;
    std::vector<Script> pending_;  // for the next pass
    std::vector<Script> current_;  // this pass's
};

}  // namespace engine
