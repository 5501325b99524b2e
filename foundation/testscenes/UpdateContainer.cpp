/*
 * Keeps a duplicate-free list of unit references that can be walked in registration order.
 */
#include "foundation/testscenes/UpdateContainer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "foundation/testscenes/SimpleUnit.hpp"

namespace Game {

void UpdateContainer::Add(SimpleUnit& unit) {
    const engine::Ref<SimpleUnit> ref(&unit);
    // A linear search, so adding costs more as the list grows.
    if (std::find(m_Details.begin(), m_Details.end(), ref) == m_Details.end()) m_Details.push_back(ref);
}

void UpdateContainer::Remove(SimpleUnit& unit) {
    const auto it = std::find(m_Details.begin(), m_Details.end(), engine::Ref<SimpleUnit>(&unit));
    // Erasing shifts the later units down and so keeps their order.
    if (it != m_Details.end()) m_Details.erase(it);
}

void UpdateContainer::OnDisable() {
    m_Details.clear();
    engine::log::info("ddd");
}

}  // namespace Game
