// The collections: respawners under the container holding one-time items,
// their stored taken flags, the per-set counts, the progress line and the
// set rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/pickups/CollectionPickup.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/pickups/WeaponPickup.hpp"
#include "world/props/ObjectRespawner.hpp"

using namespace engine;
using Game::CollectionPickUpsManager;
using Types = Game::CollectionPickUpsManager::CollectionTypes;

namespace {

// Two Vantrel items, one Kestrane item and a weapon under the container.
class Collections : public testkit::EngineTest {
protected:
    // The templates and shared managers are made here, but the container and its manager are left
    // to start(), so a test can store flags in the profile first.
    void SetUp() override {
        pools = &object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        object("PickUps").addComponent<Game::PickUpManager>();
        buildLog();
        vantrel = &item("VantrelItem", Types::Vantrel);
        vantrel->get<Game::CollectionPickup>()->m_ShowedName = "Vantrel statues";
        kestrane = &item("KestraneItem", Types::Kestrane);
        weapon = &object("WeaponFind");
        weapon->addComponent<Game::WeaponPickup>();
        // Like the items, the weapon is an inactive template; the tests take the pooled copies
        // that respawners hold.
        weapon->setActive(false);
    }

    void buildLog() {
        GameObject& root = scene->createObject("Log", true);
        // The root stays inactive until the log manager has its three references, so it wakes with
        // them in place.
        root.setActive(false);
        GameObject& sample = root.createChild("LineSample", true);
        sample.addComponent<engine::Text>();
        sample.setActive(false);
        GameObject& panel = root.createChild("Panel", true);
        GameObject& start = panel.createChild("Start", true);
        log = &root.addComponent<Game::InGameLogManager>();
        log->TextSample = Ref<engine::Text>(sample.get<engine::Text>());
        log->InGameLogPanel = Ref<GameObject>(&panel);
        // The unchecked cast needs Start to carry a RectTransform.
        log->StartTextPosition = Ref<RectTransform>(&static_cast<RectTransform&>(start.transform()));
        root.setActive(true);
    }

    // Makes an inactive template whose set is fixed before a copy is spawned from it.
    GameObject& item(const char* name, Types set) {
        GameObject& o = object(name);
        o.addComponent<Game::CollectionPickup>().CollectionType = set;
        o.setActive(false);
        return o;
    }

    // A scene start: the container with its respawners, then the manager.
    void start(std::vector<GameObject*> templates, bool restart = false) {
        container = &object("Collections");
        // Kept inactive while it is filled, so no respawner spawns before its ObjectPrefab is set
        // and they all wake together.
        container->setActive(false);
        // A second start in one test must not leave pointers to destroyed respawners, and index 0
        // must be the first new one.
        respawners.clear();
        for (GameObject* t : templates) {
            Game::ObjectRespawner& r = container->createChild("Respawner").addComponent<Game::ObjectRespawner>();
            r.ObjectPrefab = Ref<GameObject>(t);
            respawners.push_back(&r);
        }
        container->setActive(true);
        GameObject& holder = object("CollectionsManager");
        // The manager wakes only at the last line, once its container, restart flag and listener
        // are set.
        holder.setActive(false);
        manager = &holder.addComponent<CollectionPickUpsManager>();
        manager->collectionsContainer = Ref<GameObject>(container);
        manager->restart = restart;
        manager->OnElementTakenEvent.add([this](Types t) { taken.push_back(t); });
        holder.setActive(true);
    }

