#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/event/EventChannel.hpp"

using namespace engine;

namespace {

std::vector<std::string> calls;  // what the listeners saw, in call order

// A small owner object whose methods record that they were called.
class Probe : public Object {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    std::string_view name() const override { return label_; }

    void first(int v) { calls.push_back(label_ + ".first" + std::to_string(v)); }
    void second(int v) { calls.push_back(label_ + ".second" + std::to_string(v)); }
    void peek(int) const { calls.push_back(label_ + ".peek"); }
    void ping() { calls.push_back(label_); }

private:
    std::string label_;
};

class DerivedProbe : public Probe {
public:
    using Probe::Probe;
};

void freeF(int) { calls.push_back("f"); }
void freeG(int) { calls.push_back("g"); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { calls.clear(); }

    std::vector<std::string> raiseAndTake(Event<int>& e, int v = 1) {
        calls.clear();
        e.raise(v);
        return std::exchange(calls, {});
    }
};

// Listeners named by index in the removal table.
enum Who { AFirst, ASecond, BFirst, F, G };

struct Step {
    bool add;
    Who who;
    bool removed = true;  // expected result of a remove
};

struct RemoveCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;  // calls of one raise afterwards, in order
};

TEST_F(EventTest, RemoveTakesOutTheLastEqualListener) {
    const std::vector<RemoveCase> cases = {
        {"A B A minus A leaves A B",
         {{true, AFirst}, {true, BFirst}, {true, AFirst}, {false, AFirst}},
         {"a.first1", "b.first1"}},
        {"A B A minus B leaves A A",
         {{true, AFirst}, {true, BFirst}, {true, AFirst}, {false, BFirst}},
         {"a.first1", "a.first1"}},
        {"absent listener is a no-op",
         {{true, AFirst}, {true, BFirst}, {false, ASecond, false}},
         {"a.first1", "b.first1"}},
        {"same method of another owner is not equal", {{true, AFirst}, {false, BFirst, false}}, {"a.first1"}},
        {"another method of the same owner is not equal",
         {{true, ASecond}, {true, AFirst}, {false, ASecond}},
         {"a.first1"}},
        {"duplicates go one per remove",
         {{true, AFirst}, {true, AFirst}, {false, AFirst}, {false, AFirst}, {false, AFirst, false}},
         {}},
        {"free functions compare by pointer", {{true, F}, {true, G}, {true, F}, {false, F}}, {"f", "g"}},
        {"removing from an empty event", {{false, F, false}}, {}},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Probe a("a"), b("b");
        Event<int> e;
        // add (the result is ignored) or remove (returns whether one was removed)
        auto apply = [&](Who who, bool add) -> bool {
            switch (who) {
                case AFirst: return add ? bool(e.add(a, &Probe::first)) : e.remove(a, &Probe::first);
                case ASecond: return add ? bool(e.add(a, &Probe::second)) : e.remove(a, &Probe::second);
                case BFirst: return add ? bool(e.add(b, &Probe::first)) : e.remove(b, &Probe::first);
                case F: return add ? bool(e.add(&freeF)) : e.remove(&freeF);
                case G: return add ? bool(e.add(&freeG)) : e.remove(&freeG);
            }
            return false;
        };
        for (const Step& s : c.steps) {
            const bool result = apply(s.who, s.add);
            if (!s.add) {
                EXPECT_EQ(result, s.removed);
            }
        }
        EXPECT_EQ(raiseAndTake(e), c.expected);
        EXPECT_EQ(e.count(), c.expected.size());
    }
}

TEST_F(EventTest, OwnerFormsAndBaseOrConstMethodsAreTheSameListener) {
    DerivedProbe d("d");
    Event<int> e;
    e.add(&d, &Probe::first);                   // pointer owner, method of the base class
    e.add(Ref<DerivedProbe>(d), &Probe::peek);  // handle owner, const method
    EXPECT_EQ(raiseAndTake(e, 7), (std::vector<std::string>{"d.first7", "d.peek"}));
    EXPECT_TRUE(e.contains(d, &Probe::first));
    EXPECT_TRUE(e.remove(static_cast<Probe&>(d), &Probe::first));  // removed through a base reference
    EXPECT_TRUE(e.remove(Ref<Probe>(d), &Probe::peek));
    EXPECT_TRUE(e.empty());
}

