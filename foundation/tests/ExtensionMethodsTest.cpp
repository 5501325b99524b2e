/*
 * Checks small helpers for scene objects, layer masks, colours and containers. Those that touch
 * objects run in a stepped engine, because destruction completes at the end of a frame; the rest
 * are plain tests without an engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/ExtensionMethods.hpp"
#include "foundation/common/Extensions.hpp"

using namespace engine;
using Game::ExtensionMethods;

namespace {

class ExtensionHelpers : public testkit::EngineTest {};
class Tag : public Behaviour {};

TEST_F(ExtensionHelpers, DestroyChildrensDetachesAtOnceAndDestroysAtTheFlush) {
    GameObject& list = object("List");
    std::vector<Ref<GameObject>> rows;
    // The rows are held by Ref, which can still be asked about an object after it has been
    // destroyed.
    for (int i = 0; i < 3; ++i) rows.emplace_back(&list.createChild("Row"));
    ExtensionMethods::DestroyChildrens(list.transform());
    EXPECT_EQ(list.childCount(), 0u);
    EXPECT_TRUE(rows[0].alive()) << "destroyed at the end of the frame";
    frame();
    for (const auto& r : rows) EXPECT_FALSE(r.alive());
    ExtensionMethods::DestroyChildrens(list.transform());  // no children: nothing happens
    EXPECT_EQ(list.childCount(), 0u);
}

TEST(ExtensionMethodsPure, LayerInMaskTakesTheLayerModulo32) {
    EXPECT_TRUE(ExtensionMethods::LayerInMask(1 << 8, 8));
    EXPECT_FALSE(ExtensionMethods::LayerInMask(1 << 8, 9));
    // Layers 40 and 8 are the same, as 40 - 32 = 8; in the same way -1 stands for 31, the sign bit
    // that INT32_MIN has set.
    EXPECT_TRUE(ExtensionMethods::LayerInMask(1 << 8, 40));
    EXPECT_TRUE(ExtensionMethods::LayerInMask(INT32_MIN, 31));
    EXPECT_TRUE(ExtensionMethods::LayerInMask(INT32_MIN, -1));
    EXPECT_FALSE(ExtensionMethods::LayerInMask(0, 0));
}

TEST(ExtensionMethodsPure, ColoursAreEqualWhenEveryChannelIsStrictlyClose) {
    const Color a{0.5f, 0.5f, 0.5f, 1.0f};
    // The largest difference is 0.05, in red and green, which is below 0.06. The next case fails
    // on alpha alone, which is 0.5 apart.
    EXPECT_TRUE(ExtensionMethods::IsEqualTo(a, {0.55f, 0.45f, 0.5f, 0.99f}, 0.06f));
    EXPECT_FALSE(ExtensionMethods::IsEqualTo(a, {0.5f, 0.5f, 0.5f, 0.5f}, 0.1f));
    EXPECT_FALSE(ExtensionMethods::IsEqualTo(a, a, 0.0f)) << "strictly below the accuracy";
}

TEST_F(ExtensionHelpers, MyGetComponentIsNoneForMissingOrDestroyed) {
    GameObject& o = object("O");
    Tag& tag = o.addComponent<Tag>();
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(Ref<GameObject>(&o)), &tag);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(Ref<GameObject>(&object("Bare"))), nullptr);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(Ref<GameObject>()), nullptr);
    // No frame runs between this call and the check, so the component is still waiting to be
    // destroyed, and it must already count as absent.
    world().destroy(tag);
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(Ref<GameObject>(&o)), nullptr) << "being destroyed";
    const Ref<GameObject> handle(&o);
    world().destroy(o);
    frame();
    EXPECT_EQ(ExtensionMethods::MyGetComponent<Tag>(handle), nullptr);
}

TEST(ExtensionsForEach, VisitsInOrderAndLetsFailuresThrough) {
    std::vector<int> seen;
    Game::Extensions::ForEach(std::vector<int>{3, 1, 2}, [&seen](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    // The callback's exception must reach the caller and not be swallowed by the loop.
    EXPECT_THROW(Game::Extensions::ForEach(std::vector<int>{1}, [](int) { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

}  // namespace
