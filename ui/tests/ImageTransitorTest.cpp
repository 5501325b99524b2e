/*
 * Checks how an image is switched between an active and an inactive look and how its present look
 * is recognised. The fixture supplies a transitor with distinct sprites, colours and scales for
 * the two states, and an image with a third, design-time sprite. The tests go through each mix of
 * transition flags, then the case without flags, and last the component that passes its calls on
 * to an image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "ui/transitions/ActivableImageComponent.hpp"
#include "ui/transitions/ImageTransitor.hpp"

using namespace engine;
using namespace Vantrel::CustomizableUI;

namespace {

// Each call makes a new sprite with its own texture, so comparing the pointers tells design,
// active and inactive apart although they look the same.
std::shared_ptr<Sprite> sprite() { return Sprite::create(std::make_shared<Texture2D>(8, 8)); }

class ImageLooks : public testkit::EngineTest {
protected:
    ImageTransitor transitor(ImageTransition flags) {
        ImageTransitor t;
        t.transition = flags;
        t.spriteSwapData = SpriteSwapData(active, inactive);
        // The transitor refers to the fixture's own colours, which live for the whole test and so
        // outlast the transitors made in it.
        t.colorTintData.activeColor = Ref<PaletteColor>(&green);
        t.colorTintData.inactiveColor = Ref<PaletteColor>(&grey);
        t.scaleData.activeScale = {1.2f, 1.2f, 1.2f};
        t.scaleData.inactiveScale = {0.8f, 0.8f, 0.8f};
        return t;
    }
    Image& image() {
        Image& i = object("Icon").addComponent<Image>();
        i.sprite = design;
        return i;
    }

    PaletteColor green{Color::green()};
    PaletteColor grey{Color{0.5f, 0.5f, 0.5f, 1.0f}};
    std::shared_ptr<Sprite> design = sprite(), active = sprite(), inactive = sprite();
};

TEST_F(ImageLooks, EachLookIsShownAndRecognisedForEveryMixOfTransitions) {
    using T = ImageTransition;
    // Four flag bits give 16 mixes, from 0 (none) to 15 (all). Each pass takes a new image,
    // because the switches of the pass before have changed sprite, colour or scale.
    for (int bits = 0; bits < 16; ++bits) {
        const T flags = static_cast<T>(bits);
        SCOPED_TRACE(bits);
        Image& img = image();
        ImageTransitor t = transitor(flags);
        // Going to active, back and to active again covers both directions and ends in the active
        // look that the checks after the loop expect.
        for (bool state : {true, false, true}) {
            t.SetState(img, state);
            EXPECT_TRUE(t.CheckState(&img, state));
            // The opposite state is checked just where one of these bits changes something
            // CheckState can see. For 5, 5 & 11 is 1, so it is checked; for 4, 4 & 11 is 0, so
            // nothing is claimed.
            const bool distinguishable = (bits & (1 | 2 | 8)) != 0;
            if (distinguishable) {
                EXPECT_FALSE(t.CheckState(&img, !state));
            }
        }
        EXPECT_EQ(t.defaultSprite, design) << "the design-time sprite is remembered at the first switch";
        // Without SpriteSwap the remembered design sprite stays, whatever the other flags do.
        EXPECT_EQ(img.sprite, ImageTransitionExtension::HasFlag(flags, T::SpriteSwap) ? active : design);
        if (ImageTransitionExtension::HasFlag(flags, T::ColorTint)) {
            EXPECT_EQ(img.color(), Color::green());
        }
        if (ImageTransitionExtension::HasFlag(flags, T::Scale))
            EXPECT_EQ(img.transform().localScale(), Vec3(1.2f, 1.2f, 1.2f));
        else EXPECT_EQ(img.transform().localScale(), Vec3(1, 1, 1));
    }
}

TEST_F(ImageLooks, WithoutTransitionsASwitchOnlyRestoresTheDesignSprite) {
    Image& img = image();
    ImageTransitor t = transitor(ImageTransition::None);
    t.SetState(img, true);
    const Color before = img.color();
    img.sprite = active;  // changed from code meanwhile
    t.SetState(img, false);
    EXPECT_EQ(img.sprite, design);
    EXPECT_EQ(img.color(), before);
    EXPECT_FALSE(t.CheckState(nullptr, false)) << "no image: never in a state";
    // Sprite() follows the flags, not the last state: without SpriteSwap it gives the remembered
    // sprite, and with it the active one, although the last switch was to inactive.
    EXPECT_EQ(t.Sprite(), design);
    t.transition = ImageTransition::SpriteSwap;
    EXPECT_EQ(t.Sprite(), active);
}

TEST_F(ImageLooks, TheComponentForwardsToItsImage) {
    GameObject& o = object("Widget");
    ActivableImageComponent& c = o.addComponent<ActivableImageComponent>();
    c.SetState(true);  // no image yet: nothing happens
    c.SetSprite(active);
    // The sprite set before there was an image is not kept for later.
    EXPECT_EQ(c.Sprite(), nullptr);
    Image& img = o.addComponent<Image>();
    img.sprite = design;
    c.activableImage.image = Ref<Image>(&img);
    c.SetTransitor(transitor(ImageTransition::ColorTint));
    c.SetState(false);
    EXPECT_EQ(img.color(), grey.Color());
    EXPECT_TRUE(c.CheckState(false));
    // Only ColorTint is set, so the colour still fits the inactive state; the foreign sprite alone
    // makes the next CheckState fail.
    c.SetSprite(active);
    EXPECT_EQ(img.sprite, active);
    EXPECT_FALSE(c.CheckState(false)) << "the sprite is no longer the remembered one";
}

}  // namespace
