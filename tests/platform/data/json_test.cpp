/*
 * Checks the JSON layer from the caller's side: texts go through json::Read, json::ReadInto or
 * json::Parse, and the tests compare the resulting fields, the json::Write output or the captured
 * warnings. The records in namespace jt list their fields through the BG_ macros, which is what
 * the reader and writer work from. A mistyped field warns once and is then remembered across
 * reads, so the DataJson fixture clears that memory before each test. A LogCapture must exist
 * before the read whose warnings it counts.
 */
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <random>

#include "platform/core/log.h"

namespace jt {

// The gap before Gold separates an enumerator's number from its position: the text "5" has to give
// Gold, though the list has three entries.
enum class Tier { Bronze, Silver, Gold = 5 };
BG_ENUM(Tier, Bronze, Silver, Gold)
enum class Mode { Off, On };  // no names: numbers only
// The names serve reading only. "High" is accepted as input, but the writer emits the number 2.
enum class Level : std::uint8_t { Low = 1, High = 2 };
BG_ENUM_AS_NUMBER(Level, Low, High)

struct Item {
  int id = 0;
  // A non-empty initial value shows whether a missing key leaves the member alone: {"id":3} must
  // still give the name "none".
  std::string name = "none";
  BG_RECORD(Item, id, name)
};

// Collects the value kinds the reader converts. Initial values such as 7, 0.5 and 9 differ from
// zero, so a field that was kept can be told from one that was cleared.
struct Reward {
  int coins = 7;
  double cash = 0.5;
  float rate = 1.5f;
  bool vip = false;
  std::string title = "t";
  std::int64_t stamp = 0;
  std::uint8_t small = 9;
  Tier tier = Tier::Bronze;
  Mode mode = Mode::Off;
  Level level = Level::Low;
  Item item;
  std::vector<int> counts{1};
  std::vector<Item> items;
  std::map<std::string, int> limits;
  platform::OrderedMap<std::string, int> order;
  std::map<int, std::string> byId;
  std::optional<int> extra;
  // The order of this list is the order of keys in the written text, so moving an entry changes
  // the string expected in WriterKeepsDeclarationOrderAndExactNumbers.
  BG_RECORD(Reward, coins, cash, rate, vip, title, stamp, small, tier, mode, level, item, counts, items,
            limits, order, byId, extra)
};

struct Account {
  std::string userId;
  std::string token;
  // A (member, key) pair replaces the member's name on the wire. "userId" is then an unknown key
  // and is ignored on reading.
  BG_RECORD(Account, (userId, "user_id"), (token, "access_token"))
};

struct GoldAccount : Account {
  int level = 0;
  // Base fields are written before the derived ones, so level follows user_id and access_token.
  BG_RECORD_WITH_BASE(GoldAccount, Account, level)
};

struct Shape {
  virtual ~Shape() = default;
  // Both an ordinary field and the discriminator, so an unknown value such as "blob" is stored
  // here and written back unchanged.
  std::string kind;
  int id = 0;
  BG_RECORD(Shape, kind, id)
};
struct Circle : Shape {
  float r = 0;
  BG_RECORD_WITH_BASE(Circle, Shape, r)
};
struct Box : Shape {
  int w = 0, h = 0;
  BG_RECORD_WITH_BASE(Box, Shape, w, (h, "height"))
};
// Shape can be built by itself, which gives entries whose kind matches neither tag a plain Shape
// to land in.
BG_POLYMORPHIC(Shape, "kind", (Circle, "circle"), (Box, "box"))

// An abstract base without the discriminator among its fields, picked by a number.
struct Task {
  virtual ~Task() = default;
  virtual int Kind() const = 0;
  int reward = 0;
  BG_RECORD(Task, reward)
};
struct DailyTask : Task {
  int Kind() const override { return 1; }
  int day = 0;
  BG_RECORD_WITH_BASE(DailyTask, Task, day)
};
struct LevelTask : Task {
  int Kind() const override { return 2; }
  int target = 0;
  BG_RECORD_WITH_BASE(LevelTask, Task, target)
};
// The tags are texts, yet a numeric "type":1 matches "1" too. Task has no such field, so the
// writer adds the key itself, as the text "1".
BG_POLYMORPHIC(Task, "type", (DailyTask, "1"), (LevelTask, "2"))

struct Board {
  std::vector<std::unique_ptr<Shape>> shapes;
  std::vector<std::shared_ptr<Task>> tasks;
  BG_RECORD(Board, shapes, tasks)
};

struct Numbers {
  float f = 0;
  double d = 0;
  BG_RECORD(Numbers, f, d)
};

// Outside record: a type whose body we do not touch.
struct Point {
  float x = 0, y = 0;
};
// Registered from outside the struct, Point is written like a record that carries BG_RECORD in its
// body.
BG_RECORD_OUTSIDE(Point, x, y)

struct Node {
  // Node contains itself through kids, which lets one text drive the reader to any depth. The
  // random and deep nesting tests depend on that.
  int v = 0;
  std::string s;
  Tier tier = Tier::Bronze;
  std::vector<Node> kids;
  std::vector<std::unique_ptr<Shape>> shapes;
  platform::OrderedMap<int, double> weights;
  std::optional<bool> flag;
  // Takes whatever JSON the text holds without converting it, and stays null when that value is
  // nested too deeply.
  platform::json::Value raw;
  BG_RECORD(Node, v, s, tier, kids, shapes, weights, flag, raw)
};

}  // namespace jt

