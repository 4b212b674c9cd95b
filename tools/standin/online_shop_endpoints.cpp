#include "standin/online_shop_endpoints.h"

#include <chrono>
#include <optional>
#include <string>

#include "reward/extensions/onlineshop/online_shop_protocol.h"

namespace standin {

namespace {

namespace shop = reward::onlineshop;

nlohmann::json& Shop(State& state) {
  nlohmann::json& s = state["online_shop"];
  if (!s.is_object()) s = nlohmann::json::object();
  for (const char* key : {"goods", "tasks"}) {
    if (!s[key].is_array()) s[key] = nlohmann::json::array();
  }
  for (const char* key : {"users", "replies"}) {
    if (!s[key].is_object()) s[key] = nlohmann::json::object();
  }
  for (const char* key : {"endTime", "signLeftTime"}) {
    if (!s[key].is_number()) s[key] = 0;
  }
  return s;
}

std::string DeviceOf(const Request& request) {
  const std::optional<std::string> raw = request.HeaderValue("X-Ad-Header");
  if (!raw) return "-";
  const nlohmann::json header = nlohmann::json::parse(*raw, nullptr, false);
  if (!header.is_object() || !header.contains("deviceId") || !header["deviceId"].is_string()) return "-";
  const std::string device = header["deviceId"].get<std::string>();
  return device.empty() ? "-" : device;
}

nlohmann::json& UserOf(nlohmann::json& s, const Request& request) {
  nlohmann::json& user = s["users"][DeviceOf(request)];
  if (!user.is_object()) user = nlohmann::json::object();
  return user;
}

// The next scripted reply of the path, if any.
std::optional<Reply> Scripted(nlohmann::json& s, std::string_view path) {
  nlohmann::json& replies = s["replies"][std::string(path)];
  if (!replies.is_array() || replies.empty()) return std::nullopt;
  nlohmann::json reply = replies.front();
  replies.erase(replies.begin());
  return Reply::Json(200, reply);
}

// The fields object of a framed body, when the body is framed exactly so.
std::optional<nlohmann::json> Unframe(const std::string& body) {
  const std::string_view text(body);
  if (text.size() < shop::kBodyOpen.size() + shop::kBodyClose.size() || !text.starts_with(shop::kBodyOpen) ||
      !text.ends_with(shop::kBodyClose)) {
    return std::nullopt;
  }
  const std::string_view inner =
      text.substr(shop::kBodyOpen.size(), text.size() - shop::kBodyOpen.size() - shop::kBodyClose.size());
  nlohmann::json fields = nlohmann::json::parse(inner, nullptr, false);
  if (!fields.is_object()) return std::nullopt;
  return fields;
}

// An integer field of a framed body that holds only that field.
std::optional<std::int64_t> FramedInt(const Request& request, std::string_view key) {
  const std::optional<nlohmann::json> fields = Unframe(request.body);
  if (!fields || fields->size() != 1 || !fields->contains(std::string(key))) return std::nullopt;
  const nlohmann::json& value = (*fields)[std::string(key)];
  if (!value.is_number_integer()) return std::nullopt;
  return value.get<std::int64_t>();
}

nlohmann::json WithAddress(nlohmann::json gift, const Request& request) {
  if (!gift.is_object() || !gift.contains("image") || !gift["image"].is_string()) return gift;
  const std::string image = gift["image"].get<std::string>();
  const std::string host = request.HeaderValue("Host").value_or("127.0.0.1");
  if (!image.empty() && image.rfind("http", 0) != 0) gift["image"] = "http://" + host + "/" + image;
  return gift;
}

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
    nlohmann::json tasks = s["tasks"];
    for (nlohmann::json& task : tasks) {
      if (task.is_object() && task.value("gameCode", "") == shop::kTaskKinds[shop::kGameLevelSlot])
        task["currentLevel"] = *level;
    }
    const std::int64_t left = s["endTime"].get<std::int64_t>() - Now();
    nlohmann::json data = {{"curProgress", user.value("progress", 0.0)},
                           {"leftTime", left > 0 ? left : 0},
                           {"progressGrade", user.value("grade", 0)},
                           {"signLeftTime", s["signLeftTime"]},
                           {"taked", user.value("taked", 0)},
                           {"taskList", tasks}};
    if (user.contains("choice")) {
      if (const nlohmann::json* gift = GiftOf(s, user["choice"])) data["goods"] = WithAddress(*gift, request);
    }
    return Reply::Ok(data);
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
