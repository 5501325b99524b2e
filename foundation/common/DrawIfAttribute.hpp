#pragma once
#include <string>
#include <utility>
#include <variant>

namespace KX_Library::Common {

// Marks a settings field for the editor's inspector: draw it only when the
// property comparedPropertyName holds comparedValue; otherwise show it
// read-only or not at all. The game never reads it.
struct DrawIfAttribute {
    enum class DisablingType : int {
        ReadOnly = 2,
        DontDraw = 3,
    };
    using Value = std::variant<std::monostate, bool, int, float, std::string>;

    std::string comparedPropertyName;
    Value comparedValue;
    DisablingType disablingType = DisablingType::DontDraw;

    DrawIfAttribute(std::string comparedPropertyName_, Value comparedValue_,
                    DisablingType disablingType_ = DisablingType::DontDraw)
        : comparedPropertyName(std::move(comparedPropertyName_)),
          comparedValue(std::move(comparedValue_)),
          disablingType(disablingType_) {}
};

}  // namespace KX_Library::Common
