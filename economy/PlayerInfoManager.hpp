#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "economy/PlayerInfoType.hpp"
#include "foundation/common/OrderedMap.hpp"

namespace Game {

// Keeps the player's counters (money, gems, experience, level, VIP level,
// upgrade points and running totals), each clamped to its range and stored in
// the profile under its member name + "PlayerInfo". One live instance for the
// whole run; a second one destroys its own object.
//
// Built so far: the counter records, the defaults, loading the live table from
// the profile, and the new-game reset.
class PlayerInfoManager : public engine::Behaviour {
public:
    static constexpr int UniversalMaxValue = 1'000'000;
    static constexpr int MoneyMaxValue = 2'147'000'000;
    static constexpr int VipLvLmaxValue = 5;
    static constexpr int LevelMaxValue = 50;
    static constexpr int MoneyVipMultipler = 10;
    static constexpr int ExpVipMultipler = 20;
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";

    // One counter.
    struct InfoItem {
        int minValue = 0;                    // a change never goes below it
        int maxValue = UniversalMaxValue;    // a change never goes above it
        float vipMultipler = 1;              // VIP bonus in percent of a change per VIP level
        int changeToSave = 1;                // stored once grown by this much since the last store
    private:
        int value = 0;
    public:
        int lastSavedValue = 0;              // the value at the last threshold store
        int lastValueChange = 0;             // the last change, VIP bonus in, before clamping

        InfoItem() = default;
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);
        // A fresh counter from a template: its ranges, step and value, with
        // lastSavedValue at that value and no last change.
        static InfoItem CopyOf(const InfoItem& other);

        int Value() const { return value; }
        // A change by (newValue - current) without VIP bonus, clamped.
        void SetValue(int newValue);
        // Adds amount (raised by the VIP bonus when asked: trunc(vipMultipler *
        // VIP level * amount / 100 + amount) in float), clamps to [min, max]
        // (max first) and records the raised, unclamped amount as the last change.
        void ChangeCurrentValue(int amount, bool useVipMultipler);
    };

    // The live manager; nullptr while there is none.
    static PlayerInfoManager* Instance();

    // The start values and ranges of the counters that have their own.
    static const OrderedMap<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // The counters a new game keeps.
    static const std::vector<PlayerInfoType>& NotClearedInfo();
    // The profile key of a counter: "MoneyPlayerInfo", ...
    static std::string InfoKey(PlayerInfoType type);

    // The live counters, in enumeration order once loaded.
    OrderedMap<PlayerInfoType, InfoItem> InfoItems;

    // The current value; 0 for a counter that is not loaded.
    int GetInfoValue(PlayerInfoType type) const;

    // Rebuilds the live table from the defaults and loads every counter from
    // the profile (a stored value outside the range is clamped into it).
    void InitInfoDictionary();

    // The new-game reset: deletes every stored counter a new game does not
    // keep, stores the all-received gems as the gems, and reloads the live
    // counters when the manager exists.
    static void ClearPlayerInfo();

    void onWake() override;
    void onDestroy() override;

private:
    static engine::Ref<PlayerInfoManager> instance;
};

}  // namespace Game