TEST_F(EventTest, CallablesAreRemovedByTheirToken) {
    Event<int> e, other;
    const ListenerId x = e.add([](int v) { calls.push_back("x" + std::to_string(v)); });
    const ListenerId y = e.add(std::function<void(int)>([](int) { calls.push_back("y"); }));
    const ListenerId z = other.add([](int) { calls.push_back("z"); });
    ASSERT_TRUE(x && y && z);
    EXPECT_NE(x, y);
    EXPECT_FALSE(e.remove(z));  // a token of another event removes nothing here
    EXPECT_TRUE(e.remove(x));
    EXPECT_FALSE(e.remove(x));
    EXPECT_EQ(raiseAndTake(e), std::vector<std::string>{"y"});
    EXPECT_FALSE(e.remove(ListenerId{}));
}

TEST_F(EventTest, AssignReplacesEveryListener) {
    Probe a("a"), b("b");
    Event<int> e;
    e.add(a, &Probe::first);
    e.add(&freeF);
    e.add([](int) { calls.push_back("lambda"); });
    e.assign(b, &Probe::second);
    EXPECT_EQ(raiseAndTake(e, 2), std::vector<std::string>{"b.second2"});

    const ListenerId id = e.assign([](int) { calls.push_back("only"); });
    EXPECT_EQ(raiseAndTake(e), std::vector<std::string>{"only"});
    EXPECT_TRUE(e.remove(id));
    EXPECT_TRUE(e.empty());
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> e;
    ListenerId self{};
    ListenerId late{};
    const std::function<void()> newcomer = [] { calls.push_back("newcomer"); };
    self = e.add([&] {
        calls.push_back("self");
        e.remove(self);
        e.add(newcomer);
        e.remove(late);  // a later listener removed now still runs in this raise
    });
    late = e.add([] { calls.push_back("late"); });

    e.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
    calls.clear();
    e.raise();
    EXPECT_EQ(calls, std::vector<std::string>{"newcomer"});
}

TEST_F(EventTest, NestedRaisesOfTheSameEventRunInOrder) {
    Event<int> e;
    e.add([&](int depth) {
        calls.push_back("x" + std::to_string(depth));
        if (depth == 0) e.raise(1);
    });
    e.add([&](int depth) {
        calls.push_back("y" + std::to_string(depth));
        if (depth == 1) e.add([](int) { calls.push_back("added inside"); });
    });
    e.raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"x0", "x1", "y1", "y0"}));
    calls.clear();
    e.raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"x5", "y5", "added inside"}));
}

TEST_F(EventTest, ListenersOfDestroyedOwnersAreSkippedAndPruned) {
    auto doomed = std::make_unique<Probe>("doomed");
    Probe keeper("keeper");
    Event<int> e;
    e.add(*doomed, &Probe::first);
    e.add(Ref<Probe>(*doomed), [](int) { calls.push_back("owned lambda"); });
    e.add(keeper, &Probe::first);
    EXPECT_EQ(e.count(), 3u);

    LogCapture log;
    doomed.reset();
    EXPECT_EQ(e.count(), 1u);
    EXPECT_EQ(raiseAndTake(e), std::vector<std::string>{"keeper.first1"});
    EXPECT_TRUE(log.entries().empty());

    // Pruned: a new object that reuses the slot is not mistaken for the old owner.
    Probe successor("successor");
    EXPECT_FALSE(e.remove(successor, &Probe::first));
    EXPECT_EQ(raiseAndTake(e), std::vector<std::string>{"keeper.first1"});
}

TEST_F(EventTest, AnOwnerDestroyedByAnEarlierListenerIsNotCalled) {
    auto victim = std::make_unique<Probe>("victim");
    Event<int> e;
    e.add([&](int) { victim.reset(); });
    e.add(*victim, &Probe::first);
    e.raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(e.count(), 1u);  // only the owner-less listener is left
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndLaterListenersStillRun) {
    Probe owner("thrower");
    Event<int> e;
    e.add(owner, [](int) { throw Error("listener failed"); });
    e.add([](int) { throw 42; });
    e.add(&freeF);
    LogCapture log;
    e.raise(1);
    EXPECT_EQ(calls, std::vector<std::string>{"f"});
    ASSERT_EQ(log.count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log.has(LogLevel::Exception, "listener failed"));
    EXPECT_EQ(log.entries()[0].context, "thrower");
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "not a std::exception"));
}

