#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The languages of the interface. None is the automatic choice: follow the
// device's language. The member names are also the prefixes of the
// localisation table names ("EnLocalizationFile").
enum class LanguageType : int {
    None = 0,
    En = 1,
    Ru = 2,
};

constexpr auto DescribeEnum(LanguageType) {
    using L = LanguageType;
    return GlobalComponent::EnumDescription<L, 3>{
        "Game.LanguageType", false, {{{"None", L::None}, {"En", L::En}, {"Ru", L::Ru}}}};
}

}  // namespace Game
