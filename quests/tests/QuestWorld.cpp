/*
 * Builds the scene that the quest tests run in and the probe tasks that report to them. The
 * constructor makes a fresh folder and starts an engine on it; a test then writes quest
 * definitions there, wakes the hub and drives frames. Probe tasks append their lines to one shared
 * list, so a test can compare the order of events across quests. The engine can be started again
 * on the same folder, which replaces every object the fixture points to.
 */
#include "QuestWorld.hpp"

#include <fstream>

#include "engine/io/Preferences.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "foundation/profile/BrelmTypes.hpp"
#include "quests/quest/QwestPoint.hpp"
#include "quests/quest/QwestStart.hpp"

// Definitions name a derived task by its "$type"; the reader can make a ProbeTask from that name
// because it is registered here. Without it a shipped quest that holds probes would be dropped as
// unreadable.
BRELM_REGISTER_DERIVED(Game::GlobalComponent::Qwest::BaseTask, questtest::ProbeTask);

namespace questtest {

namespace {

// The initialiser runs the registration before the tests start. StartEngine looks the template up
// by this name, so both must change together.
const bool g_templates = engine::Templates::add("QuestTestStartPoint", [](engine::GameObject& root) {
    root.addComponent<Game::GlobalComponent::Qwest::QwestStart>();
    root.addComponent<engine::SphereCollider>().setIsTrigger(true);
});

const bool g_pointTemplate = engine::Templates::add("QuestTestPoint", [](engine::GameObject& root) {
    root.addComponent<Game::GlobalComponent::Qwest::QwestPoint>();
    root.addComponent<engine::SphereCollider>().setIsTrigger(true);
});

}  // namespace

// One list for the whole process, made on the first call; the QuestWorld constructor empties it
// for each test.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

void ProbeTask::TaskStart() {
    BaseTask::TaskStart();
    Heard().push_back(Label + ":start");
}

void ProbeTask::Finished(bool onSucces) {
    // Recorded before the base call, so whatever that call sets off, such as the start of another
    // task, appears after this line.
    Heard().push_back(Label + (onSucces ? ":done" : ":failed"));
    BaseTask::Finished(onSucces);
}

void ProbeTask::Cancel() {
    Heard().push_back(Label + ":cancel");
    BaseTask::Cancel();
}

// The event handlers from here on record the event and do not hand it on to BaseTask.
void ProbeTask::PlayerDeadEvent(Game::DethType type) {
    Heard().push_back(Label + ":dead " + std::string(Game::GlobalComponent::EnumName(type)));
}

void ProbeTask::NpcKilledEvent(engine::Vec3, Game::Faction, Game::HitEntity*, Game::HitEntity*) {
    Heard().push_back(Label + ":kill");
}

void ProbeTask::BuyItemEvent(Game::GameItem*) { Heard().push_back(Label + ":bought"); }

void ProbeTask::PointReachedEvent(engine::Vec3, BaseTask* task) {
    Heard().push_back(Label + (task == this ? ":my point" : ":a point"));
}

void ProbeTask::QuestTimerEvent() { Heard().push_back(Label + ":timer"); }

void ProbeTask::ToFarFromQuestTargetEvent() { Heard().push_back(Label + ":too far"); }

void ProbeTask::QuestAreaPlayerPresenceEvent(bool value) { Heard().push_back(Label + (value ? ":in" : ":out")); }

// The links between tasks are weak, so the list given to the quest is what keeps them alive.
// MakeQuest("A", 2) gives A.1 and A.2: A.1 has A.2 as NextTask and no PrevTask, A.2 has A.1 as
// PrevTask and no NextTask.
QwestPtr MakeQuest(const std::string& name, int tasks) {
    std::vector<std::shared_ptr<BaseTask>> list;
    for (int i = 1; i <= tasks; ++i) {
        auto task = std::make_shared<ProbeTask>();
        task->Label = name + "." + std::to_string(i);
        task->TaskText = "step " + std::to_string(i);
        if (!list.empty()) {
            list.back()->NextTask = task;
            task->PrevTask = list.back();
        }
        list.push_back(task);
    }
    auto qwest = std::make_shared<Qwest>(list);
    qwest->Name = name;
    qwest->QwestTitle = name + " title";
    return qwest;
}

// Both links are weak: the caller must hold the child as well, for instance in the list it ships.
void Follow(const QwestPtr& parent, const QwestPtr& child) {
    parent->QwestTree.push_back(child);
    child->ParentQwest = parent;
}

// On the last task the link is empty and MoveToTask receives null. A failed ASSERT leaves this
// helper and not the calling test.
void Advance(const QwestPtr& qwest) {
    ASSERT_TRUE(qwest->GetCurrentTask());
    qwest->MoveToTask(qwest->GetCurrentTask()->NextTask.lock());
}

// Needs a running test, whose name becomes part of the folder name. What an earlier run left under
// the same name is removed first.
std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

QuestWorld::QuestWorld() {
    Heard().clear();
    folder = FreshFolder("quest-world");
    std::filesystem::create_directories(folder / "resources" / "Quests");
    StartEngine();
}

QuestWorld::~QuestWorld() {
    // The engine goes first because its preferences and data lie in the folder. The error_code
    // form keeps a failed removal from throwing out of the destructor.
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void QuestWorld::StartEngine() {
    // The old engine is destroyed before the new one is built on the same preferences file.
    // Pointers a test took from the old world are dangling afterwards.
    engine.reset();
    engine::EngineOptions options;
    options.seed = 12345;
    options.wallClock = &wallClock;
    options.prefsFile = folder / "prefs.db";
    options.dataFolder = folder / "data";
    options.resourcesFolder = folder / "resources";
    options.webTransport = std::make_unique<engine::FakeWebTransport>();
    engine = std::make_unique<engine::Engine>(std::move(options));
    scene = &engine->world().createScene("Test", -1, {});
    engine->world().setActiveScene(scene);

    scene->createObject("Pools").addComponent<Game::GlobalComponent::PoolManager>();

    engine::GameObject& logObject = scene->createObject("Log", true);
    // Inactive while the manager is added and wired, so that it wakes with its references set when
    // the object is activated below.
    logObject.setActive(false);
    engine::GameObject& sample = logObject.createChild("LineSample", true);
    sample.addComponent<engine::Text>();
    sample.setActive(false);
    engine::GameObject& panel = logObject.createChild("Panel", true);
    engine::GameObject& start = panel.createChild("Start", true);
    static_cast<engine::RectTransform&>(start.transform()).setAnchoredPosition({0.0f, 100.0f});
    logManager = &logObject.addComponent<Game::InGameLogManager>();
    logManager->TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
    logManager->InGameLogPanel = engine::Ref<engine::GameObject>(&panel);
    logManager->StartTextPosition =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&start.transform()));
    logManager->StartedShowTime = 0.1f;
    logManager->MessageLifeTime = 5.0f;
    logObject.setActive(true);