TEST_F(EventTest, UnusableListenersAreRefusedWithAnError) {
    Event<int> e;
    Probe* nobody = nullptr;
    void (*nullFn)(int) = nullptr;
    LogCapture log;
    EXPECT_FALSE(e.add(nullFn));
    EXPECT_FALSE(e.add(std::function<void(int)>()));
    EXPECT_FALSE(e.add(nobody, &Probe::first));
    EXPECT_FALSE(e.add(Ref<Probe>(), [](int) {}));
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
    EXPECT_TRUE(e.empty());
    e.raise(1);  // nothing to call, nothing to crash
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ACopyStartsWithoutTheOriginalsListeners) {
    struct Holder {
        Event<int> changed;
    };
    Holder original;
    original.changed.add(&freeF);
    Holder clone = original;
    EXPECT_TRUE(clone.changed.empty());
    clone.changed.raise(1);
    EXPECT_TRUE(calls.empty());
    original.changed(1);  // operator() raises too
    EXPECT_EQ(calls, std::vector<std::string>{"f"});
}

TEST_F(EventTest, EventWithReferenceArgumentsPassesTheCallersObject) {
    Event<std::string&, const int&> e;
    e.add([](std::string& s, const int& n) { s += std::to_string(n); });
    e.add([](std::string& s, const int&) { s += "!"; });
    std::string text = "v";
    e.raise(text, 3);
    EXPECT_EQ(text, "v3!");
}

TEST_F(EventTest, ChannelCallsTheNewestListenerFirst) {
    EventChannel<> channel("Door opened");
    Probe a("A"), b("B"), c("C");
    channel.add(a, &Probe::ping);
    channel.add(b, &Probe::ping);
    channel.add(c, &Probe::ping);
    EXPECT_EQ(channel.name(), "Door opened");
    channel.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));

    EventChannel<> quiet;
    calls.clear();
    quiet.raise();
    EXPECT_TRUE(calls.empty());  // an empty channel calls nobody
}

// A channel of three listeners A, B, C (C answers first); one of them, after
// recording its answer, changes the channel once.
class ChannelOfThree {
public:
    ChannelOfThree() {
        for (char who : {'A', 'B', 'C'}) add(who);
    }
    // Registers a listener that records `who` (and makes the change when it is the changer).
    void add(char who) {
        ids[who] = channel.add([this, who] {
            calls.push_back(std::string(1, who));
            if (who == changer && !changed) {
                changed = true;
                change(*this);
            }
        });
    }
    bool remove(char who) { return channel.remove(ids[who]); }

    EventChannel<> channel;
    std::map<char, ListenerId> ids;
    char changer = 0;
    bool changed = false;
    std::function<void(ChannelOfThree&)> change;
};

struct ChannelChangeCase {
    const char* name;
    char changer;
    std::function<void(ChannelOfThree&)> change;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

TEST_F(EventTest, AChannelFollowsTheListChangesMadeDuringItsRaise) {
    const std::vector<ChannelChangeCase> cases = {
        {"a listener unregistering itself is not called again",
         'B',
         [](ChannelOfThree& t) { t.remove('B'); },
         {"C", "B", "A"},
         {"C", "A"}},
        {"an older listener unregistered by an earlier answer is not called",
         'C',
         [](ChannelOfThree& t) { t.remove('A'); },
         {"C", "B"},
         {"C", "B"}},
        {"unregistering the next one neither skips nor repeats the rest",
         'C',
         [](ChannelOfThree& t) { t.remove('B'); },
         {"C", "A"},
         {"C", "A"}},
        {"unregistering one that has answered repeats nobody",
         'A',
         [](ChannelOfThree& t) { t.remove('C'); },
         {"C", "B", "A"},
         {"B", "A"}},
        {"a listener registered during the raise answers from the next one",
         'B',
         [](ChannelOfThree& t) { t.add('N'); },
         {"C", "B", "A"},
         {"N", "C", "B", "A"}},
        {"one unregistered and registered again waits for the next raise",
         'C',
         [](ChannelOfThree& t) {
             t.remove('A');
             t.add('A');
         },
         {"C", "B"},
         {"A", "C", "B"}},
    };
    for (const ChannelChangeCase& k : cases) {
        SCOPED_TRACE(k.name);
        ChannelOfThree three;
        three.changer = k.changer;
        three.change = k.change;
        calls.clear();
        three.channel.raise();
        EXPECT_EQ(calls, k.firstRaise);
        calls.clear();
        three.channel.raise();
        EXPECT_EQ(calls, k.secondRaise);
    }
}

TEST_F(EventTest, ANestedChannelRaiseCallsEachListenerOncePerRaise) {
    EventChannel<int> channel;
    channel.add([&](int depth) { calls.push_back("old" + std::to_string(depth)); });
    channel.add([&](int depth) {
        calls.push_back("new" + std::to_string(depth));
        if (depth == 0) channel.raise(1);
    });
    channel.raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"new0", "new1", "old1", "old0"}));
}

}  // namespace
