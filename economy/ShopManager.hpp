#pragma once
#include <string_view>
#include <vector>

#include "economy/ShopIcons.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/OrderedMap.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {
class GameItem;
class ShopDialogPanel;
}  // namespace Game

namespace Game::Shop {

// The references of the shop screen.
// Here: what the slot dialogs use; the category, element, panel and button
// references come with the shop screen.
struct ShopLinks {
    // Parent of the category buttons; the shop counts as open while it is
    // active in the scene hierarchy.
    engine::Ref<engine::GameObject> Categories;
    // Shown behind an open slot dialog.
    engine::Ref<engine::Transform> DialogPanelPlaceholder;
    // The slot dialogs of the scene, each with the item kinds it serves.
    std::vector<engine::Ref<Game::ShopDialogPanel>> DialogPanelPrefabs;
};

// The shop screen's controller and the keeper of what the player owns: two
// tables from item ID to the number of units held, one for items priced in
// money and one for items priced in gems. The tables belong to the engine
// host, not to a shop object, and are shared by every reader.
//
// Here: the start-up of the game scene's item side (the item registry, the
// equipment service, the abilities, the owned tables), the owned tables
// (read, write, load, save) and their new-game reset, availability, prices
// and buying, and the slot dialogs. The screen (its categories, elements,
// selection, panels and buttons), the preview room, the information panels,
// the day's sale and the exchange panel for a short money balance are still
// to come.
class ShopManager : public engine::Behaviour {
    ENGINE_TYPE(ShopManager)

public:
    using BoughtItems = OrderedMap<int, int>;

    // The owned tables are stored as parallel integer arrays of item IDs and
    // counts; the gems table's arrays carry the prefix "Gems".
    static constexpr std::string_view BIKeysArrayName = "BoughtItemsKeys";
    static constexpr std::string_view BIValuesArrayName = "BoughtItemsValues";
    static constexpr std::string_view GemsPrefix = "Gems";

    // Enables the shop's diagnostic log lines.
    bool ShowDebug = false;
    // Set once the shop has initialised; until then every read reloads the
    // tables from the stored profile.
    bool inited = false;
    // Sprites of the shop's buttons and slot dialogs.
    Game::Shop::ShopIcons ShopIcons;
    ShopLinks Links;
    // The free-gems panel, shown when a gem price cannot be paid.
    engine::Ref<engine::GameObject> VideoGemsPanel;
    // The slot dialog shown, if any.
    engine::Ref<Game::ShopDialogPanel> currDialogPanel;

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
    // Both tables to the stored profile, each as its keys and values arrays in
    // table order, in one save.
    static void SaveBI();

    // Gives the item: one stack more in the owned table of its currency (a
    // one-time item already owned changes nothing), the item's OnBuy, then
    // both tables stored. An ammunition item's reserve is stored as it stands
    // before the stack is added, and is re-read from the table afterwards, so
    // rounds picked up since the last store are kept. Everything it stores is
    // saved in one transaction.
    // Here: equipping at once is done for ammunition only; the other kinds
    // come with the equipment service.
    static void Give(GameItem& item, bool onBuy);

    // The item's ID is a key of the owned table of its currency.
    static bool BoughtAlredy(const GameItem& item);
    // Whether a stack may be bought now: an owned item only while it has no
    // limit or the count after one more stack stays below MaxAmount (never
    // for a one-time item); an item not owned only at the player's level and
    // VIP level it asks for; then the item's own CanBeBought.
    static bool ItemAvailableForBuy(const GameItem& item);
    // The balance of the item's currency covers price + (d / -100) * price,
    // truncated toward zero, in float; d is the discount when not 0, else the
    // item's sale (none yet, so 0).
    static bool EnoughMoneyToBuyItem(const GameItem& item, int discount = 0);
    // Buys one stack: when affordable, the charge (price less d percent,
    // rounded half to even) leaves the item's currency and goes to the spent
    // total, the purchase is reported to the game event hub, and the item is
    // given (Give with onBuy). A gem price that cannot be paid opens the
    // free-gems panel. No item: the error "ShopManager: Buy fail!".
    // Here: a money price that cannot be paid changes nothing (the exchange
    // panel comes later).
    void Buy(GameItem* item, int discount);
    // Shows or hides the free-gems panel.
    void ActivateGemsPanel(bool value);

    // The shop screen is open: Links.Categories is active in the hierarchy.
    static bool IsOpen();
    // Shows the first slot dialog serving the item's kind (with the
    // placeholder behind it) and fills it for the item; nothing when none
    // serves the kind.
    void OpenDialogPanel(GameItem& item);
    // Hands the item to the open dialog's UpdatePanel; nothing when none is open.
    void UpdateDialogPanel(GameItem* item);
    // Hides the current dialog and the placeholder; no dialog is open then.
    void CloseDialogPanel();

    void remapReferences(const engine::CloneMap& map) override;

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