    // Takes the item a respawner holds, as the hero touching it would.
    void take(int index) {
        GameObject* held = respawners[index]->controlledObject.get();
        // A failed assertion ends only this helper; the calling test goes on.
        ASSERT_NE(held, nullptr) << "respawner " << index << " holds nothing";
        // The manager is told while the respawner still holds the item; returning it to the pool
        // comes last, as a pooled object may be reused.
        manager->ElementWasTaken(*held);
        Game::PickUpManager::Instance().OnTakedPickup(*held->get<Game::PickUp>());
        pools->ReturnToPool(Ref<GameObject>(held));
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        // Shown lines come before queued ones, so a line still waiting for its place on the panel
        // is checked too.
        for (const auto& line : log->ShownLines()) texts.push_back(line->text);
        for (const auto& line : log->QueuedLines()) texts.push_back(line->text);
        return texts;
    }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::InGameLogManager* log = nullptr;
    GameObject* vantrel = nullptr;
    GameObject* kestrane = nullptr;
    GameObject* weapon = nullptr;
    GameObject* container = nullptr;
    // Indexed like the templates given to start and like the manager's stored flags.
    std::vector<Game::ObjectRespawner*> respawners;
    CollectionPickUpsManager* manager = nullptr;
    // Sets announced by the manager's event, in order; start does not clear it.
    std::vector<Types> taken;
};

TEST_F(Collections, EachItemTakenIsCountedWithItsLineAndTheSetCompletesOnceAtItsLast) {
    start({vantrel, vantrel, kestrane, weapon});
    EXPECT_EQ(manager->totalAmmount[Types::Vantrel], 2);
    EXPECT_EQ(manager->totalAmmount[Types::Kestrane], 1);
    EXPECT_EQ(manager->totalAmmount[Types::Pelvane], 0);
    EXPECT_EQ(manager->collectinBools.size(), 4u) << "the weapon counts in the flags";
    int completions = 0;
    // The reward is due at two Vantrel items, so it must not run at the first take and must run
    // once at the second.
    manager->RewardList.emplace_back(Types::Vantrel, 2, [&] { ++completions; });

    take(0);
    EXPECT_EQ(completions, 0);
    take(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->countAmmount[Types::Vantrel], 2);
    EXPECT_EQ(taken, (std::vector<Types>{Types::Vantrel, Types::Vantrel}));
    const std::vector<std::string> texts = lines();
    ASSERT_EQ(texts.size(), 2u);
    // Only part of the line is matched, so other text around the count is allowed.
    EXPECT_NE(texts[0].find("You have collected 1 / 2 of Vantrel statues"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("You have collected 2 / 2 of Vantrel statues"), std::string::npos) << texts[1];

    take(3);
    EXPECT_TRUE(manager->collectinBools[3]) << "the weapon find is flagged";
    EXPECT_EQ(lines().size(), 2u) << "and announced by nobody here";
    EXPECT_EQ(taken.size(), 2u);
}

TEST_F(Collections, TakenItemsAreStoredAndNotThereAfterARestart) {
    start({vantrel, vantrel, kestrane, weapon});
    take(1);
    take(3);
    manager->SaveCollections();
    // One flag for each respawner, in template order: takes 1 and 3 set the second and fourth.
    EXPECT_EQ(Game::BaseProfile::ResolveArray<bool>("Collections"), (std::vector<bool>{false, true, false, true}));

    // Both are destroyed at once, so the second start has to learn what was taken from the
    // profile, not from the old container or manager.
    engine.world().destroyNow(*container);
    engine.world().destroyNow(manager->gameObject());
    start({vantrel, vantrel, kestrane, weapon});
    EXPECT_NE(respawners[0]->controlledObject.get(), nullptr);
    EXPECT_EQ(respawners[1]->controlledObject.get(), nullptr) << "a taken item never comes back";
    EXPECT_NE(respawners[2]->controlledObject.get(), nullptr);
    EXPECT_EQ(respawners[3]->controlledObject.get(), nullptr);
    // The count is rebuilt from the flags: of the two Vantrel items only index 1 is marked.
    EXPECT_EQ(manager->countAmmount[Types::Vantrel], 1);
}

TEST_F(Collections, AStoredFlagsListOfAnotherLengthOrARestartClearsThemAll) {
    // Three respawners need three flags, so a list of two is too short and one of four too long.
    for (const std::vector<bool>& stored : {std::vector<bool>{true, true}, std::vector<bool>{true, true, true, true}}) {
        Game::BaseProfile::StoreArray(stored, "Collections");
        start({vantrel, vantrel, kestrane});
        EXPECT_EQ(manager->collectinBools, (std::vector<bool>{false, false, false})) << stored.size();
        EXPECT_EQ(Game::BaseProfile::ResolveArray<bool>("Collections"), (std::vector<bool>{false, false, false}));
        for (auto* r : respawners) EXPECT_NE(r->controlledObject.get(), nullptr);
        engine.world().destroyNow(*container);
        engine.world().destroyNow(manager->gameObject());
    }
    // This list has the right length, so only the restart flag can clear it.
    Game::BaseProfile::StoreArray(std::vector<bool>{true, false, true}, "Collections");
    start({vantrel, vantrel, kestrane}, true);
    EXPECT_EQ(manager->collectinBools, (std::vector<bool>{false, false, false})) << "restart";
}

TEST_F(Collections, AnItemSpawnedBeforeTheManagerWokeGoesBackWhenItsFlagIsStored) {
    Game::BaseProfile::StoreArray(std::vector<bool>{true, false}, "Collections");
    // The container wakes first: both respawners spawn while no flag is known.
    container = &object("Collections");
    container->setActive(false);
    respawners.clear();
    for (GameObject* t : {vantrel, kestrane}) {
        Game::ObjectRespawner& r = container->createChild("Respawner").addComponent<Game::ObjectRespawner>();
        r.ObjectPrefab = Ref<GameObject>(t);
        respawners.push_back(&r);
    }
    container->setActive(true);
    // Kept in a local because the respawner lets go of the item once the manager wakes.
    GameObject* early = respawners[0]->controlledObject.get();
    ASSERT_NE(early, nullptr);
    GameObject& holder = object("CollectionsManager");
    holder.setActive(false);
    manager = &holder.addComponent<CollectionPickUpsManager>();
    manager->collectionsContainer = Ref<GameObject>(container);
    holder.setActive(true);

    // The item went back to the pool instead of being destroyed, so the pointer can still be read.
    EXPECT_FALSE(early->activeSelf()) << "taken in an earlier session";
    EXPECT_EQ(respawners[0]->controlledObject.get(), nullptr);
    ASSERT_NE(respawners[1]->controlledObject.get(), nullptr);
    take(1);
    EXPECT_EQ(manager->countAmmount[Types::Kestrane], 1) << "an early item is still counted when taken";
}

TEST_F(Collections, AnObjectNoCollectionRespawnerSpawnedIsIgnored) {
    start({vantrel});
    // The stray is a copy of the same template, so it is the missing respawner, not the kind of
    // item, that makes the manager ignore it.
    GameObject& stray = pools->GetFromPool(*vantrel);
    manager->ElementWasTaken(stray);
    EXPECT_EQ(manager->collectinBools, (std::vector<bool>{false}));
    EXPECT_TRUE(taken.empty());
}

}  // namespace
