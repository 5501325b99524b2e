#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// Editing widgets of the camera configuration window, drawn with the
// engine's developer GUI (only inside its pass, from onDevGui). Controls
// stack downwards from the top of the current area, one row each; each
// returns whether the user changed the value. Controls are named after their
// label (number fields: label + ".value", ".x", ".y", ".z"), which is how
// scripts address them.
class GUIUtils {
public:
    static constexpr float RowHeight = 20.0f;
    static constexpr float LabelWidth = 120.0f;

    // Starts laying controls out at the top of `area`.
    static void BeginArea(engine::Rect area);
    // The rectangle the next row of `height` takes (and moves the cursor past it).
    static engine::Rect NextRow(float height = RowHeight);

    // A label, a slider and a number field; the value stays in [min, max].
    static bool SliderEdit(std::string_view label, float min, float max, float& value);
    static bool Toggle(std::string_view label, bool& value);
    // A label and a one-row selection grid of the options.
    static bool Selection(std::string_view label, const std::vector<std::string>& options, int& index);
    static bool String(std::string_view label, std::string& text);
    // A label and one number field per component; text that is not a number is ignored.
    static bool Vector2(std::string_view label, engine::Vec2& vector);
    static bool Vector3(std::string_view label, engine::Vec3& vector);
    // A box with the label, `size` units high; changes nothing (false).
    static bool Separator(std::string_view label, float size);

private:
    static engine::Rect area;
    static float cursor;
};

}  // namespace Game
