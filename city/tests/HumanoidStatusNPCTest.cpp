// An NPC's controllers and the rope on a humanoid NPC: one pooled controller
// at a time, a missing kind reported, and a dragged NPC turning Smart and
// falling as its ragdoll pulled toward the hero.
#include <gtest/gtest.h>

#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/abilities/RopeDragAbility.hpp"

using namespace engine;
using Game::BaseNPC;
using Type = Game::BaseNPC::NPCControllerType;

namespace {

// An NPC 10 m in front of the origin, with templates for two kinds of controller and for a
// ragdoll. It has no controller until a test calls Init() or something makes it switch.
class NpcTest : public testkit::EngineTest {
protected:
    // The base class sets up the scene first, since object() needs it. The templates come before
    // the NPC because its links point at them.
    void SetUp() override {
        EngineTest::SetUp();
        pools = &object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        simple = &controllerTemplate("SimpleController");
        smart = &controllerTemplate("SmartController");
        GameObject& o = object("Npc");
        o.transform().setPosition({0.0f, 0.0f, 10.0f});
        o.addComponent<BoxCollider>().setSize({0.5f, 1.8f, 0.5f});
        npc = &o.addComponent<BaseNPC>();
        // Pedestrian has no entry on purpose: the test of a missing kind relies on it.
        npc->Controllers = {{Type::Simple, Ref<Game::BaseControllerNPC>(simple)},
                            {Type::Smart, Ref<Game::BaseControllerNPC>(smart)}};
        status = &o.addComponent<Game::HumanoidStatusNPC>();
        status->Health.Setup(100.0f, 100.0f);
        GameObject& ragdoll = object("NpcRagdoll");
        // The template stays inactive, so the ragdoll seen later is the one put in the NPC's
        // place, not this object.
        ragdoll.setActive(false);
        // The hips sit under metarig, and GetRagdollHips() finds them in the ragdoll made from
        // this template.
        GameObject& hips = ragdoll.createChild("metarig").createChild("hips");
        Rigidbody& body = hips.addComponent<Rigidbody>();
        // Without gravity the hips keep the exact velocity the rope gives them, so it can be
        // compared with a tolerance of 0.001.
        body.setUseGravity(false);
        body.setMass(10.0f);
        status->Ragdoll = Ref<GameObject>(&ragdoll);
    }

    // Inactive, as it serves purely as a pattern; the NPC is driven by pooled copies.
    Game::BaseControllerNPC& controllerTemplate(const char* name) {
        GameObject& o = object(name);
        o.setActive(false);
        return o.addComponent<Game::BaseControllerNPC>();
    }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::BaseControllerNPC* simple = nullptr;
    Game::BaseControllerNPC* smart = nullptr;
    BaseNPC* npc = nullptr;
    Game::HumanoidStatusNPC* status = nullptr;
};

TEST_F(NpcTest, AnNpcDrivesWithOnePooledControllerAtATime) {
    frame();
    npc->Init();  // taken from the pool: the quiet kind
    Game::BaseControllerNPC* quiet = npc->CurrentController();
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);
    EXPECT_NE(quiet, simple) << "a pooled copy of the template";
    // The pool remembers which template a copy came from, and that is how the test tells the kinds
    // apart.
    EXPECT_EQ(pools->PrefabOf(*quiet), &simple->gameObject());
    EXPECT_TRUE(quiet->IsInited());
    EXPECT_EQ(quiet->CurrentControlledNpc.get(), npc);
    EXPECT_EQ(quiet->transform().parent(), &npc->transform());
    // Returning the same pointer shows that the controller was kept, not released and taken again,
    // which would lose its state.
    EXPECT_EQ(npc->ChangeController(Type::Simple), quiet) << "the same kind changes nothing";

    Game::BaseControllerNPC* fighting = npc->ChangeController(Type::Smart);
    ASSERT_NE(fighting, nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);
    EXPECT_EQ(pools->PrefabOf(*fighting), &smart->gameObject());
    // A switch has two halves: the old controller is let go and returned to the pool, and the new
    // one takes over.
    EXPECT_FALSE(quiet->IsInited()) << "the quiet controller was let go";
    EXPECT_FALSE(quiet->gameObject().activeSelf()) << "and went back to its pool";

    // A kind with no template still costs the NPC its controller: Smart is released, the result is
    // null and the type becomes None. A caller has to be ready for an NPC that nothing drives.
    EXPECT_EQ(npc->ChangeController(Type::Pedestrian), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Controller type 'Pedestrian' for NPC 'Npc' not assigned!"));
    EXPECT_EQ(npc->CurrentControllerType(), Type::None);
    EXPECT_FALSE(fighting->IsInited());

    // Called with no controller in place, so it must cope with having nothing to release.
    npc->DeInit();
    EXPECT_EQ(npc->CurrentController(), nullptr);
}

TEST_F(NpcTest, TheRopeThrowsARagdollableNpcAsItsRagdollTowardTheHero) {
    // The refused case comes first because it leaves the NPC active and without a controller, the
    // same state the second case starts from.
    for (const bool ragdollable : {false, true}) {
        SCOPED_TRACE(ragdollable ? "ragdollable" : "not ragdollable");
        status->Ragdollable = ragdollable;
        GameObject& hero = object("Hero");
        Rigidbody& source = hero.addComponent<Rigidbody>();
        // Kinematic, so that forces do not move the hero and the pull keeps its direction.
        source.setIsKinematic(true);
        frame();
        RaycastHit hit;
        // The hit lies 10 m from the hero at the origin, the distance passed to ForceScale for the
        // expected pull.
        hit.point = {0.0f, 0.0f, 10.0f};
        hit.collider = Ref<Collider>(npc->gameObject().get<BoxCollider>());

        status->Drag(hit, source);
        Transform* hips = status->GetRagdollHips();
        if (!ragdollable) {
            EXPECT_EQ(hips, nullptr);
            EXPECT_EQ(npc->CurrentControllerType(), Type::None) << "nothing switches";
            EXPECT_TRUE(npc->gameObject().activeSelf());
            continue;
        }
        // Init() was never called here, so the Smart controller can have come from nothing but the
        // drag.
        EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);
        ASSERT_NE(hips, nullptr);
        // The ragdoll stands in for the NPC, whose own object is switched off meanwhile.
        EXPECT_FALSE(npc->gameObject().activeSelf());
        // Lifted by 5 x 6 and pulled back along -z by the scale at 10 m x 6.
        const float pull = Game::RopeDragAbility::ForceScale(10.0f) * 6.0f;
        // The velocity is read after one frame, once the physics has taken up the throw. The
        // expected value holds no mass, although the hips weigh 10.
        frame();
        EXPECT_TRUE(testkit::nearVec(hips->gameObject().get<Rigidbody>()->velocity(), {0.0f, 30.0f, -pull}, 1e-3f));
        // Back on its feet for the next case.
        world().destroyNow(*status->currentRagdoll.get());
        status->DeInit();
        npc->gameObject().setActive(true);
        world().destroyNow(hero);
    }
}

}  // namespace
