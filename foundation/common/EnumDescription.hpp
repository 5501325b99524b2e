#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Game::GlobalComponent {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

// The members of an enumeration in declaration order, with the type's full
// name as stored texts name it; `flags` when values combine bit-wise.
//
// An enumeration is described by a constexpr function found by
// argument-dependent lookup, next to the enumeration:
//
//   enum class Color : int { Red = 0, Blue = 1 };
//   constexpr auto DescribeEnum(Color) {
//       return Game::GlobalComponent::EnumDescription<Color, 2>{
//           "Game.Color", false, {{{"Red", Color::Red}, {"Blue", Color::Blue}}}};
//   }
template <class E, std::size_t N>
struct EnumDescription {
    std::string_view fullName;
    bool flags = false;
    std::array<EnumMember<E>, N> members;
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    DescribeEnum(E{});
};

// The member name of a value; empty when no member has it.
template <DescribedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& m : DescribeEnum(E{}).members)
        if (m.value == value) return m.name;
    return {};
}

// The member of that name (case-sensitive); empty when there is none.
template <DescribedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& m : DescribeEnum(E{}).members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

}  // namespace Game::GlobalComponent