    engine::GameObject& timerObject = scene->createObject("Timer", true);
    engine::GameObject& timerLabel = timerObject.createChild("Text", true);
    timerText = &timerLabel.addComponent<engine::Text>();
    timer = &timerObject.addComponent<Game::QwestTimerManager>();
    timer->TimerText = engine::Ref<engine::Text>(timerText);

    hubObject = &scene->createObject("Hub");
    hubObject->setActive(false);
    hub = &hubObject->addComponent<GameEventManager>();
    hub->QwestStartPrefab = engine::Ref<Game::GlobalComponent::Qwest::QwestStart>(
        engine->world().templateObject("QuestTestStartPoint")->get<Game::GlobalComponent::Qwest::QwestStart>());
    hub->QwestPointPrefab = engine::Ref<Game::GlobalComponent::Qwest::QwestPoint>(
        engine->world().templateObject("QuestTestPoint")->get<Game::GlobalComponent::Qwest::QwestPoint>());
}

void QuestWorld::ShipQuests(const std::vector<QwestPtr>& quests) {
    ShipText(Game::GlobalComponent::Qwest::QwestDefinitions::Write(quests));
}

void QuestWorld::ShipText(const std::string& text) {
    // Replaces the earlier text, byte for byte as given; the stream closes on return, so the file
    // is complete before the hub wakes.
    std::ofstream out(folder / "resources" / "Quests" / "QwestDefinitions.json", std::ios::binary | std::ios::trunc);
    out << text;
}

GameEventManager& QuestWorld::WakeHub() {
    hubObject->setActive(true);
    return *hub;
}

QwestPtr QuestWorld::Quest(const std::string& name) const {
    for (const QwestPtr& q : hub->allQwests)
        if (q->Name == name) return q;
    // Marks the test as failed but lets it go on, so the caller gets null.
    ADD_FAILURE() << "no quest " << name;
    return nullptr;
}

std::vector<std::string> QuestWorld::Names(const std::vector<QwestPtr>& quests) const {
    std::vector<std::string> names;
    for (const QwestPtr& q : quests) names.push_back(q ? q->Name : "<null>");
    return names;
}

std::vector<std::string> QuestWorld::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : logManager->ShownLines()) lines.push_back(line ? line->text : "<gone>");
    for (const auto& line : logManager->QueuedLines()) lines.push_back(line ? line->text : "<gone>");
    return lines;
}

// Profile keys carry this prefix in the preferences: Stored("QwestStatus") reads v1_3_QwestStatus.
std::string QuestWorld::Stored(const std::string& key) const { return engine->prefs().getString("v1_3_" + key); }

}  // namespace questtest
