#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/PlayerInfoType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Scene;
enum class LoadMode;
}  // namespace engine

namespace Game {

// Keeps the player's counters (money, gems, experience, level, VIP level,
// upgrade points and running totals). Every change goes through it: it clamps
// the value to the counter's range, adds the VIP bonus where the caller asks,
// stores the value in the profile (under the member name + "PlayerInfo") once
// it has grown by the counter's save step, and calls the counter's change
// listeners. Decreases wait for the full store (pause, quit, the end of the
// menu or game scene).
//
// One live instance for the whole run; a second one destroys its own object.
// The static counter properties need the live instance and throw
// engine::Error("PlayerInfoManager is not initialized") without it.
//
// Not built yet: the save on the in-game pause panel is wired by the in-game
// interface (it calls OnPausePanelOpen), and the default weapon controller is
// not de-initialised before the store at quit (there is no weapon holder yet).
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
        int minValue = 0;                  // a change never goes below it
        int maxValue = UniversalMaxValue;  // a change never goes above it
        float vipMultipler = 1;            // VIP bonus in percent of a change per VIP level
        int changeToSave = 1;              // stored once grown by this much since the last store
    private:
        int value = 0;

    public:
        int lastSavedValue = 0;   // the value at the last threshold store
        int lastValueChange = 0;  // the last change, VIP bonus in, before clamping

