#pragma once
#include <array>
#include <string>

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The developer GUI skin gallery: the same controls drawn in three skins,
// in four draggable windows whose rectangles it remembers.
class SkinTest : public engine::Behaviour {
    ENGINE_TYPE(SkinTest)

    struct snNodeArray {
        std::string itemType;
        std::string itemName;
    };

    static constexpr int ListRows = 20;

    std::string thisMetalGUISkin = "Metal";
    std::string thisOrangeGUISkin = "Orange";
    std::string thisAmigaGUISkin = "Amiga";
    engine::Rect rctWindow1;
    engine::Rect rctWindow2;
    engine::Rect rctWindow3;
    engine::Rect rctWindow4;
    bool blnToggleState = false;
    float fltSliderValue = 0.5f;
    float fltScrollerValue = 0.0f;
    engine::Vec2 scrollPosition;
    std::array<snNodeArray, 20> testArray{};
    std::array<bool, ListRows> listToggles{};
    std::string textFieldText;
    std::string textAreaText;

    // The window rectangles, and the first 19 list entries ("node", "Hello0" ... "Hello18").
    void onWake() override;
    void onDevGui() override;

private:
    void DoMyWindow(int windowId);
    void DoMyWindow2(int windowId);
    void DoMyWindow3(int windowId);
    // The four-corner layout; not shown.
    void DoMyWindow4(int windowId);
};

}  // namespace Game
