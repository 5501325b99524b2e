/*
 * Checks that AlphaHit lets touches through where an image is nearly transparent. Two images of
 * equal size are stacked on a canvas and raycasts at fixed points show which one is hit, before
 * and after the component is added to the front one. A second test expects a warning on an object
 * without an image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"
#include "foundation/screen/AlphaHit.hpp"

using KX_Library::Common::AlphaHit;

namespace {

// Every box gets the same corner and the same 200 x 100 size, so boxes under one parent overlap
// completely.
engine::GameObject& box(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.createChild(name, true);
    auto& rt = static_cast<engine::RectTransform&>(o.transform());
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    rt.setPivot({0, 0});
    rt.setAnchoredPosition({0, 0});
    rt.setSizeDelta({200, 100});
    return o;
}

class AlphaHitTest : public engine::testkit::EngineTest {};

TEST_F(AlphaHitTest, TouchesOnNearlyTransparentPixelsPassThrough) {
    engine::UiSystem& ui = *engine.module<engine::UiSystem>();
    ui.screen().setResolution(1000, 500, true);
    engine::GameObject& canvas = scene->createObject("Canvas", true);
    canvas.addComponent<engine::Canvas>();
    box(canvas, "Behind").addComponent<engine::Image>();

    // A two-pixel picture: the left half faint (alpha 0.05), the right half solid.
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->setPixel(0, 0, {1, 1, 1, 0.05f});
    texture->setPixel(1, 0, {1, 1, 1, 1});
    // Created after Behind, so it is the later sibling and lies on top.
    engine::GameObject& front = box(canvas, "Front");
    front.addComponent<engine::Image>().sprite = engine::Sprite::create(texture);
    EXPECT_EQ(ui.raycast({50, 50})->gameObject->name(), "Front");  // the whole rectangle counts at first

    front.addComponent<AlphaHit>();
    EXPECT_EQ(front.get<engine::Image>()->alphaHitTestMinimumThreshold, 0.1f);
    // The two pixels stretch over 200 units, so x = 50 falls on the faint one, whose 0.05 is under
    // the 0.1 threshold, and x = 150 on the solid one.
    EXPECT_EQ(ui.raycast({50, 50})->gameObject->name(), "Behind");
    EXPECT_EQ(ui.raycast({150, 50})->gameObject->name(), "Front");
}

TEST_F(AlphaHitTest, WithoutAnImageItWarns) {
    object("Bare").addComponent<AlphaHit>();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "there is no image on Bare"));
}

}  // namespace