        InfoItem() = default;
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);
        // A fresh counter from a template: its ranges, step and value, with
        // lastSavedValue at that value and no last change.
        static InfoItem CopyOf(const InfoItem& other);

        int Value() const { return value; }
        // A change by (newValue - current) without VIP bonus, clamped.
        void SetValue(int newValue);
        // Adds amount (raised by the VIP bonus when asked: trunc(vipMultipler *
        // VIP level * amount / 100 + amount) in float, held inside the int
        // range), clamps to [min, max] (max first) and records the raised,
        // unclamped amount as the last change.
        void ChangeCurrentValue(int amount, bool useVipMultipler);
        // Whether the value has grown by at least changeToSave since the last store.
        bool AvaibleToSave() const;
        // Marks the current value as stored.
        void OnValueSave() { lastSavedValue = value; }
        float GetVipMult() const { return vipMultipler; }
        int GetMaxValue() const { return maxValue; }
        int GetLastValueChange() const { return lastValueChange; }
    };

    // The change listeners of one counter, called in subscription order with
    // the new value. The forms are those of engine::Event (a member of an
    // object, dropped once the object is gone; a free function; a callable,
    // removable by its token). Removing takes out the first equal listener.
    // A call sees the listeners as they were when it began.
    class OnInfoValueChanged {
    public:
        OnInfoValueChanged() = default;
        // A copy starts without listeners: they subscribed to the original.
        OnInfoValueChanged(const OnInfoValueChanged&) {}
        OnInfoValueChanged& operator=(const OnInfoValueChanged& other) {
            if (this != &other) entries_.clear();
            return *this;
        }
        OnInfoValueChanged(OnInfoValueChanged&&) noexcept = default;
        OnInfoValueChanged& operator=(OnInfoValueChanged&&) noexcept = default;

        template <class... L>
        engine::ListenerId Add(L&&... listener) {
            auto entry = std::make_shared<engine::Event<int>>();
            const engine::ListenerId id = entry->add(std::forward<L>(listener)...);
            if (!id) return id;
            // Listeners of objects that are gone leave empty entries behind.
            std::erase_if(entries_, [](const auto& e) { return e->empty(); });
            entries_.push_back(std::move(entry));
            return id;
        }
        // True when a listener was taken out.
        template <class... L>
        bool Remove(L&&... listener) {
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if ((*it)->remove(listener...)) {
                    entries_.erase(it);
                    return true;
                }
            return false;
        }
        void Call(int newValue) const;
        void Clear() { entries_.clear(); }
        // Listeners that would be called (those of objects that are gone do not count).
        std::size_t Count() const;

    private:
        // One event per listener, so that the first equal one can be removed.
        std::vector<std::shared_ptr<engine::Event<int>>> entries_;
    };

    // The live manager; nullptr while there is none.
    static PlayerInfoManager* Instance();

    // The start values and ranges of the counters that have their own.
    static const OrderedMap<PlayerInfoType, InfoItem>& ItemDefaultValues();
    // The counters a new game keeps.
    static const std::vector<PlayerInfoType>& NotClearedInfo();
    // The profile key of a counter: "MoneyPlayerInfo", ...
    static std::string InfoKey(PlayerInfoType type);

    // ---- static counter properties (the live instance's GetInfoValue / SetInfoValue)
    static int Money();
    static void SetMoney(int value);
    static int Gems();
    static void SetGems(int value);
    static int AllRecievedGems();
    static void SetAllRecievedGems(int value);
    static int Experience();
    static void SetExperience(int value);
    static int Level();
    static void SetLevel(int value);
    static int VipLevel();
    static void SetVipLevel(int value);
    static int UpgradePoints();
    static void SetUpgradePoints(int value);
    static int TotalReceivedMoney();
    static void SetTotalReceivedMoney(int value);
    static int TotalSpentMoney();
    static void SetTotalSpentMoney(int value);
    static int TotalTimeInGame();
    static void SetTotalTimeInGame(int value);
    static int TotalTimeOnGameScene();
    static void SetTotalTimeOnGameScene(int value);
    static int TotalTimeOnMenuScene();
    static void SetTotalTimeOnMenuScene(int value);
    static int TotalTimeOnShopScene();
    static void SetTotalTimeOnShopScene(int value);
    static int TotalSpentGems();
    static void SetTotalSpentGems(int value);
    static int TotalExchangedGems();
    static void SetTotalExchangedGems(int value);

    // The new-game reset: deletes every stored counter a new game does not
    // keep, stores the all-received gems as the gems, and reloads the live
    // counters when the manager exists.
    static void ClearPlayerInfo();

    // The live counters, in enumeration order once loaded.
    OrderedMap<PlayerInfoType, InfoItem> InfoItems;
    // The change listeners per counter.
    OrderedMap<PlayerInfoType, OnInfoValueChanged> infoEvents;

    // The current value; 0 for a counter that is not loaded.
    int GetInfoValue(PlayerInfoType type) const;
    // Sets the counter (clamped; the last change is value - current), then
    // CallChangeEvents. A counter that is not loaded is logged and left alone.
    void SetInfoValue(PlayerInfoType type, int value);
    // Adds amount (with the VIP bonus when asked), clamped, then CallChangeEvents.
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    // The counter's maximum; 0 for a counter that is not loaded.
    int GetMaxValue(PlayerInfoType type) const;
    // The VIP bonus in percent: the counter's vipMultipler times the live VIP
    // level, or times the given level.
    float GetVipMult(PlayerInfoType type) const;
    float GetVipMult(PlayerInfoType type, int vipLevel) const;
    // The bonus part alone: trunc(vipMultipler * VIP level * amount / 100) in
    // float, held inside the int range.
    int GetVipAmount(PlayerInfoType type, int amount) const;
    // Add the argument to TotalSpentMoney, TotalSpentGems, TotalExchangedGems
    // through their setters; callers pass a price as a negative amount.
    void AddSpendMoney(int amount);
    void AddSpendGems(int amount);
    void AddExchangedGems(int amount);

    // Subscribes a listener of the counter's new value (duplicates allowed);
    // returns its token, empty when the listener is unusable.
    template <class... L>
    engine::ListenerId AddOnValueChangedEvent(PlayerInfoType type, L&&... listener) {
        return infoEvents[type].Add(std::forward<L>(listener)...);
    }
    // Takes out the first equal listener; false (and nothing changes) when there is none.
    template <class... L>
    bool RemoveOnValueChangedEvent(PlayerInfoType type, L&&... listener) {
        OnInfoValueChanged* list = infoEvents.Find(type);
        return list && list->Remove(std::forward<L>(listener)...);
    }
    // The threshold store of the counter, then its listeners with the current value.
    void CallChangeEvents(PlayerInfoType type);

    // Stores the counter when it has grown by its save step since its last store.
    void SaveItemInfoValue(PlayerInfoType type);
    // The live instance only: stores every counter's value, whatever its step
    // (the last stored values stay as they were).
    void SaveAllInfoValues();
    // Rebuilds the live table from the defaults and loads every counter from
    // the profile; a stored value outside the range is clamped into it, with a
    // warning.
    void InitInfoDictionary();

    // The in-game pause panel opened: everything is stored.
    void OnPausePanelOpen() { SaveAllInfoValues(); }

    void onWake() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;

private:
    // The totals kept by the manager itself while the menu or game scene is loaded.
    void OnGemsChanged(int newValue);
    void OnMoneyChanged(int newValue);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    // Adds amount to a counter through its setter, the sum formed in 64 bits.
    void AddToCounter(PlayerInfoType type, int amount);
    // The live instance, or engine::Error("PlayerInfoManager is not initialized").
    static PlayerInfoManager& Live();

    static inline SceneInstance<PlayerInfoManager> instance{"PlayerInfoManager"};
};

}  // namespace Game
