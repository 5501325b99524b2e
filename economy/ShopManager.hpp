#pragma once
#include <string_view>

#include "economy/ShopIcons.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {
class GameItem;
}

namespace Game::Shop {

// The shop screen's controller and the keeper of what the player owns: two
// tables from item ID to the number of units held, one for items priced in
// money and one for items priced in gems. The tables belong to the engine
// host, not to a shop object, and are shared by every reader.
//
// Here: the start-up of the game scene's item side (the item registry, the
// equipment service, the abilities, the owned tables), the owned tables
// (read, write, load, save) and their new-game reset. The screen, buying,
// the preview room, the information panels and the sales are still to come.
class ShopManager : public engine::Behaviour {
    ENGINE_TYPE(ShopManager)

public:
    using BoughtItems = OrderedMap<int, int>;

    // The owned tables are stored as parallel integer arrays of item IDs and
    // counts; the gems table's arrays carry the prefix "Gems".
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    // Set once the shop has initialised; until then every read reloads the
    // tables from the stored profile.
    bool inited = false;
    // Sprites of the shop's buttons and slot dialogs.
    Game::Shop::ShopIcons ShopIcons;

    ShopManager() = default;
    ShopManager(const ShopManager&) = default;

    // Runs Init when the scene starts: its weapons are made in the loaded
    // scene, which a waking object's scene is not yet while it loads.
    void onStart() override;
    // Once per object: becomes the instance; the scene's item registry and
    // equipment service initialise (the stored loadout loaded, its weapons
    // put into their slots); the stored abilities are put into their slots
    // and switched on; the owned tables are loaded; then `inited` is set.
    void Init();

    // The shop of the scene: the one that initialised, else the first one found.
    static ShopManager* Instance();

    // The owned tables of the current engine host, in insertion order.
    static BoughtItems& BoughtItemsCoins();
    static BoughtItems& BoughtItemsGems();

    // The count held of the item in the gems table (inGems) or the money
    // table; 0 when absent. Reloads the tables first while the shop has not
    // initialised.
    static int GetBIValue(int id, bool inGems);
    // Sets the count (adding the ID when new) in the chosen table and stores
    // both tables. The tables are reloaded first under GetBIValue's rule, so
    // a write never stores stale tables.
    static void SetBIValue(int id, int value, bool inGems);
    // Both tables from the stored profile: pairs (keys[i], values[i]) for as
    // many pairs as both arrays hold; a repeated key keeps its first count.
    // Mismatched lengths and repeated keys are logged.
    static void LoadBI();
    // Both tables to the stored profile, each as its keys and values arrays in table order.
    static void SaveBI();

    // Gives the item: one stack more in the owned table of its currency (a
    // one-time item already owned changes nothing), the item's OnBuy, then
    // both tables stored. An ammunition item's reserve is stored as it stands
    // before the stack is added, and is re-read from the table afterwards, so
    // rounds picked up since the last store are kept.
    // Here: equipping at once is done for ammunition only; the other kinds
    // come with the equipment service.
    static void Give(GameItem& item, bool onBuy);

    // Clears the stored keys array of the money table and, unless coinsOnly,
    // that of the gems table. The values arrays stay: they are only ever read
    // alongside the keys.
    static void ClearBI(bool coinsOnly);

private:
    static void ReloadUnlessInited();
    // Init has run on this object.
    bool startedUp_ = false;
    static inline SceneInstance<ShopManager> instance{"ShopManager"};
};

}  // namespace Game::Shop
