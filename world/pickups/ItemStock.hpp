#pragma once

namespace Game {

class GameItem;

// Adds one unit to the player's stored stock of a shop item (health kits,
// armour plates), in the owned table of the item's currency, and announces
// the new count to the equipment display. Returns the new count.
int AddOneToItemStock(GameItem& item);

}  // namespace Game
