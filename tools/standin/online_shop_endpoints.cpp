/*
 * Plays a shop event for each device on top of one JSON subtree of the state. Every handler first
 * has Shop repair the subtree's shape, then lets Scripted answer if a reply is queued, and only
 * then checks the request and works on the device's user record. The task list is not stored:
 * UserTasks derives it from the seeded tasks and the user's steps, level, sign-in count and
 * claimed ids. A handler must therefore write those values before it asks for the list.
 */
#include "standin/online_shop_endpoints.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "reward/extensions/onlineshop/online_shop_protocol.h"

namespace standin {

namespace {

namespace shop = reward::onlineshop;

// Replaces a missing or wrongly typed member with an empty container or 0, so the handlers can
// index and iterate without checking. The elements inside are not checked here, which is why the
// loops over goods and tasks test each one themselves.
nlohmann::json& Shop(State& state) {
  nlohmann::json& s = state["online_shop"];
  if (!s.is_object()) s = nlohmann::json::object();
  for (const char* key : {"goods", "tasks"}) {
    if (!s[key].is_array()) s[key] = nlohmann::json::array();
  }
  for (const char* key : {"users", "replies"}) {
    if (!s[key].is_object()) s[key] = nlohmann::json::object();
  }
  for (const char* key : {"endTime", "cycleDays"}) {
    if (!s[key].is_number()) s[key] = 0;
  }
  return s;
}

// Returns a reference into the state, so what a handler writes through it is still there on the
// next request. The record is created on a device's first use, even by a handler that only reads.
nlohmann::json& UserOf(nlohmann::json& s, const Request& request) {
  nlohmann::json& user = s["users"][DeviceOf(request)];
  if (!user.is_object()) user = nlohmann::json::object();
  return user;
}

// The next scripted reply of the path, if any.
std::optional<Reply> Scripted(nlohmann::json& s, std::string_view path) {
  // A path without a queue gets a null entry here, which fails the array test and counts as no
  // scripted reply.
  nlohmann::json& replies = s["replies"][std::string(path)];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return Reply::Json(200, reply);
}

// The fields object of a framed body, when the body is framed exactly so.
std::optional<nlohmann::json> Unframe(const std::string& body) {
  const std::string_view text(body);
  // The length is tested first because one short text could match both ends with overlapping
  // characters. The unsigned subtraction below would then wrap around instead of giving the inner
  // length.
  if (text.size() < shop::kBodyOpen.size() + shop::kBodyClose.size() || !text.starts_with(shop::kBodyOpen) ||
      !text.ends_with(shop::kBodyClose)) {
    return std::nullopt;
  }
  const std::string_view inner =
      text.substr(shop::kBodyOpen.size(), text.size() - shop::kBodyOpen.size() - shop::kBodyClose.size());
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and so ends in nullopt like any other wrong body.
  nlohmann::json fields = nlohmann::json::parse(inner, nullptr, false);
  if (!fields.is_object()) return std::nullopt;
  return fields;
}

// An integer field of a framed body that holds only that field.
std::optional<std::int64_t> FramedInt(const Request& request, std::string_view key) {
  const std::optional<nlohmann::json> fields = Unframe(request.body);
  if (!fields || fields->size() != 1 || !fields->contains(std::string(key))) return std::nullopt;
  const nlohmann::json& value = (*fields)[std::string(key)];
  // Only a JSON integer passes: 3 is accepted, while 3.0 and "3" are refused.
  if (!value.is_number_integer()) return std::nullopt;
  return value.get<std::int64_t>();
}

// Works on its own copy of the gift, so the seed keeps the relative image and a later request with
// another Host header gets an address that fits it. A gift without a text image comes back
// unchanged.
nlohmann::json WithAddress(nlohmann::json gift, const Request& request) {
  if (!gift.is_object() || !gift.contains("image") || !gift["image"].is_string()) return gift;
  const std::string image = gift["image"].get<std::string>();
  const std::string host = request.HeaderValue("Host").value_or("127.0.0.1");
  if (!image.empty() && image.rfind("http", 0) != 0) gift["image"] = "http://" + host + "/" + image;
  return gift;
}

// The pointer leads into s and holds only while the goods array is unchanged. With duplicate ids
// the first gift wins; null means that none matched.
const nlohmann::json* GiftOf(const nlohmann::json& s, const nlohmann::json& id) {
  for (const nlohmann::json& gift : s["goods"]) {
    if (gift.is_object() && gift.contains("id") && gift["id"] == id) return &gift;
  }
  return nullptr;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The tasks of a kind in seed order: a task's "next" is -1 on the last one.
std::vector<nlohmann::json> TasksOfKind(const nlohmann::json& s, std::string_view kind) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& task : s["tasks"]) {
    if (task.is_object() && task.value("gameCode", "") == kind) out.push_back(task);
  }
  return out;
}

// Whole days since 1970 in UTC, by integer division: second 172799 is still day 1 and second
// 172800 starts day 2.
std::int64_t Today() {
  return Now() / 86400;
}

// Seconds until the next sign-in: the rest of the day once signed in today.
std::int64_t SignLeft(const nlohmann::json& user) {
  // The default of -1 never equals today's number, so a user who has not signed in gets 0. After a
  // sign-in the result lies between 1 and 86400; 86390 seconds into the day it is 10.
  if (user.value("signDay", std::int64_t{-1}) != Today()) return 0;
  return 86400 - Now() % 86400;
}

// The user's current task of each kind, with the user's progress and claimed state; an unknown kind
// of the seed is passed through as it stands.
nlohmann::json UserTasks(const nlohmann::json& s, const nlohmann::json& user) {
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& task : s["tasks"]) {
    if (!task.is_object()) continue;
    const std::string kind = task.value("gameCode", "");
    if (!shop::SlotOfKind(kind)) {
      out.push_back(task);
      continue;
    }
    const std::vector<nlohmann::json> series = TasksOfKind(s, kind);
    // The whole kind is handled when the loop meets its first task; later ones differ from the
    // front and are skipped. The kind thus yields one entry, at the place of its first task.
    if (series.empty() || series.front() != task) continue;
    const nlohmann::json steps = user.value("steps", nlohmann::json::object());
    // The stored index is capped in case the seed now has fewer tasks: a stored 4 with three tasks
    // left gives index 2. The subtraction cannot wrap, since an empty series was skipped above.
    const std::size_t step = std::min<std::size_t>(steps.value(kind, std::size_t{0}), series.size() - 1);
    nlohmann::json current = series[step];
    // These counters live in the user record and overwrite whatever currentLevel the seed has, in
    // the copy only. Other known kinds keep the seed's value.
    if (kind == shop::kTaskKinds[shop::kGameLevelSlot]) current["currentLevel"] = user.value("level", 0);
    if (kind == shop::kTaskKinds[shop::kSignInSlot]) current["currentLevel"] = user.value("signDays", 0);
    const nlohmann::json claimed = user.value("claimed", nlohmann::json::array());
    current["taked"] = std::find(claimed.begin(), claimed.end(), current["id"]) != claimed.end() ? 1 : 0;
    out.push_back(current);
  }
  return out;
}

