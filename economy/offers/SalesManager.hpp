#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game::Shop {

// The daily sales: once per local calendar day, at the shop's first start of
// the day, a few shop items get a random discount of 10, 20 or 30 %. The
// sales are kept in the profile, so every start on the same day sees the
// same ones; the shop reads an item's percentage when it shows, tests and
// charges its price.
class SalesManager : public engine::Behaviour {
    ENGINE_TYPE(SalesManager)

    static constexpr std::string_view lastSalesUpdateKey = "SalesUpdateTime";
    static constexpr std::string_view currentSalesKey = "CurrentSales";
    static constexpr int MaxDraws = 10000;

    bool DebugLog = false;
    std::vector<std::string> SalesText;  // badges for 10, 20 and 30 %
    int SalesCount = 2;
    std::vector<int> SalesValues{10, 20, 30};
    std::int64_t lastSalesUpdateTime = 0;  // file time of the local midnight of the last draw
    bool inited = false;

    // The sales in force: item ID to percentage.
    static OrderedMap<int, int>& currentSales();

    // The manager of the scene, searched for on first use; nullptr when there is none.
    static SalesManager* Instance();

    // Once: reads the day of the last draw, then draws or reloads.
    void Init();
    void UpdateSales();
    // The item's percentage; 0 without a sale.
    static float GetSale(int itemID);
    // The percentage and its badge text (empty for no sale or an unknown percentage).
    int GetSale(int itemID, std::string& saleText) const;

private:
    void Draw();
    static inline SceneInstance<SalesManager> instance{"SalesManager"};
};

}  // namespace Game::Shop
