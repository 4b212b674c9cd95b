/*
 * Runs one set of routing cases against two message buses, one keyed by text and one by integer,
 * and then checks message ids and the listener list. Each case is a script that registers, removes
 * and notifies handlers of Listener components; these write their tag and arguments to a shared
 * vector, which is compared with the expected calls. The numbers of logged errors and warnings are
 * compared as well. Bus tables are static, so they are emptied around each typed test and before
 * each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/lattix/frame_message.h"
#include "frame/lattix/listener_list.h"
#include "frame/lattix/message_bus.h"
#include "support/engine_fixture.h"

using namespace platform;
using frame::BusArgumentError;
using frame::EventHandle;
using frame::IdMessageBus;
using frame::NamedMessageBus;

namespace {

// std::to_string writes six decimals, which are trimmed here: 2.5 goes from "2.500000" to "2.5",
// and 3 from "3.000000" over "3." to "3". The point stops the search, so the zeros of 10 or 0
// stay.
std::string Num(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Its handlers write through out without a check, so out has to be set before one of them runs;
// Make does that.
class Listener : public Component {
 public:
  std::string tag;
  std::vector<std::string>* out = nullptr;
  std::function<void()> extra;  // what the Act handler does besides recording

  void Zero() { out->push_back(tag); }
  void OneFloat(float v) { out->push_back(tag + ":" + Num(v)); }
  void OneInt(int v) { out->push_back(tag + ":" + std::to_string(v)); }
  void Text(const std::string& s) { out->push_back(tag + ":" + s); }
  void FloatInt(float f, int i) { out->push_back(tag + ":" + Num(f) + "," + std::to_string(i)); }
  void PosFlag(Vector3 p, bool b) {
    out->push_back(tag + ":" + Num(p.x) + "," + Num(p.y) + "," + Num(p.z) + (b ? ":yes" : ":no"));
  }
  void Four(int i, float f, const std::string& s, bool b) {
    out->push_back(tag + ":" + std::to_string(i) + "," + Num(f) + "," + s + (b ? ",yes" : ",no"));
  }
  // Records before it throws, so the call list shows that the handler was reached.
  void Throw() {
    out->push_back(tag + "!");
    throw std::runtime_error("handler failed");
  }
  // Lets a test change the bus while Notify is still walking its handlers. The tag is written
  // first, so the order of calls does not depend on what extra does.
  void Act() {
    out->push_back(tag);
    auto run = std::move(extra);  // once
    if (run) run();
  }
};

// This struct and the next give both buses one shape for the typed tests, as their key types and
// the names of their clearing calls differ.
struct NamedKey {
  using Bus = NamedMessageBus;
  static std::string Key() { return "BubbleHit"; }
  static void ClearBus() { NamedMessageBus::ClearAll(); }
};
struct IdKey {
  using Bus = IdMessageBus;
  static std::int32_t Key() { return 4711; }
  static void ClearBus() { IdMessageBus::Clear(); }
};

// Clears the bus before and after, so handlers whose targets die with the test are not left in the
// static table.
template <class K>
class BusTest : public testsupport::EngineTest {
 protected:
  BusTest() { K::ClearBus(); }
  ~BusTest() override { K::ClearBus(); }

  Listener* Make(const std::string& tag) {
    auto* l = GameObject::Create(tag)->template AddComponent<Listener>();
    l->tag = tag;
    l->out = &calls;
    return l;
  }
  std::vector<std::string> calls;
};

using Keys = ::testing::Types<NamedKey, IdKey>;
TYPED_TEST_SUITE(BusTest, Keys);

TYPED_TEST(BusTest, RoutingTable) {
  using B = typename TypeParam::Bus;
  const auto k = TypeParam::Key();
  // The two counts default to 0, so a case that names none also demands that nothing is logged as
  // an error or a warning.
  struct Case {
    const char* name;
    std::function<void(Listener& a, Listener& b, Listener& c)> script;
    std::vector<std::string> calls;
    std::size_t errors = 0;
    std::size_t warnings = 0;
  };
  const std::vector<Case> cases = {
      {"a key never registered does nothing",
       [&](Listener&, Listener&, Listener&) {
         B::Notify(k);
         B::Notify(k, 1.5f);
       },
       {}},
      {"registration order, a duplicate runs twice",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::Zero);
         B::Register(k, &b, &Listener::Zero);
         B::Register(k, &a, &Listener::Zero);
         B::Notify(k);
       },
       {"a", "b", "a"}},
      {"unregister removes the last equal registration",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::Zero);
         B::Register(k, &b, &Listener::Zero);
         B::Register(k, &a, &Listener::Zero);
         // The chain is a, b, a. Taking out the last a leaves a, b; taking out the first would
         // leave b, a.
         B::Unregister(k, &a, &Listener::Zero);
         B::Unregister(k, &b, &Listener::OneFloat);  // not in the chain
         B::Notify(k);
       },
       {"a", "b"}},
      {"an emptied chain stays silent and then takes any parameter list",
       [&](Listener& a, Listener&, Listener&) {
         B::Register(k, &a, &Listener::Zero);
         B::Unregister(k, &a, &Listener::Zero);
         B::Notify(k);
         // The parameter list is set by the handlers in the chain, so once the last one is gone a
         // float handler may follow one without parameters.
         B::Register(k, &a, &Listener::OneFloat);
         B::Notify(k, 2.5f);
       },
       {"a:2.5"}},
      {"a handler of another parameter list is refused, the old ones still run",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::Zero);
         B::Register(k, &b, &Listener::OneFloat);
         // Only the refusal is logged; the refused handler is not in the chain, so a call without
         // arguments still fits.
         B::Notify(k);
       },
       {"a"},
       1},
      {"numbers widen: int and float reach float and double parameters",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::OneFloat);
         B::Notify(k, 3);
         B::Notify(k, static_cast<short>(-2));
         B::Unregister(k, &a, &Listener::OneFloat);
         B::Register(k, &b, &Listener::FloatInt);
         // Each argument is converted on its own: the int 7 becomes a float and the short 4 an
         // int.
         B::Notify(k, 7, static_cast<short>(4));
       },
       {"a:3", "a:-2", "b:7,4"}},
      {"argument shapes: text, position and flag",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::Text);
         B::Notify(k, "gold");
         B::Notify(k, std::string("gems"));
         B::Notify(k, std::string_view("keys"));
         B::Unregister(k, &a, &Listener::Text);
         B::Register(k, &b, &Listener::PosFlag);
         B::Notify(k, Vector3(1, 2, 3), true);
       },
       {"a:gold", "a:gems", "a:keys", "b:1,2,3:yes"}},
      {"four arguments",
       [&](Listener& a, Listener&, Listener&) {
         B::Register(k, &a, &Listener::Four);
         B::Notify(k, 1, 2, "three", false);
       },
       {"a:1,2,three,no"}},
      {"narrowing or a wrong count is an error that leaves Notify",
       [&](Listener& a, Listener& b, Listener&) {
         B::Register(k, &a, &Listener::OneInt);
         B::Register(k, &b, &Listener::OneInt);
         // The arguments are checked before the first handler runs: after three failed calls the
         // list holds nothing from a or b, and the chain still takes the 9.
         EXPECT_THROW(B::Notify(k, 2.5f), BusArgumentError);
         EXPECT_THROW(B::Notify(k), BusArgumentError);
         EXPECT_THROW(B::Notify(k, "9"), BusArgumentError);
         B::Notify(k, 9);
       },
       {"a:9", "b:9"}},
      {"a throwing handler leaves Notify and the later ones do not run",
       [&](Listener& a, Listener& b, Listener& c) {
         B::Register(k, &a, &Listener::Zero);
         B::Register(k, &b, &Listener::Throw);
         B::Register(k, &c, &Listener::Zero);
         EXPECT_THROW(B::Notify(k), std::runtime_error);
       },
       {"a", "b!"}},
      {"a destroyed target is dropped once with one warning; its neighbours run",
       [&](Listener& a, Listener& b, Listener& c) {
         B::Register(k, &a, &Listener::Zero);
         B::Register(k, &b, &Listener::Zero);
         B::Register(k, &c, &Listener::Zero);
         DestroyImmediate(&b.gameObject());
         // The first call meets the dead target, warns and drops it; the second finds it gone, so
         // the warning count stays 1.
         B::Notify(k);
         B::Notify(k);
       },
       {"a", "c", "a", "c"},
       0,
       1},
      {"a handler registered during Notify first runs in the next one",
       [&](Listener& a, Listener& b, Listener&) {
         // The registration happens in the middle of a walk. The first Notify gives only a, the
         // second gives a and b; extra runs once, so b is added once.
         a.extra = [&] { B::Register(k, &b, &Listener::Act); };
         B::Register(k, &a, &Listener::Act);
         B::Notify(k);
         B::Notify(k);
       },
       {"a", "a", "b"}},
      {"a handler removed during Notify still runs in that one",
       [&](Listener& a, Listener& b, Listener&) {
         // A walk goes on with the handlers it started with, so b still runs after a has removed
         // it and is gone only in the next call.
         a.extra = [&] { B::Unregister(k, &b, &Listener::Act); };
         B::Register(k, &a, &Listener::Act);
         B::Register(k, &b, &Listener::Act);
         B::Notify(k);
         B::Notify(k);
       },
       {"a", "b", "a"}},
      {"dropping a dead handler keeps a registration made in the same walk",
       [&](Listener& a, Listener& b, Listener& c) {
         // During this walk a adds b, and the dead c is dropped. Writing the chain back as it was
         // before the walk, less c, would lose b.
         a.extra = [&] { B::Register(k, &b, &Listener::Act); };
         B::Register(k, &a, &Listener::Act);
         B::Register(k, &c, &Listener::Act);
         DestroyImmediate(&c.gameObject());
         B::Notify(k);
         B::Notify(k);
       },
       {"a", "a", "b"},
       0,
       1},
      {"closures are known by owner and key",
       [&](Listener& a, Listener& b, Listener&) {
         std::vector<std::string>* out = a.out;
         B::Register(k,
                     EventHandle::Closure(a, "x", [out](int v) { out->push_back("x" + std::to_string(v)); }));
         B::Register(k,
                     EventHandle::Closure(a, "y", [out](int v) { out->push_back("y" + std::to_string(v)); }));
         B::Register(
             k, EventHandle::Closure(b, "x", [out](int v) { out->push_back("bx" + std::to_string(v)); }));
         // The lambda given here is another one and does nothing; owner and key decide the match.
         // So the x of a goes, while its y and the x of b stay.
         B::Unregister(k, EventHandle::Closure(a, "x", [](int) {}));
         B::Notify(k, 1);
       },
       {"y1", "bx1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Handlers of the case before are still registered under the same key, and their objects still
    // exist, so they would answer too.
    TypeParam::ClearBus();
    this->calls.clear();
    this->logs.Clear();
    Listener* a = this->Make("a");
    Listener* b = this->Make("b");
    Listener* cc = this->Make("c");
    c.script(*a, *b, *cc);
    EXPECT_EQ(this->calls, c.calls);
    EXPECT_EQ(this->logs.Count(LogType::Error), c.errors);
    EXPECT_EQ(this->logs.Count(LogType::Warning), c.warnings);
  }
}

TYPED_TEST(BusTest, LogLinesNameTheKeyAndClearEmptiesTheTable) {
  using B = typename TypeParam::Bus;
  const auto k = TypeParam::Key();
  Listener* a = this->Make("a");
  Listener* b = this->Make("b");
  B::Register(k, a, &Listener::Zero);
  B::Register(k, a, &Listener::OneFloat);
  B::Register(k, b, &Listener::Zero);
  // Destroy takes effect with the frame, so Step has to come before the Notify that is to meet a
  // dead target.
  Destroy(&b->gameObject());
  this->Step();
  B::Notify(k);
  // An integer key shows up in the log as its decimal digits, a text key as it is.
  const std::string keyText = [&] {
    if constexpr (std::is_same_v<TypeParam, IdKey>) {
      return std::to_string(k);
    } else {
      return std::string(k);
    }
  }();
  EXPECT_EQ(this->logs.Count(LogType::Error, keyText), 1u);
  EXPECT_EQ(this->logs.Count(LogType::Warning, keyText), 1u);
  // Of three registrations one was refused and one was dropped with its target, which leaves the
  // first.
  EXPECT_EQ(B::HandlerCount(k), 1u);

  TypeParam::ClearBus();
  EXPECT_EQ(B::HandlerCount(k), 0u);
  this->calls.clear();
  B::Notify(k);
  EXPECT_TRUE(this->calls.empty());
}

using BusMessageTest = testsupport::EngineTest;

TEST_F(BusMessageTest, ClassIdsAreDistinctAndStableWithinARun) {
  const std::int32_t diamond = frame::DiamondIncreasedMessage::Id();
  const std::int32_t init = frame::SDKInitDiamond::Id();
  EXPECT_NE(diamond, init);
  EXPECT_EQ(frame::DiamondIncreasedMessage::Id(), diamond);
  // This fixture does not clear the bus itself, so handlers from elsewhere have to go before the
  // log is expected to stay empty.
  IdMessageBus::Clear();
  IdMessageBus::Notify(init, 12.5f);  // nothing registers for it
  EXPECT_TRUE(logs.Records().empty());
}

// Here removal takes the first equal entry, unlike Unregister of the buses, which takes the last:
// 4, 5, 4 less 4 is 5, 4. Removing a value that is not in the list changes nothing.
TEST(BusListenerListTest, AddToAbsentListAndRemoveFirstEqual) {
  std::optional<frame::ListenerList<int>> absent;
  frame::ListenerList<int> list = absent + 4;
  EXPECT_EQ(list.List(), std::vector<int>{4});
  list = list + 5 + 4;
  list = list - 4;
  EXPECT_EQ(list.List(), (std::vector<int>{5, 4}));
  list = list - 9;
  EXPECT_EQ(list.List(), (std::vector<int>{5, 4}));
  // A single value converts to a list of one without an explicit call.
  frame::ListenerList<int> one = 7;
  EXPECT_EQ(one.List(), std::vector<int>{7});
}

}  // namespace
