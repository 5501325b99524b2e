#pragma once
#include <string>

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Text drawn in the world (a health bar's numbers over a head): the string
// and how it is laid out. Lines are separated by "\n".
class TextMesh : public Component {
    ENGINE_TYPE(TextMesh)
    TextMesh() = default;
    TextMesh(const TextMesh& other) = default;

    std::string text;
    Color color = Color::white();
    int fontSize = 0;  // 0: the font's own size
    FontStyle fontStyle = FontStyle::Normal;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    float offsetZ = 0.0f;
    int tabSize = 4;
    bool richText = true;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;

    // Number of lines of `text` (0 when it is empty).
    int lineCount() const;
};

}  // namespace engine