namespace {
using namespace platform;
using jt::Reward;

class DataJson : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Without this, a field that had warned in an earlier test would stay silent here, and the
    // warning counts would depend on test order.
    json::detail::ResetWarnings();
  }
};

// The check runs on the record after a successful read; a case whose text fails to read stops at
// the ASSERT before it.
struct ReadCase {
  const char* name;
  const char* text;
  std::function<void(const Reward&)> check;
};

TEST_F(DataJson, LenientReadingTable) {
  // Declared before the cases because their lambdas hold it by reference. Comparing written texts
  // covers the whole record without needing an equality operator on Reward.
  const Reward initial;
  const std::vector<ReadCase> cases = {
      {"empty object keeps every initial value", "{}",
       [&](const Reward& r) { EXPECT_EQ(json::Write(r), json::Write(initial)); }},
      {"null keeps initial values",
       R"({"coins":null,"cash":null,"title":null,"tier":null,"item":null,"counts":null,"extra":null})",
       [&](const Reward& r) { EXPECT_EQ(json::Write(r), json::Write(initial)); }},
      {"mistyped values are kept",
       R"({"coins":"abc","cash":{},"rate":[1],"vip":"yes","title":[1],"tier":"Platinum","item":5,
          "counts":{},"limits":[],"small":300,"stamp":"12x","mode":"On","level":"Medium"})",
       [&](const Reward& r) { EXPECT_EQ(json::Write(r), json::Write(initial)); }},
      {"numbers as text",
       R"({"coins":" 42 ","cash":"2.25","rate":"0.1","stamp":"1700000000123","small":"200"})",
       [](const Reward& r) {
         // Spaces around the digits are accepted, while trailing letters are not: "12x" in the
         // case above leaves stamp at its initial value.
         EXPECT_EQ(r.coins, 42);
         EXPECT_EQ(r.cash, 2.25);
         // Compared with 0.1f, not 0.1, because the text has to end up as the nearest float.
         EXPECT_EQ(r.rate, 0.1f);
         EXPECT_EQ(r.stamp, 1700000000123);
         EXPECT_EQ(r.small, 200);
       }},
      {"integral floats for ints, fractions refused", R"({"coins":3.0,"stamp":1e3,"small":2.5})",
       [](const Reward& r) {
         // 3.0 and 1e3 are whole numbers in float notation and fit. 2.5 would lose its fraction,
         // so small keeps its initial 9.
         EXPECT_EQ(r.coins, 3);
         EXPECT_EQ(r.stamp, 1000);
         EXPECT_EQ(r.small, 9);
       }},
      {"out of range ints are kept", R"({"coins":3000000000,"small":-1,"stamp":1e19})",
       [](const Reward& r) {
         // 3000000000 exceeds the int maximum of 2147483647, -1 is below an unsigned byte's range
         // and 1e19 is above the 64-bit limit of about 9.22e18. The fields keep their initial
         // values instead of wrapping.
         EXPECT_EQ(r.coins, 7);
         EXPECT_EQ(r.small, 9);
         EXPECT_EQ(r.stamp, 0);
       }},
      {"text fields take numbers and bools", R"({"title":12})",
       [](const Reward& r) { EXPECT_EQ(r.title, "12"); }},
      {"text field takes a float", R"({"title":1.5})", [](const Reward& r) { EXPECT_EQ(r.title, "1.5"); }},
      {"text field takes a bool", R"({"title":true})", [](const Reward& r) { EXPECT_EQ(r.title, "true"); }},
      {"bools from numbers and texts", R"({"vip":1})", [](const Reward& r) { EXPECT_TRUE(r.vip); }},
      {"bool from text", R"({"vip":"TRUE"})", [](const Reward& r) { EXPECT_TRUE(r.vip); }},
      {"bool 2 refused", R"({"vip":2})", [](const Reward& r) { EXPECT_FALSE(r.vip); }},
      {"enum by name", R"({"tier":"Silver","level":"High"})",
       [](const Reward& r) {
         EXPECT_EQ(r.tier, jt::Tier::Silver);
         EXPECT_EQ(r.level, jt::Level::High);
       }},
      {"enum by name in another case", R"({"tier":"gold"})",
       [](const Reward& r) { EXPECT_EQ(r.tier, jt::Tier::Gold); }},
      {"enum by number and number text", R"({"tier":"5","mode":1})",
       [](const Reward& r) {
         // The text "5" matches no name and is then taken as a number. Mode has no names at all,
         // which is why "On" is refused in the mistyped case but 1 works here.
         EXPECT_EQ(r.tier, jt::Tier::Gold);
         EXPECT_EQ(r.mode, jt::Mode::On);
       }},
      {"nested record keeps its own initial values", R"({"item":{"id":3}})",
       [](const Reward& r) {
         EXPECT_EQ(r.item.id, 3);
         EXPECT_EQ(r.item.name, "none");
       }},
      {"list elements: unusable ones become defaults", R"({"counts":[1,"2",null,"x",4.0]})",
       [](const Reward& r) {
         // An element has no earlier value to keep, so null and "x" become 0 and the later
         // elements hold their positions. The initial {1} is replaced, not extended.
         EXPECT_EQ(r.counts, (std::vector<int>{1, 2, 0, 0, 4}));
       }},
      {"list of records", R"({"items":[{"id":1},{"name":"b"},7]})",
       [](const Reward& r) {
         ASSERT_EQ(r.items.size(), 3u);
         EXPECT_EQ(r.items[0].id, 1);
         EXPECT_EQ(r.items[0].name, "none");
         EXPECT_EQ(r.items[1].name, "b");
         // The bare 7 is no record, yet it still takes a slot, filled with a default Item.
         EXPECT_EQ(r.items[2].id, 0);
       }},
      {"maps, including int keys", R"({"limits":{"a":1,"b":"2"},"byId":{"10":"x","y":"dropped","-3":"z"}})",
       [](const Reward& r) {
         EXPECT_EQ(r.limits, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
         // "y" cannot become an int key, so that entry is dropped and the others stay. The
         // std::map then sorts -3 before 10.
         EXPECT_EQ(r.byId, (std::map<int, std::string>{{-3, "z"}, {10, "x"}}));
       }},
      {"ordered map keeps the text's order", R"({"order":{"z":1,"a":2,"m":3}})",
       [](const Reward& r) {
         std::string keys;
         for (const auto& [k, v] : r.order) keys += k;
         // A sorted map would give "amz", so "zam" shows that insertion order survived.
         EXPECT_EQ(keys, "zam");
         EXPECT_EQ(*r.order.Find("a"), 2);
       }},
      {"unknown keys are ignored", R"({"zzz":{"deep":[1,2]},"coins":2,"Coins":99})",
       [](const Reward& r) { EXPECT_EQ(r.coins, 2); }},
      {"a repeated key takes the last value", R"({"coins":1,"coins":2})",
       [](const Reward& r) { EXPECT_EQ(r.coins, 2); }},
      {"optional gets a value", R"({"extra":5})", [](const Reward& r) { EXPECT_EQ(r.extra, 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case, so values set by one text cannot help the next one pass.
    auto r = json::Read<Reward>(c.text);
    ASSERT_TRUE(r) << r.error;
    c.check(*r);
  }
}

TEST_F(DataJson, MistypedFieldWarnsOncePerField) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // Two bad fields plus two bad list elements, read three times, make 12 occasions to warn.
    // Three messages are expected, one per field.
    auto r = json::Read<Reward>(R"({"coins":"abc","cash":[],"counts":["x","y"]})");
    ASSERT_TRUE(r);
  }
  EXPECT_EQ(log.Count(LogType::Warning, "Reward.coins"), 1u);
  EXPECT_EQ(log.Count(LogType::Warning, "Reward.cash"), 1u);
  EXPECT_EQ(log.Count(LogType::Warning, "Reward.counts"), 1u);
  // The total also rules out a second message for the list, whose elements "x" and "y" are both
  // unusable.
  EXPECT_EQ(log.Count(LogType::Warning), 3u);
}

