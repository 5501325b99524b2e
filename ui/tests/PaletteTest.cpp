/*
 * Paints widgets from colour packs. A pack lists colours by kind of element and may point to an
 * ancestor; Colors() merges that chain into one list, and the colorizer applies the list to its
 * widgets by kind. The fixture sets up two packs and four widgets, one of them of a kind that
 * neither pack has.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "ui/palette/ColorsPack.hpp"
#include "ui/palette/GraphicsColorizer.hpp"

using namespace Vantrel::CustomizableUI;

namespace {

class Palette : public engine::testkit::EngineTest {
protected:
    Palette() {
        red = std::make_unique<PaletteColor>(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        blue = std::make_unique<PaletteColor>(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
        grey = std::make_unique<PaletteColor>(engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
        base = std::make_unique<ColorsPack>();
        // The base gives Text and Icon, and the skin gives Text only. Through the skin, Text is
        // therefore red and Icon is the inherited grey.
        base->colors = {{CUIElementType::Text, Ref(*blue)}, {CUIElementType::Icon, Ref(*grey)}};
        skin = std::make_unique<ColorsPack>();
        skin->ancestor = engine::Ref<ColorsPack>(base.get());
        skin->colors = {{CUIElementType::Text, Ref(*red)}};

        engine::GameObject& screen = scene->createObject("Screen", true);
        title = &screen.createChild("Title", true).addComponent<engine::Text>();
        caption = &screen.createChild("Caption", true).addComponent<engine::Text>();
        icon = &screen.createChild("Icon", true).addComponent<engine::Image>();
        back = &screen.createChild("Back", true).addComponent<engine::Image>();
        // A colour that no pack contains, so any painting of this widget would show.
        back->setColor(engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
        colorizer = &screen.addComponent<GraphicsColorizer>();
        colorizer->graphic = {{CUIElementType::Text, engine::Ref<engine::Graphic>(title)},
                              {CUIElementType::Icon, engine::Ref<engine::Graphic>(icon)},
                              {CUIElementType::Text, engine::Ref<engine::Graphic>(caption)},
                              {CUIElementType::Background, engine::Ref<engine::Graphic>(back)}};
        colorizer->defaultColors = engine::Ref<ColorsPack>(skin.get());
    }
    static engine::Ref<PaletteColor> Ref(PaletteColor& c) { return engine::Ref<PaletteColor>(&c); }

    // The colours are declared before the packs that refer to them. Members are destroyed in
    // reverse order, so the packs go first.
    std::unique_ptr<PaletteColor> red, blue, grey;
    std::unique_ptr<ColorsPack> base, skin;
    engine::Text* title = nullptr;
    engine::Text* caption = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* back = nullptr;
    GraphicsColorizer* colorizer = nullptr;
};

TEST_F(Palette, APackPaintsWithItsOwnColoursAndInheritsTheRest) {
    const std::vector<RelatedColor> colors = skin->Colors();
    // The chain holds three entries, but both packs give Text, so the merged list has two.
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].Type(), CUIElementType::Text);
    EXPECT_EQ(colors[0].Color(), red->Color()) << "the pack's own entry wins";
    EXPECT_EQ(colors[1].Type(), CUIElementType::Icon);
    colorizer->SetDefaultColors();
    EXPECT_EQ(title->color(), red->Color());
    EXPECT_EQ(caption->color(), red->Color()) << "every widget of a kind is painted";
    EXPECT_EQ(icon->color(), grey->Color());
    EXPECT_EQ(back->color(), engine::Color(0.1f, 0.2f, 0.3f, 1.0f)) << "a kind the pack does not give stays";
    // A null pack is accepted and leaves the widgets as they were.
    colorizer->SetColors(nullptr);
    EXPECT_EQ(title->color(), red->Color());
    // Painted from the base directly, the title turns blue, the colour that the skin's own entry
    // had covered.
    colorizer->Colors(base.get());
    EXPECT_EQ(title->color(), blue->Color());
    EXPECT_EQ(static_cast<engine::Color>(*blue), blue->Color());
}

TEST_F(Palette, AListedEntryWithoutAWidgetIsLoggedAndTheOthersArePainted) {
    // The empty entry is put in front of the others, so the painting must go on past it to reach
    // the title.
    colorizer->graphic.insert(colorizer->graphic.begin(),
                              RelatedGraphic(CUIElementType::Text, engine::Ref<engine::Graphic>()));
    colorizer->SetDefaultColors();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Graphic is empty."));
    EXPECT_EQ(title->color(), red->Color());
}

TEST_F(Palette, AKindGivenTwiceKeepsTheFirstAndAChainThatComesBackStops) {
    // The skin now lists Text as red and then as grey. The first one wins, and the repeat is
    // logged.
    skin->colors.push_back({CUIElementType::Text, Ref(*grey)});
    // The two packs are now each other's ancestor. Colors() has to notice that it is back at a
    // pack it has visited, or the walk would not end. The result is still one Text and one Icon.
    base->ancestor = engine::Ref<ColorsPack>(skin.get());  // base -> skin -> base
    const std::vector<RelatedColor> colors = skin->Colors();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].Color(), red->Color());
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "twice"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "come back to"));
}

}  // namespace
