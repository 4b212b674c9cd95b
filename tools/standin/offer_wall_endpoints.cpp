/*
 * Answers the vendor's materials request and runs the reward server's offer wall. Config must come
 * first for a device: it copies a seed wall into the device's record, and claims work on that
 * copy. PointTake and CoinTake both let ClaimedTask find and check the task, then mark it taken
 * and credit its amount, the first to the shared rebate balance, the second to the wall's own
 * amount.
 */
#include "standin/offer_wall_endpoints.h"

#include <string>

#include "reward/extensions/tasks/offer_wall_constants.h"

namespace standin {

namespace {

namespace ow = reward::offerwall;

nlohmann::json& OfferWall(State& state) {
  nlohmann::json& wall = state["offer_wall"];
  if (!wall.is_object()) wall = nlohmann::json::object();
  if (!wall["devices"].is_object()) wall["devices"] = nlohmann::json::object();
  return wall;
}

// A missing or unreadable header, or one without a text deviceId, gives "-", so such clients share
// one record.
std::string Device(const Request& request) {
  const nlohmann::json header =
      ParseJson(request.HeaderValue(kRewardHeaderName).value_or("")).value_or(nullptr);
  if (header.is_object() && header.contains("deviceId") && header["deviceId"].is_string())
    return header["deviceId"].get<std::string>();
  return "-";
}

// The wrapper object of a request body; null when the body has none.
nlohmann::json Param(const Request& request) {
  const nlohmann::json body = request.Json().value_or(nullptr);
  if (!body.is_object() || !body.contains(ow::kWrapperKey) || !body[std::string(ow::kWrapperKey)].is_object())
    return nullptr;
  return body[std::string(ow::kWrapperKey)];
}

// Rewrites one picture path in place; absent members, empty paths and those that start with "http"
// stay as they are.
void Address(nlohmann::json& holder, const char* key, const Request& request) {
  if (!holder.is_object() || !holder.contains(key) || !holder[key].is_string()) return;
  const std::string path = holder[key].get<std::string>();
  if (path.empty() || path.rfind("http", 0) == 0) return;
  holder[key] = "http://" + request.HeaderValue("Host").value_or("127.0.0.1") + "/" + path;
}

// Takes the wall by value, so the device's stored wall keeps its plain paths and the answer
// follows the current Host header.
nlohmann::json Addressed(nlohmann::json wall, const Request& request) {
  for (const char* list : {"withdrawItems", "otherCoinWallItems"}) {
    if (!wall.contains(list) || !wall[list].is_array()) continue;
    for (nlohmann::json& entry : wall[list]) {
      Address(entry, "image", request);
      Address(entry, "homeImage", request);
    }
  }
  return wall;
}

Reply Config(const Request& request, State& state) {
  const nlohmann::json param = Param(request);
  const std::string key(ow::kAdIdKey);
  if (!param.is_object() || !param.contains(key) || !param[key].is_string() ||
      param[key].get<std::string>().empty())
    return Reply::Error(kNoAdIdCode, "advertising id missing");
  const std::string adId = param[key].get<std::string>();
  nlohmann::json& wall = OfferWall(state);
  nlohmann::json& device = wall["devices"][Device(request)];
  // The stored wall is kept while the advertising id stays the same, which preserves claims. A
  // different id replaces the record with a fresh seed and drops the earlier claims.
  if (!device.is_object() || device.value("adId", "") != adId) {
    // An id not listed under "walls" gets the common "wall". Assigning the seed copies it, so
    // claims do not alter it for other devices.
    nlohmann::json seed =
        wall["walls"].is_object() && wall["walls"].contains(adId) ? wall["walls"][adId] : wall["wall"];
    device = {{"adId", adId}, {"wall", seed.is_object() ? seed : nlohmann::json::object()}};
  }
  return Reply::Ok(Addressed(device["wall"], request));
}

// The device's wall task of a claim, or the reason it cannot be claimed.
nlohmann::json* ClaimedTask(const Request& request, State& state, Reply& refused, nlohmann::json** wallOut) {
  const nlohmann::json param = Param(request);
  const std::string prdKey(ow::kPrdIdKey), taskKey(ow::kTaskIdKey);
  if (!param.is_object() || !param.contains(prdKey) || !param[prdKey].is_string() ||
      !param.contains(taskKey) || !param[taskKey].is_number_integer()) {
    refused = Reply::Error(1, "body needs prdId (text) and taskId (integer)");
    return nullptr;
  }
  nlohmann::json& device = OfferWall(state)["devices"][Device(request)];
  // The wall is created by Config, so a claim from a device that has not asked for it ends here.
  if (!device.is_object() || !device["wall"].is_object() || !device["wall"]["withdrawItems"].is_array()) {
    refused = Reply::Error(kNoTaskCode, "no wall for this device");
    return nullptr;
  }
  *wallOut = &device["wall"];
  // Iterates by reference, since the returned pointer must lead into the state for the caller's
  // changes to last.
  for (nlohmann::json& offer : device["wall"]["withdrawItems"]) {
    // The task id is looked up only inside offers with the claimed prdId, so offers may reuse task
    // ids.
    if (offer.value("prdId", "") != param[prdKey].get<std::string>() || !offer["tasks"].is_array()) continue;
    for (nlohmann::json& task : offer["tasks"]) {
      if (task.value("id", -1) != param[taskKey].get<int>()) continue;
      // With levels 3, a currentLevel of 2 is refused and 3 passes, unless taked is already 1. A
      // task without either level member compares 0 with 0 and passes.
      if (task.value("taked", 0) == 1 || task.value("currentLevel", 0) < task.value("levels", 0)) {
        refused = Reply::Error(kNotClaimableCode, "task not claimable");
        return nullptr;
      }
      return &task;
    }
  }
  refused = Reply::Error(kNoTaskCode, "no such task");
  return nullptr;
}

// A refusal returns before anything is credited or marked. On success the task is marked in the
// state, so a repeated claim is refused by ClaimedTask.
Reply PointTake(const Request& request, State& state) {
  Reply refused;
  nlohmann::json* wall = nullptr;
  nlohmann::json* task = ClaimedTask(request, state, refused, &wall);
  if (!task) return refused;
  (*task)["taked"] = 1;
  const double gain = task->value("amount", 0.0);
  // The novice coin credit uses this same balance, so both add to one sum.
  nlohmann::json& rebate = state["rebate"];
  if (!rebate.is_object()) rebate = nlohmann::json::object();
  nlohmann::json& user = rebate["users"][Device(request)];
  if (!user.is_object()) user = {{"coins", 0}, {"bonus", 0}, {"count", 0}};
  // std::to_string writes six decimals, so a balance of 2.5 is sent as "2.500000".
  user["coins"] = user.value("coins", 0.0) + gain;
  // Texts, as the live server sends them.
  return Reply::Ok({{std::string(ow::kAddCoinKey), std::to_string(gain)},
                    {std::string(ow::kCoinKey), std::to_string(user["coins"].get<double>())}});
}

Reply CoinTake(const Request& request, State& state) {
  Reply refused;
  nlohmann::json* wall = nullptr;
  nlohmann::json* task = ClaimedTask(request, state, refused, &wall);
  if (!task) return refused;
  (*task)["taked"] = 1;
  // The sum is stored in the wall, so the next Config answer shows it: 1.5 plus a task of 0.5
  // gives 2. Unlike the points take, this one answers with numbers.
  const double gain = task->value("amount", 0.0);
  (*wall)["amount"] = wall->value("amount", 0.0) + gain;
  return Reply::Ok(
      {{std::string(ow::kAddAmountKey), gain}, {std::string(ow::kAmountKey), (*wall)["amount"]}});
}

}  // namespace

void InstallOfferWallEndpoints(Backend& backend) {
  backend.On("GET", std::string(kMaterialsPath), [](const Request& request, State& state) {
    // The header's presence alone is enough for a refusal, whatever it holds, and it is tested
    // before the app key.
    if (request.HeaderValue(kRewardHeaderName))
      return Reply::Error(kRewardHeaderRefusedCode, "reward header sent to the materials service");
    const std::optional<std::string> key = request.Param("app_key");
    if (!key || key->empty()) return Reply::Error(kMissingAppKeyCode, "app_key missing");
    // Without a materials array the request still succeeds, with an empty list.
    auto it = state.find("okspin_materials");
    return Reply::Ok(it != state.end() && it->is_array() ? *it : nlohmann::json::array());
  });
  backend.On("POST", Service::Main, ow::kConfigPath, Config);
  backend.On("POST", Service::Main, ow::kPointTakePath, PointTake);
  backend.On("POST", Service::Main, ow::kCoinTakePath, CoinTake);
}

}  // namespace standin
