/*
 * Plays authored controllers in a real engine, frame by frame, and records the animation events
 * that reach a probe component. The fixture's constructor sets up the engine on the resources
 * folder with an active scene; a test then loads a controller, puts it on an object, steps frames
 * and reads the animator's state or the probe's list. The probe's event methods all end in one
 * recorder, which also samples the base layer's blend at the moment of the call.
 */
#include "content/tests/AnimationContentFixture.hpp"

#include <stdexcept>
#include <utility>

#include "engine/animation/AnimatorStateInfo.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"

// Events arrive by these strings, so a new event method needs an entry here as well as its
// declaration. The name must also equal the text the method passes to hear(), which looks it up in
// the clips.
ENGINE_REGISTER_TYPE(animcontent::EventProbe, "AnimContentTest.EventProbe", engine::Behaviour) {
    t.method("ClimbStart", &animcontent::EventProbe::ClimbStart)
        .method("ClimbEnd", &animcontent::EventProbe::ClimbEnd)
        .method("Smash", &animcontent::EventProbe::Smash)
        .method("ExitAnimStart", &animcontent::EventProbe::ExitAnimStart)
        .method("StartTweak", &animcontent::EventProbe::StartTweak)
        .method("StartAction", &animcontent::EventProbe::StartAction)
        .method("Action", &animcontent::EventProbe::Action)
        .method("EndAction", &animcontent::EventProbe::EndAction);
}

namespace animcontent {

std::filesystem::path resourcesFolder() {
    // This file sits in content/tests/ of the repository.
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    const std::filesystem::path beside = here.parent_path().parent_path() / "resources";
    // __FILE__ may be relative or point to a source tree that is absent at run time; looking for
    // the Animation subfolder detects that, and the working directory is used instead, unchecked.
    if (std::filesystem::is_directory(beside / "Animation")) return beside;
    return std::filesystem::current_path() / "resources";
}

std::vector<std::string> EventProbe::methods() const {
    std::vector<std::string> out;
    for (const Heard& h : heard) out.push_back(h.method);
    return out;
}

int EventProbe::count(std::string_view method) const {
    int n = 0;
    for (const Heard& h : heard) n += h.method == method ? 1 : 0;
    return n;
}

void EventProbe::hear(std::string method) {
    Heard h;
    h.at = engine::Engine::current().time().now();
    // Without an animator on the object the call is still recorded, with weight 0 and no
    // transition.
    if (const engine::Animator* a = gameObject().get<engine::Animator>()) {
        h.inTransition = a->isInTransition(0);
        std::vector<engine::AnimatorClipInfo> clips = a->currentClips(0);
        std::vector<engine::AnimatorClipInfo> next;
        a->nextClips(0, next);
        // During a blend the event can come from either state, so the clips of both are searched.
        clips.insert(clips.end(), next.begin(), next.end());
        for (const engine::AnimatorClipInfo& c : clips) {
            if (!c.clip) continue;
            for (const engine::AnimationEvent& e : c.clip->events)
                if (e.method == method) {
                    h.clipWeight += c.weight;
                    // Counts a clip once even if it carries the event several times. With clips at
                    // 0.7 and 0.3, the weight is 1.0 when both carry the event and 0.3 when only
                    // the second does.
                    break;
                }
        }
    }
    // Moved only now, because the loop above still compares against `method`.
    h.method = std::move(method);
    heard.push_back(std::move(h));
}

namespace {

engine::EngineOptions contentOptions(const engine::FixedWallClock& wallClock) {
    engine::EngineOptions options = engine::testkit::testOptions(wallClock, {});
    options.resourcesFolder = resourcesFolder();
    return options;
}

}  // namespace

// Members are initialised in declaration order, log, wallClock, engine, so the clock exists when
// the options are made and the capture already listens while the engine starts.
AnimationContentTest::AnimationContentTest() : engine(contentOptions(wallClock)) {
    scene = &engine.world().createScene("Test", -1, {});
    engine.world().setActiveScene(scene);
}

engine::AnimatorController& AnimationContentTest::controller(std::string_view path) {
    engine::AnimatorController* c = engine::AnimatorController::load(engine.resources(), path);
    if (!c) {
        const std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
        // An exception ends the test here, since there is no controller to return a reference to;
        // the newest captured error gives the reason.
        throw std::runtime_error("the controller '" + std::string(path) +
                                 "' does not load: " + (errors.empty() ? std::string("no error") : errors.back()));
    }
    return *c;
}

engine::Animator& AnimationContentTest::animated(engine::RuntimeAnimatorController& c, std::string name, bool probe) {
    engine::GameObject& o = scene->createObject(std::move(name));
    if (probe) o.addComponent<EventProbe>();
    engine::Animator& a = o.addComponent<engine::Animator>();
    a.setController(&c);
    return a;
}

EventProbe& AnimationContentTest::probeOf(engine::Animator& a) {
    EventProbe* p = a.gameObject().get<EventProbe>();
    if (!p) throw std::runtime_error("the animated object has no event probe");
    return *p;
}

int AnimationContentTest::framesUntil(engine::Animator& a, std::string_view state, int limit, int layer) {
    for (int f = 1; f <= limit; ++f) {
        // Steps before it looks, so a state that is already playing yields at least 1 and 0 is
        // left to mean "not reached".
        frame();
        if (plays(a, state, layer)) return f;
    }
    return 0;
}

int AnimationContentTest::framesWhile(engine::Animator& a, std::string_view state, int limit, int layer) {
    int f = 0;
    // Looks before it steps: the result is 0 if the state is not playing at the start. A result
    // equal to `limit` does not tell whether the state has ended.
    while (f < limit && plays(a, state, layer)) {
        frame();
        ++f;
    }
    return f;
}

float AnimationContentTest::clipWeight(const engine::Animator& a, std::string_view clip, int layer) {
    float w = 0.0f;
    std::vector<engine::AnimatorClipInfo> infos;
    a.currentClips(layer, infos);
    // Adds up every match, so a clip used by both states of a blend, at 0.25 and 0.75, counts as
    // 1; a clip in neither gives 0.
    for (const engine::AnimatorClipInfo& i : infos)
        if (i.clip && i.clip->name == clip) w += i.weight;
    a.nextClips(layer, infos);
    for (const engine::AnimatorClipInfo& i : infos)
        if (i.clip && i.clip->name == clip) w += i.weight;
    return w;
}

}  // namespace animcontent
