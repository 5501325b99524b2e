/*
 * Draws four windows of a developer GUI and keeps what the user does in them. onWake gives the
 * windows their starting rectangles; after that onDevGui redraws them on each call, choosing a
 * skin and passing a callback that draws the contents. Controls hold no state here: each edited
 * value comes back as a return value and is stored in a member for the next call. The Orange and
 * Amiga windows run the same callback, so typing or sliding in one shows in the other.
 */
#include "foundation/testscenes/SkinTest.hpp"

#include "engine/ui/DevGui.hpp"
#include "engine/ui/UiSystem.hpp"

ENGINE_REGISTER_TYPE(Game::SkinTest, "Game.SkinTest", engine::Behaviour) {}

namespace Game {
namespace {

engine::DevGui& gui() { return engine::UiSystem::current().devGui(); }

}  // namespace

void SkinTest::onWake() {
    rctWindow1 = engine::Rect{20.0f, 20.0f, 320.0f, 400.0f};
    rctWindow2 = engine::Rect{260.0f, 30.0f, 320.0f, 420.0f};
    rctWindow3 = engine::Rect{260.0f, 30.0f, 320.0f, 200.0f};
    rctWindow4 = engine::Rect{360.0f, 20.0f, 320.0f, 400.0f};
    for (int i = 0; i < 19; ++i) {
        testArray[static_cast<std::size_t>(i)].itemType = "node";
        testArray[static_cast<std::size_t>(i)].itemName = "Hello" + std::to_string(i);
    }
}

void SkinTest::onDevGui() {
    engine::DevGui& g = gui();
    g.setSkin(thisOrangeGUISkin);
    // The returned rectangle is stored and passed in again on the next call, so a dragged window
    // stays where it was put. The ids 0 to 3 tell the windows apart, which matters because two of
    // them share a callback.
    rctWindow1 = g.window(0, rctWindow1, "Orange", [this](int id) { DoMyWindow(id); });
    g.setSkin(thisMetalGUISkin);
    rctWindow2 = g.window(1, rctWindow2, "Metal", [this](int id) { DoMyWindow2(id); });
    rctWindow3 = g.window(2, rctWindow3, "Compound Control - Toggle Listbox", [this](int id) { DoMyWindow3(id); });
    g.setSkin(thisAmigaGUISkin);
    rctWindow4 = g.window(3, rctWindow4, "Amiga", [this](int id) { DoMyWindow(id); });
    g.setSkin("");
}

// The control gallery.
void SkinTest::DoMyWindow(int) {
    engine::DevGui& g = gui();
    g.label({10, 20, 300, 20}, "Im a Label");
    g.button({10, 45, 300, 25}, "Im a Button");
    textFieldText = g.textField({10, 75, 300, 20}, textFieldText);
    textAreaText = g.textArea({10, 100, 300, 80}, textAreaText);
    blnToggleState = g.toggle({10, 185, 300, 20}, blnToggleState, "Im a Toggle button");
    fltSliderValue = g.slider({10, 210, 200, 20}, fltSliderValue, 0.0f, 1.1f, "HorizontalSlider");
    // Works on the value the slider above has just returned, so both show one number. The ends are
    // swapped, 1.1 first and 0 last.
    fltSliderValue = g.slider({220, 210, 20, 100}, fltSliderValue, 1.1f, 0.0f, "VerticalSlider", true);
    // The scroll bars: a thumb of size 0.1 over 0 ... 1.1.
    fltScrollerValue = g.slider({10, 240, 200, 20}, fltScrollerValue, 0.0f, 1.1f - 0.1f, "HorizontalScrollbar");
    // The value is where the thumb starts, so it stops at 1.0 and the thumb's far end reaches 1.1.
    // It is shared with the horizontal bar.
    fltScrollerValue = g.slider({250, 210, 20, 100}, fltScrollerValue, 0.0f, 1.1f - 0.1f, "VerticalScrollbar", true);
    g.box({10, 320, 300, 70}, "Im\na\ntest\nBox");
    g.dragWindow();
}

// The settings gallery.
void SkinTest::DoMyWindow2(int) {
    engine::DevGui& g = gui();
    g.label({10, 20, 300, 20}, "3D Graphics Settings");
    static constexpr const char* kToggles[] = {"Soft Shadows", "Particle Effects", "Enemy Shadows", "Object Glow"};
    // The four rows land at y = 45, 70, 95 and 120.
    float y = 45.0f;
    for (const char* name : kToggles) {
        g.toggle({10, y, 300, 20}, false, name);
        y += 25.0f;
    }
    g.dragWindow();
}

// The toggle list box.
void SkinTest::DoMyWindow3(int) {
    engine::DevGui& g = gui();
    // Twenty rows of 25 make the content 500 high in a view of 170, so the list has to scroll.
    scrollPosition = g.beginScrollView({10, 20, 300, 170}, scrollPosition,
                                       {0, 0, 280, 25.0f * static_cast<float>(ListRows)}, "ToggleList");
    for (int i = 0; i < ListRows; ++i) {
        const std::string row = "I'm listItem number " + std::to_string(i);
        g.label({0, 25.0f * static_cast<float>(i), 240, 20}, row);
        listToggles[static_cast<std::size_t>(i)] =
            g.toggle({250, 25.0f * static_cast<float>(i), 20, 20}, listToggles[static_cast<std::size_t>(i)], "",
                     "Row" + std::to_string(i));
    }
    g.endScrollView();
    g.dragWindow();
}

void SkinTest::DoMyWindow4(int) {
    engine::DevGui& g = gui();
    // The content is as large as the view, so the label at (200, 350), sized 100 by 20, ends
    // exactly in the corner at (300, 370).
    scrollPosition = g.beginScrollView({10, 20, 300, 370}, scrollPosition, {0, 0, 300, 370}, "Corners");
    g.label({0, 0, 100, 20}, "Top-left");
    g.label({200, 0, 100, 20}, "Top-right");
    g.label({0, 350, 100, 20}, "Bottom-left");
    g.label({200, 350, 100, 20}, "Bottom-right");
    g.endScrollView();
}

}  // namespace Game