TEST_F(DataJson, ReadIntoKeepsFieldsTheTextLacks) {
  Reward r;
  r.coins = 100;
  r.title = "kept";
  // Read starts from a new record, whereas ReadInto starts from the caller's: coins stays at 100
  // rather than going back to 7.
  ASSERT_TRUE(json::ReadInto(R"({"cash":9})", r));
  EXPECT_EQ(r.coins, 100);
  EXPECT_EQ(r.title, "kept");
  EXPECT_EQ(r.cash, 9);
}

TEST_F(DataJson, UnparsableTextAndWrongRootAreFailures) {
  LogCapture log;
  // In turn: nothing at all, a value cut off, an unquoted key, an unclosed list, text after the
  // end, and a byte that is not valid UTF-8.
  for (const char* text : {"", "{\"coins\":", "{coins:1}", "[1,2", "{\"a\":1}x", "\xff"}) {
    SCOPED_TRACE(text);
    auto r = json::Read<Reward>(text);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
  }
  // Valid JSON with the wrong root is a failure of the whole read. A wrong kind deeper down merely
  // leaves its field as it was.
  auto arrayForRecord = json::Read<Reward>("[1,2]");
  EXPECT_FALSE(arrayForRecord);
  EXPECT_NE(arrayForRecord.error.find("root"), std::string::npos);
  Reward untouched;
  untouched.coins = 5;
  // A text that breaks off must not change the target, even where its first key names a real
  // field.
  EXPECT_FALSE(json::ReadInto("{\"coins\":", untouched));
  EXPECT_EQ(untouched.coins, 5);

  auto list = json::Read<std::vector<jt::Item>>(R"([{"id":1},{"id":2}])");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
}

