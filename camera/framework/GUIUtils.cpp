/*
 * Lays out labelled editing controls in rows and writes a value back only when the user changed
 * it. Each control fetches the developer GUI, takes a rectangle from NextRow and compares the
 * widget's result with the current value. The area and cursor are static and shared by all
 * controls, so BeginArea has to run at the start of each pass, or rows carry on below those of the
 * last one.
 */
#include "camera/framework/GUIUtils.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Game {
namespace {

// Logs an error on each call without an interface module. The controls then return false before
// taking a row.
engine::DevGui* Gui() {
    engine::UiSystem* ui = engine::UiSystem::find();
    if (!ui) {
        engine::log::error("GUIUtils: there is no interface module to draw with");
        return nullptr;
    }
    return &ui->devGui();
}

// The number a field holds, or `fallback` for text that is not a finite number.
float ParseNumber(const std::string& text, float fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must parse, so "12abc" yields the fallback, as do "inf", "nan" and numbers
    // too large for a float.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return fallback;
    return value;
}

// The g format keeps six significant digits: 0.1234567 shows as 0.123457.
std::string NumberText(float value) { return fmt::format("{:g}", value); }

bool NumberField(engine::DevGui& gui, engine::Rect rect, const std::string& name, float& value) {
    // The text is made afresh from the value on each call and compared with what the field
    // returns. Parsing it back unconditionally would round the stored value even when nobody
    // typed.
    const std::string shown = NumberText(value);
    const std::string text = gui.textField(rect, shown, name);
    if (text == shown) return false;  // untouched: keep the exact value the text rounds
    const float parsed = ParseNumber(text, value);
    // Rejected text parses to the old value and so counts as no change.
    if (parsed == value) return false;
    value = parsed;
    return true;
}

}  // namespace

engine::Rect GUIUtils::area{10.0f, 10.0f, 400.0f, 10000.0f};
float GUIUtils::cursor = 0.0f;

void GUIUtils::BeginArea(engine::Rect newArea) {
    area = newArea;
    cursor = 0.0f;
}

engine::Rect GUIUtils::NextRow(float height) {
    const engine::Rect row{area.x, area.y + cursor, area.width, height};
    cursor += height;
    return row;
}

bool GUIUtils::SliderEdit(std::string_view label, float min, float max, float& value) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const engine::Rect row = NextRow();
    // In the default 400-wide area the slider gets (400 - 120) * 0.7 = 196 units and the number
    // field the remaining 84.
    const float sliderWidth = (row.width - LabelWidth) * 0.7f;
    gui->label({row.x, row.y, LabelWidth, row.height}, label);
    // Ordering the bounds keeps the clamp below valid for a slider whose min is greater than its
    // max.
    const float lo = std::fmin(min, max), hi = std::fmax(min, max);
    float next = gui->slider({row.x + LabelWidth, row.y, sliderWidth, row.height}, value, min, max, label);
    const engine::Rect field{row.x + LabelWidth + sliderWidth, row.y, row.width - LabelWidth - sliderWidth, row.height};
    // The field starts from the slider's result, so it shows a drag in the same pass, and a typed
    // number overrides the slider.
    float typed = next;
    if (NumberField(*gui, field, std::string(label) + ".value", typed)) next = std::fmin(std::fmax(typed, lo), hi);
    if (next == value) return false;
    value = next;
    return true;
}

bool GUIUtils::Toggle(std::string_view label, bool& value) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const bool next = gui->toggle(NextRow(), value, label, label);
    if (next == value) return false;
    value = next;
    return true;
}

bool GUIUtils::Selection(std::string_view label, const std::vector<std::string>& options, int& index) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const engine::Rect row = NextRow();
    gui->label({row.x, row.y, LabelWidth, row.height}, label);
    // One column per option keeps them on a single row; an empty list still asks for one column,
    // not zero.
    const int columns = options.empty() ? 1 : static_cast<int>(options.size());
    const int next = gui->selectionGrid({row.x + LabelWidth, row.y, row.width - LabelWidth, row.height}, index, options,
                                        columns, label);
    if (next == index) return false;
    index = next;
    return true;
}

bool GUIUtils::String(std::string_view label, std::string& text) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const engine::Rect row = NextRow();
    gui->label({row.x, row.y, LabelWidth, row.height}, label);
    std::string next = gui->textField({row.x + LabelWidth, row.y, row.width - LabelWidth, row.height}, text, label);
    if (next == text) return false;
    text = std::move(next);
    return true;
}

bool GUIUtils::Vector2(std::string_view label, engine::Vec2& vector) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const engine::Rect row = NextRow();
    gui->label({row.x, row.y, LabelWidth, row.height}, label);
    const float width = (row.width - LabelWidth) / 2.0f;
    const std::string name(label);
    bool changed = NumberField(*gui, {row.x + LabelWidth, row.y, width, row.height}, name + ".x", vector.x);
    // The field is drawn on the left of the ||. With the operands swapped, a change in x would
    // short-circuit and skip drawing y for that pass.
    changed =
        NumberField(*gui, {row.x + LabelWidth + width, row.y, width, row.height}, name + ".y", vector.y) || changed;
    return changed;
}

bool GUIUtils::Vector3(std::string_view label, engine::Vec3& vector) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    const engine::Rect row = NextRow();
    gui->label({row.x, row.y, LabelWidth, row.height}, label);
    const float width = (row.width - LabelWidth) / 3.0f;
    const std::string name(label);
    const float x = row.x + LabelWidth;
    bool changed = NumberField(*gui, {x, row.y, width, row.height}, name + ".x", vector.x);
    // As in Vector2, each field comes before the || so that it is drawn whatever changed earlier.
    changed = NumberField(*gui, {x + width, row.y, width, row.height}, name + ".y", vector.y) || changed;
    changed = NumberField(*gui, {x + 2.0f * width, row.y, width, row.height}, name + ".z", vector.z) || changed;
    return changed;
}

bool GUIUtils::Separator(std::string_view label, float size) {
    engine::DevGui* gui = Gui();
    if (!gui) return false;
    // A negative size becomes a row of height 0, so the cursor never moves back up.
    gui->box(NextRow(size > 0.0f ? size : 0.0f), label);
    return false;
}

}  // namespace Game
