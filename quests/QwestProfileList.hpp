#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game {

// The stored quest state; the member names are the profile keys.
enum class QwestProfileList : int {
    QwestStatus = 0,
    QwestArrow = 1,
};

constexpr auto DescribeEnum(QwestProfileList) {
    using Q = QwestProfileList;
    return GlobalComponent::EnumDescription<Q, 2>{
        "Game.QwestProfileList", false, {{{"QwestStatus", Q::QwestStatus}, {"QwestArrow", Q::QwestArrow}}}};
}

}  // namespace Game