TEST_F(DataJson, WireKeysAndBaseFields) {
  auto a = json::Read<jt::GoldAccount>(R"({"user_id":"u1","access_token":"tk","level":3,"userId":"no"})");
  ASSERT_TRUE(a);
  // The later "userId":"no" must not overwrite "u1", since only the wire key counts.
  EXPECT_EQ(a->userId, "u1");
  EXPECT_EQ(a->token, "tk");
  EXPECT_EQ(a->level, 3);
  EXPECT_EQ(json::Write(*a), R"({"user_id":"u1","access_token":"tk","level":3})");
}

TEST_F(DataJson, WriterKeepsDeclarationOrderAndExactNumbers) {
  Reward r;
  r.coins = -3;
  r.cash = 0.1;
  // Both 0.1 and 0.1f are expected as 0.1. Widening the float to double before printing would give
  // 0.10000000149011612 instead.
  r.rate = 0.1f;
  r.vip = true;
  r.title = "a\"b\\c\n\x01é";
  r.stamp = 1700000000123;
  r.tier = jt::Tier::Gold;
  r.mode = jt::Mode::On;
  r.level = jt::Level::High;
  r.item = {4, "it"};
  r.counts = {};
  r.items = {{1, "x"}};
  // Inserted as b, a but written as a, b, because std::map sorts. The ordered map below keeps z
  // before a.
  r.limits = {{"b", 2}, {"a", 1}};
  r.order.Set("z", 1);
  r.order.Set("a", 2);
  r.byId = {{5, "five"}};
  EXPECT_EQ(
      json::Write(r),
      R"({"coins":-3,"cash":0.1,"rate":0.1,"vip":true,"title":"a\"b\\c\n\u0001é","stamp":1700000000123,)"
      R"("small":9,"tier":"Gold","mode":1,"level":2,"item":{"id":4,"name":"it"},"counts":[],)"
      R"("items":[{"id":1,"name":"x"}],"limits":{"a":1,"b":2},"order":{"z":1,"a":2},"byId":{"5":"five"},)"
      R"("extra":null})");
  jt::Point p{1.25f, -0.3f};
  EXPECT_EQ(json::Write(p, 2), "{\n  \"x\": 1.25,\n  \"y\": -0.3\n}");
  // JSON has no notation for NaN or infinity, so both are written as null.
  jt::Numbers odd{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  EXPECT_EQ(json::Write(odd), R"({"f":null,"d":null})");
  // \xC3 announces a two-byte UTF-8 character, but a space follows. The stray byte is replaced by
  // U+FFFD, whose bytes are EF BF BD, so the output stays valid UTF-8.
  EXPECT_EQ(json::Write(std::string("bad \xC3 byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST_F(DataJson, FloatsRoundTripBitForBit) {
  // A fixed seed, so a failing value turns up again on the next run.
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    jt::Numbers n;
    // Random bits, not random values, also reach subnormals and the extremes of the exponent.
    n.f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    n.d = std::bit_cast<double>((static_cast<std::uint64_t>(rng()) << 32) | rng());
    // NaN and infinity are written as null and cannot come back, so they are left out.
    if (!std::isfinite(n.f) || !std::isfinite(n.d)) continue;
    std::string text = json::Write(n);
    auto back = json::Read<jt::Numbers>(text);
    ASSERT_TRUE(back) << text;
    // Compares bits because == treats 0.0 and -0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->f), std::bit_cast<std::uint32_t>(n.f)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back->d), std::bit_cast<std::uint64_t>(n.d)) << text;
  }
}

TEST_F(DataJson, PolymorphicLists) {
  LogCapture log;
  auto board = json::Read<jt::Board>(R"({
    "shapes":[{"kind":"circle","id":1,"r":2.5},{"kind":"box","id":2,"w":3,"height":4},
              {"kind":"blob","id":3},{"id":4},7,null],
    "tasks":[{"type":1,"reward":5,"day":2},{"type":"2","target":9},{"type":3,"reward":1},{"reward":2}]})");
  ASSERT_TRUE(board) << board.error;
  // Six entries give four shapes: "blob" and the one without a kind become plain shapes, while 7
  // and null are no objects and are dropped.
  ASSERT_EQ(board->shapes.size(), 4u);
  auto* circle = dynamic_cast<jt::Circle*>(board->shapes[0].get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->r, 2.5f);
  auto* box = dynamic_cast<jt::Box*>(board->shapes[1].get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->h, 4);
  // Unknown kinds fall back to the concrete base.
  EXPECT_EQ(typeid(*board->shapes[2]), typeid(jt::Shape));
  EXPECT_EQ(board->shapes[3]->id, 4);

  // The abstract base leaves unknown kinds out.
  ASSERT_EQ(board->tasks.size(), 2u);
  EXPECT_EQ(board->tasks[0]->Kind(), 1);
  EXPECT_EQ(static_cast<jt::DailyTask&>(*board->tasks[0]).day, 2);
  EXPECT_EQ(board->tasks[1]->Kind(), 2);
  EXPECT_EQ(static_cast<jt::LevelTask&>(*board->tasks[1]).target, 9);
  // Counted over the whole read, shapes and tasks together, although several entries match no
  // listed type.
  EXPECT_EQ(log.Count(LogType::Warning, "unknown kind"), 1u);

  // The output differs from the input on purpose: the missing kind is written as "", the numeric
  // type 1 as "1", and the absent reward as 0.
  EXPECT_EQ(json::Write(*board),
            R"({"shapes":[{"kind":"circle","id":1,"r":2.5},{"kind":"box","id":2,"w":3,"height":4},)"
            R"({"kind":"blob","id":3},{"kind":"","id":4}],)"
            R"("tasks":[{"type":"1","reward":5,"day":2},{"type":"2","reward":0,"target":9}]})");
}

TEST_F(DataJson, DocumentsKeepMemberOrderAndRepeatedKeys) {
  std::string text = "{";
  // Keys run down from k39 to k0, an order that sorting would disturb. k5 first gets 34 and k30
  // gets 9.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(39 - i) + "\":" + std::to_string(i) + ",";
  text += "\"k5\":-1,\"k30\":-2}";
  auto doc = json::Parse(text);
  ASSERT_TRUE(doc) << doc.error;
  // The two repeats replace values in place, so the size stays at 40 and k39 is still first.
  ASSERT_EQ(doc->size(), 40u);
  EXPECT_EQ(doc->begin().key(), "k39");
  EXPECT_EQ((*doc)["k5"], -1);
  EXPECT_EQ((*doc)["k30"], -2);
  EXPECT_EQ(json::Write(json::Value::parse(R"({"b":1.5,"a":[true,null,"x"]})")),
            R"({"b":1.5,"a":[true,null,"x"]})");
}

// Random and mutated inputs: nothing may crash, and whatever reads must write valid JSON again.
TEST_F(DataJson, RandomInputsNeverCrashTheReader) {
  LogCapture log;
  // Names the fields of Node, so that small edits reach the different readers.
  const std::string seed =
      R"({"v":1,"s":"x","tier":"Gold","kids":[{"v":2,"kids":[{"s":3}]}],"shapes":[{"kind":"box","w":1}],)"
      R"("weights":{"1":0.5,"2":"3"},"flag":true,"raw":{"a":[1,{"b":null}]}})";
  // Mixes JSON punctuation, digits and letters from the keys with a control byte and bytes that
  // form valid or broken UTF-8 depending on their neighbours.
  const std::string alphabet = "{}[]\":,0123456789.eE+-truefalsnl \\u\x01\xc3\xa9\xff\"vskidsweightsrawflag";
  std::mt19937 rng(12345);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  int readOk = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // One round in three is pure noise. The others damage a valid text slightly, which gets past
    // the parser far more often and into the record reader.
    if (i % 3 == 0) {
      std::size_t len = pick(64);
      for (std::size_t k = 0; k < len; ++k) text += alphabet[pick(alphabet.size())];
    } else {
      text = seed;
      int edits = 1 + static_cast<int>(pick(6));
      // Erasing can empty the text, and pick(0) would then divide by zero, so the loop stops
      // there.
      for (int e = 0; e < edits && !text.empty(); ++e) {
        std::size_t at = pick(text.size());
        switch (pick(4)) {
          case 0:
            text[at] = alphabet[pick(alphabet.size())];
            break;
          case 1:
            text.erase(at, 1 + pick(8));
            break;
          case 2:
            text.insert(at, 1, alphabet[pick(alphabet.size())]);
            break;
          default:
            // Copies a slice of the text to another place, which can produce repeated keys and
            // unbalanced brackets. substr returns a separate string, so inserting it into its own
            // source is fine.
            text.insert(at, text.substr(pick(text.size()), pick(20)));
            break;
        }
      }
    }
    auto node = json::Read<jt::Node>(text);
    // Refusing a damaged text is a valid outcome; the requirement below applies to texts that were
    // read.
    if (!node) continue;
    ++readOk;
    auto again = json::Parse(json::Write(*node));
    ASSERT_TRUE(again) << text;
  }
  // Keeps the test from passing emptily, as it would if nearly all inputs were refused.
  EXPECT_GT(readOk, 100);
}

