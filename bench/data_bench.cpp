// Data services: one settings write, reading a server reply of about 100 KB into records, and a
// 650 KB configuration reply of 60,000 members (at most 50 ms to read).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/net/server_reply.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"

namespace {
namespace fs = std::filesystem;

// Times single writes to a settings store, and JSON text being turned into documents or records
// and back. Each settings benchmark owns a BenchDir, declared before the store so that the
// directory is removed only after the store is gone. The reply benchmarks share the text of
// MakeReply and the Reply records, the configuration ones the text of MakeConfigReply. That text
// is built before the timed loops, so only parsing, reading or writing is measured.
class BenchDir {
 public:
  BenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "bg-bench-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, hence the mutable buffer; path_ is set only
    // once the directory exists.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~BenchDir() {
    // The error_code overload reports failure without throwing a filesystem error, which would end
    // the program if it left a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_SettingsSetInt(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  BenchDir dir;
  platform::Settings store(dir.path() / "settings.db");
  int i = 0;
  // Counting up means no write repeats the value stored just before it.
  for (auto _ : state) store.SetInt("coins", ++i);
  benchmark::DoNotOptimize(store.GetInt("coins"));
}
BENCHMARK(BM_SettingsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SettingsSetString(benchmark::State& state) {
  platform::Log::SetEchoToStderr(false);
  BenchDir dir;
  platform::Settings store(dir.path() / "settings.db");
  int i = 0;
  for (auto _ : state) store.SetString("dailyTasks", "task-" + std::to_string(++i) + ";done=1;claimed=0");
}
BENCHMARK(BM_SettingsSetString)->Repetitions(5)->ReportAggregatesOnly(true);

enum class ItemKind { Coin, Cash, Card, Box };
BG_ENUM(ItemKind, Coin, Cash, Card, Box)

struct Reward {
  int id = 0;
  std::string title;
  double amount = 0;
  float rate = 0;
  ItemKind kind = ItemKind::Coin;
  bool claimed = false;
  std::string icon;
  std::vector<int> limits;
  BG_RECORD(Reward, id, title, amount, rate, kind, claimed, icon, limits)
};

struct Task {
  int taskId = 0;
  std::string name;
  int progress = 0;
  int target = 0;
  // Millisecond values such as 1700000000000 do not fit in 32 bits.
  std::int64_t expireAt = 0;
  std::vector<Reward> rewards;
  BG_RECORD(Task, taskId, name, progress, target, expireAt, rewards)
};

struct TaskPage {
  int page = 0;
  std::vector<Task> tasks;
  BG_RECORD(TaskPage, page, tasks)
};

struct Reply {
  // Starts at -1, so a code that was never read differs from the 0 that MakeReply writes.
  int code = -1;
  std::string msg;
  TaskPage data;
  BG_RECORD(Reply, code, msg, data)
};

// Adds whole tasks until their text reaches targetBytes, so the result runs over by part of a task
// plus the envelope.
std::string MakeReply(std::size_t targetBytes) {
  std::string tasks;
  for (int t = 0; tasks.size() < targetBytes; ++t) {
    if (t > 0) tasks += ",";
    // Task has no field for "extra", so reading must also get past a nested member that no record
    // wants.
    tasks += R"({"taskId":)" + std::to_string(t) + R"(,"name":"Watch )" + std::to_string(t % 7 + 1) +
             R"( videos today","progress":)" + std::to_string(t % 5) + R"(,"target":5,"expireAt":)" +
             std::to_string(1700000000000LL + t) + R"(,"extra":{"ignored":[1,2,3]},"rewards":[)";
    for (int r = 0; r < 3; ++r) {
      if (r > 0) tasks += ",";
      tasks += R"({"id":)" + std::to_string(t * 10 + r) + R"(,"title":"Reward \u00e9 )" + std::to_string(r) +
               R"(","amount":)" + std::to_string(0.25 * (r + 1)) + R"(,"rate":"1.5","kind":")" +
               (r == 0   ? "Coin"
                : r == 1 ? "Cash"
                         : "Box") +
               R"(","claimed":false,"icon":"https://cdn.example.invalid/icons/)" + std::to_string(r) +
               R"(.png","limits":[10,20,30]})";
    }
    tasks += "]}";
  }
  return R"({"code":0,"msg":"ok","data":{"page":1,"tasks":[)" + tasks + "]}}";
}

void BM_JsonReadReply100KB(benchmark::State& state) {
  const std::string text = MakeReply(100 * 1024);
  for (auto _ : state) {
    auto reply = platform::json::Read<Reply>(text);
    benchmark::DoNotOptimize(reply);
    // Without this check, a read that fails early would pass for a fast one.
    if (!reply || reply->data.tasks.empty()) state.SkipWithError("reply did not read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonReadReply100KB);

// The document step alone, to show where reading spends its time.
void BM_JsonParseReply100KB(benchmark::State& state) {
  // The same text as in BM_JsonReadReply100KB, so the gap between the two results is the cost of
  // filling the records.
  const std::string text = MakeReply(100 * 1024);
  for (auto _ : state) {
    auto doc = platform::json::Parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseReply100KB);

void BM_JsonWriteReply100KB(benchmark::State& state) {
  // Read once outside the timing. The "extra" members have no place in the records, so the output
  // differs in length from the input and its own size is what gets counted.
  const auto reply = platform::json::Read<Reply>(MakeReply(100 * 1024));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = platform::json::Write(*reply);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_JsonWriteReply100KB);

// A configuration reply whose data holds 60,000 members, about 650 KB.
std::string MakeConfigReply() {
  std::string members;
  for (int i = 0; i < 60000; ++i) {
    if (i > 0) members += ',';
    // Numbers from 10000 to 69999 keep every key distinct and six characters long. A member such
    // as "k10000":0 takes 10 bytes, 11 with its comma, which makes about 660,000 bytes for 60,000
    // members.
    members += "\"k" + std::to_string(10000 + i) + "\":" + std::to_string(i % 2);
  }
  return R"({"code":0,"msg":"ok","data":{)" + members + "}}";
}

void BM_JsonParseConfigReply60kMembers(benchmark::State& state) {
  const std::string text = MakeConfigReply();
  for (auto _ : state) {
    auto doc = platform::json::Parse(text);
    benchmark::DoNotOptimize(doc);
    if (!doc) state.SkipWithError("reply did not parse");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParseConfigReply60kMembers)->Unit(benchmark::kMillisecond);

void BM_ServerReplyConfig60kMembers(benchmark::State& state) {
  const std::string text = MakeConfigReply();
  for (auto _ : state) {
    auto reply = frame::ReadServerReply<platform::OrderedMap<std::string, platform::json::Value>>(text);
    benchmark::DoNotOptimize(reply);
    // Since no key repeats, a size other than 60000 means that members were lost on the way into
    // the map.
    if (!reply || reply.data->size() != 60000) state.SkipWithError("reply did not read");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ServerReplyConfig60kMembers)->Unit(benchmark::kMillisecond);

}  // namespace
