#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

class SimpleUnit;

// The units that the central update moves, in the order they registered.
class UpdateContainer : public engine::SettingsAsset {
public:
    std::vector<engine::Ref<SimpleUnit>> m_Details;

    // Appended once; a unit already listed is ignored.
    void Add(SimpleUnit& unit);
    // Taken out when listed.
    void Remove(SimpleUnit& unit);
    // An asset is disabled as it is unloaded, with the resources that hold it.
    ~UpdateContainer() override { OnDisable(); }

    // Starts an empty list.
    void onEnable() override { m_Details.clear(); }
    // Drops the list and logs "ddd".
    void OnDisable();

    static constexpr auto fields() { return std::tuple{}; }
};

}  // namespace Game