TEST_F(DataJson, DeepNestingIsRefusedNotRecursed) {
  LogCapture log;
  // Deeper than the reader follows, within what Parse accepts.
  std::string kids;
  // Each step adds an object and a list, so 200 steps make 400 levels, under the 512 that Parse
  // allows.
  for (int i = 0; i < 200; ++i) kids += R"({"kids":[)";
  for (int i = 0; i < 200; ++i) kids += "]}";
  auto node = json::Read<jt::Node>(kids);
  ASSERT_TRUE(node);
  const std::string arrays = std::string(300, '[') + std::string(300, ']');
  auto raw = json::Read<jt::Node>(R"({"v":3,"raw":)" + arrays + "}");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->v, 3);
  // The member nested too deeply is left null while v next to it is still read, so the depth limit
  // costs one field and not the record.
  EXPECT_TRUE(raw->raw.is_null());
  EXPECT_GE(log.Count(LogType::Warning, "nested too deeply"), 2u);
}

// Builds text of a chosen depth with a loop, so the builder itself does not recurse: Nested(2,
// "[", "]", "1") gives "[[1]]".
std::string Nested(std::size_t depth, std::string_view open, std::string_view close,
                   std::string_view inner = "") {
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Leaves the separator at the end, as in "1,1,1,", so callers must append a last value.
std::string Repeat(std::string_view part, std::size_t n) {
  std::string text;
  text.reserve(part.size() * n);
  for (std::size_t i = 0; i < n; ++i) text += part;
  return text;
}

// Hostile texts: Parse answers each with a document or one failure, and no warning quotes more than
// a short excerpt of what it got.
TEST_F(DataJson, HostileTextsTable) {
  // 8 << 20 is 8388608 characters: large but flat, to show that size alone is no reason to refuse
  // a text.
  const std::string big(8 << 20, 'x');
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  // Depth counts containers. The object case uses one wrapper fewer because its inner {} is the
  // last level, and the long flat list fails because its outer bracket adds one level to a nest
  // already at the limit.
  const Case cases[] = {
      {"arrays at the limit", Nested(json::kMaxParseDepth, "[", "]"), true},
      {"objects at the limit", Nested(json::kMaxParseDepth - 1, R"({"a":)", "}", "{}"), true},
      {"one array past the limit", Nested(json::kMaxParseDepth + 1, "[", "]"), false},
      {"200000 arrays", Nested(200000, "[", "]"), false},
      {"200000 objects", Nested(200000, R"({"a":)", "}", "1"), false},
      {"200000 unclosed arrays", std::string(200000, '['), false},
      {"deep after a long flat start",
       "[" + Repeat("1,", 100000) + Nested(json::kMaxParseDepth, "[", "]") + "]", false},
      {"an 8 MB text", "[\"" + big + "\"]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = json::Parse(c.text);
    EXPECT_EQ(static_cast<bool>(doc), c.parses);
    if (!c.parses) {
      EXPECT_FALSE(doc.error.empty());
    }
  }
  EXPECT_NE(json::Parse(Nested(600, "[", "]")).error.find("deeper than 512"), std::string::npos);

  // Values of the wrong kind, and roots of the wrong kind, of every shape.
  const std::string wrongKinds[] = {Nested(json::kMaxParseDepth - 2, "[", "]"),
                                    Nested(json::kMaxParseDepth - 2, R"({"k":)", "}", "0"), "\"" + big + "\"",
                                    "[" + Repeat("1,", 200000) + "1]"};
  for (const std::string& value : wrongKinds) {
    LogCapture log;
    // Coins is mistyped on each round. Without a reset it would warn on the first round alone, and
    // the count of two below would fail from the second on.
    json::detail::ResetWarnings();
    auto reward = json::Read<Reward>(R"({"coins":)" + value + R"(,"title":"kept"})");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->coins, 7);
    EXPECT_EQ(reward->title, "kept");
    // As a root of the wrong kind: an object where a list belongs, else a list or text for a record.
    const std::string error =
        value.front() == '{' ? json::Read<std::vector<int>>(value).error : json::Read<Reward>(value).error;
    EXPECT_FALSE(error.empty());
    EXPECT_LT(error.size(), 120u);
    // One warning comes from the mistyped coins and one from the refused root.
    ASSERT_EQ(log.Count(LogType::Warning), 2u);
    for (const LogRecord& r : log.Records()) EXPECT_LT(r.message.size(), 160u) << r.message.substr(0, 200);
  }
}

TEST_F(DataJson, ExcerptIsTheShortTextOrItsStart) {
  struct Case {
    const char* text;
    const char* excerpt;
  };
  const Case cases[] = {
      {R"({"a":[1,2.5,true,null],"b":{"c":"d"}})", R"({"a":[1,2.5,true,null],"b":{"c":"d"}})"},
      {"[]", "[]"},
      {"{}", "{}"},
      {R"("line\nbreak")", R"("line\nbreak")"},
      {R"({"abcdefghij":"0123456789012345678901234567890123456789012345678901234567890"})",
       R"({"abcdefghij":"012345678901234567890123456789012345678901...)"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = json::Parse(c.text);
    ASSERT_TRUE(doc);
    // The excerpt is written from the parsed document, so a newline stays escaped. The long digits
    // case keeps 57 characters and adds three dots, 60 in all, while the first case has 37 and is
    // returned whole.
    EXPECT_EQ(json::Excerpt(*doc), c.excerpt);
  }
}

}  // namespace