// Progress in steps of 1/10000, so that shares add up to exactly 1.
double AddShare(double progress, double share) {
  // Without the rounding, ten shares of 0.1 add up to slightly less than 1 in binary floating
  // point, and the test for full progress in the address handler would fail.
  return std::round((progress + share) * 10000) / 10000;
}

std::string MainPath(std::string_view path) {
  return std::string(Prefix(Service::Main)) + std::string(path);
}

}  // namespace

void InstallOnlineShopEndpoints(Backend& backend) {
  backend.On("GET", MainPath(shop::kGoodsListPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kGoodsListPath)) return *scripted;
    nlohmann::json list = nlohmann::json::array();
    for (const nlohmann::json& gift : s["goods"]) list.push_back(WithAddress(gift, request));
    return Reply::Ok({{"goodsList", list}});
  });
  backend.On("POST", MainPath(shop::kChooseGoodsPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    // A scripted reply goes out before the body is looked at, so it also answers a malformed
    // request and leaves the user's choice as it was.
    if (std::optional<Reply> scripted = Scripted(s, shop::kChooseGoodsPath)) return *scripted;
    const std::optional<std::int64_t> id = FramedInt(request, shop::kGoodsIdKey);
    if (!id) return Reply::Error(1, "the body is not a framed {goodsId}");
    if (!GiftOf(s, *id)) return Reply::Error(2, "no such gift");
    UserOf(s, request)["choice"] = *id;
    return Reply::Ok();
  });
  backend.On("POST", MainPath(shop::kShopInfoPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kShopInfoPath)) return *scripted;
    const std::optional<std::int64_t> level = FramedInt(request, shop::kLevelKey);
    if (!level) return Reply::Error(1, "the body is not a framed {gameLevel}");
    nlohmann::json& user = UserOf(s, request);
    // Stored before UserTasks runs, because the level task's currentLevel is read back from the
    // user record.
    user["level"] = *level;
    const nlohmann::json tasks = UserTasks(s, user);
    const std::int64_t cycle = s["cycleDays"].get<std::int64_t>() * 86400;
    // With cycleDays 2 the cycle is 172800 seconds; at second 1000000, 136000 of them have passed
    // and 36800 are left. Without a cycle the difference turns negative after endTime, and the
    // reply shows 0 instead.
    const std::int64_t left = cycle > 0 ? cycle - Now() % cycle : s["endTime"].get<std::int64_t>() - Now();
    nlohmann::json data = {{"curProgress", user.value("progress", 0.0)},
                           {"leftTime", left > 0 ? left : 0},
                           {"progressGrade", user.value("grade", 0)},
                           {"signLeftTime", SignLeft(user)},
                           {"taked", user.value("taked", 0)},
                           {"taskList", tasks}};
    if (user.contains("choice")) {
      // A chosen gift that is no longer among the goods is left out of the reply, though the
      // choice itself stays stored.
      if (const nlohmann::json* gift = GiftOf(s, user["choice"])) data["goods"] = WithAddress(*gift, request);
    }
    return Reply::Ok(data);
  });
  backend.On("POST", MainPath(shop::kUpdateTaskPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kUpdateTaskPath)) return *scripted;
    const std::optional<std::int64_t> id = FramedInt(request, shop::kTaskIdKey);
    if (!id) return Reply::Error(1, "the body is not a framed {taskId}");
    nlohmann::json& user = UserOf(s, request);
    // A snapshot made of copies, so the iterator found in it stays valid while the user's
    // progress, steps and claims are changed below.
    const nlohmann::json tasks = UserTasks(s, user);
    // Only current tasks are searched, so the id of an earlier or later task in the series is
    // answered with code 4. The slot test does the same for passed-through kinds, which cannot be
    // claimed.
    const auto task = std::find_if(tasks.begin(), tasks.end(), [&](const nlohmann::json& t) {
      return t.value("id", std::int64_t{0}) == *id && shop::SlotOfKind(t.value("gameCode", ""));
    });
    if (task == tasks.end()) return Reply::Error(4, "no such task now");
    if (task->value("taked", 0) == 1) return Reply::Error(5, "already claimed");
    // Absent numbers count as 0, so a task that gives no levels is finished from the start.
    if (task->value("currentLevel", 0) < task->value("levels", 0)) return Reply::Error(6, "not finished yet");
    const std::string kind = task->value("gameCode", "");
    const double progress = AddShare(user.value("progress", 0.0), task->value("addProgress", 0.0));
    user["progress"] = progress;
    // The cast drops the fraction: progress 0.6 gives 2.4 and so grade 2. The cap holds the grade
    // at 4 when the shares add up to more than 1.
    user["grade"] = std::min(4, static_cast<int>(progress * 4));
    const std::vector<nlohmann::json> series = TasksOfKind(s, kind);
    nlohmann::json& steps = user["steps"];
    if (!steps.is_object()) steps = nlohmann::json::object();
    const std::size_t step = steps.value(kind, std::size_t{0});
    // In a series of three, claims move the step from 0 to 1 to 2. At step 2 there is no task to
    // move on to, so the id goes into claimed, which makes a repeated claim answer code 5. A
    // "next" of -1 ends the series early.
    if (task->value("next", 0) != -1 && step + 1 < series.size()) {
      steps[kind] = step + 1;
    } else {
      if (!user["claimed"].is_array()) user["claimed"] = nlohmann::json::array();
      user["claimed"].push_back(*id);
    }
    nlohmann::json now;
    // The list is derived again because the steps or claims have just changed. It now holds either
    // the following task or the final one with taked set to 1.
    for (const nlohmann::json& t : UserTasks(s, user)) {
      if (t.value("gameCode", "") == kind) now = t;
    }
    return Reply::Ok({{"curProgress", progress}, {"progressGrade", user["grade"]}, {"onlineShopTask", now}});
  });
  backend.On("POST", MainPath(shop::kSignInPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kSignInPath)) return *scripted;
    if (!request.body.empty()) return Reply::Error(1, "the sign-in takes no body");
    nlohmann::json& user = UserOf(s, request);
    if (user.value("signDay", std::int64_t{-1}) == Today()) return Reply::Error(7, "already signed in today");
    // Must come before SignLeft below, which returns 0 until signDay is today. The check above has
    // to precede it too, or each sign-in would look like a repeat.
    user["signDay"] = Today();
    user["signDays"] = user.value("signDays", 0) + 1;
    return Reply::Ok({{"signDays", user["signDays"]}, {"signLeftTime", SignLeft(user)}});
  });
  backend.On("POST", MainPath(shop::kSaveAddressPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kSaveAddressPath)) return *scripted;
    const std::optional<nlohmann::json> fields = Unframe(request.body);
    bool ok = fields && fields->size() == 3;
    for (std::string_view key : {shop::kAddressKey, shop::kNameKey, shop::kPhoneKey}) {
      // The order of the tests matters: ok is false when there are no fields, so the optional is
      // not dereferenced, and contains comes before the lookup because indexing a const object
      // needs an existing key.
      ok = ok && fields->contains(std::string(key)) && (*fields)[std::string(key)].is_string();
    }
    if (!ok) return Reply::Error(1, "the body is not a framed {address, name, phone}");
    nlohmann::json& user = UserOf(s, request);
    user["address"] = {{"name", (*fields)[std::string(shop::kNameKey)]},
                       {"phone", (*fields)[std::string(shop::kPhoneKey)]},
                       {"address", (*fields)[std::string(shop::kAddressKey)]}};
    // In these handlers taked changes only here. An address saved before progress reaches 1 is
    // stored without it, and saving again afterwards sets it.
    if (user.value("progress", 0.0) >= 1) user["taked"] = 1;
    return Reply::Ok();
  });
  backend.On("GET", MainPath(shop::kAddressInfoPath), [](const Request& request, State& state) {
    nlohmann::json& s = Shop(state);
    if (std::optional<Reply> scripted = Scripted(s, shop::kAddressInfoPath)) return *scripted;
    const nlohmann::json& user = UserOf(s, request);
    if (!user.contains("address") || !user["address"].is_object()) return Reply::Error(3, "no address saved");
    return Reply::Ok(user["address"]);
  });
}

}  // namespace standin
