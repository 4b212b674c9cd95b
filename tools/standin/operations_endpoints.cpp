/*
 * Redeems codes against a table in the state and remembers per device which ones were used. A
 * request passes through the body check, the refusals, and then the lookup in codes and used; only
 * a known, unspent code is recorded and credited. The reply reports the amounts, but no balance is
 * kept here.
 */
#include "standin/operations_endpoints.h"

#include <optional>
#include <string>
#include <string_view>

#include "reward/extensions/malls/operations/operations_protocol.h"

namespace standin {

namespace {

namespace ops = reward::operations;

nlohmann::json& Operations(State& state) {
  nlohmann::json& s = state["operations"];
  if (!s.is_object()) s = nlohmann::json::object();
  for (const char* key : {"codes", "refusals", "used"}) {
    if (!s[key].is_object()) s[key] = nlohmann::json::object();
  }
  return s;
}

// The code of a framed body that holds only the code, as a text.
std::optional<std::string> FramedCode(const std::string& body) {
  const std::string_view text(body);
  // Testing the length first keeps the two ends from overlapping and the unsigned subtraction
  // below from wrapping.
  if (text.size() < ops::kBodyOpen.size() + ops::kBodyClose.size() || !text.starts_with(ops::kBodyOpen) ||
      !text.ends_with(ops::kBodyClose)) {
    return std::nullopt;
  }
  const std::string_view inner =
      text.substr(ops::kBodyOpen.size(), text.size() - ops::kBodyOpen.size() - ops::kBodyClose.size());
  const std::optional<nlohmann::json> fields = ParseJson(inner);
  const std::string key(ops::kCodeKey);
  // Exactly one member is allowed and it must be a text, so a code sent as the number 123 is
  // refused while "123" passes.
  if (!fields || !fields->is_object() || fields->size() != 1 || !fields->contains(key) ||
      !(*fields)[key].is_string()) {
    return std::nullopt;
  }
  return (*fields)[key].get<std::string>();
}

double Number(const nlohmann::json& row, const char* key) {
  return row.contains(key) && row[key].is_number() ? row[key].get<double>() : 0.0;
}

}  // namespace

void InstallOperationsEndpoints(Backend& backend) {
  backend.On("POST", Service::Main, ops::kRedeemPath, [](const Request& request, State& state) {
    const std::optional<std::string> code = FramedCode(request.body);
    if (!code) return Reply::Error(1, "bad redeem body");
    nlohmann::json& s = Operations(state);
    // Refusals come first, so they win over an entry of the same code in codes, and a refused code
    // is not marked as used. If the refusal is later removed from the state, the code can still be
    // redeemed.
    if (s["refusals"].contains(*code) && s["refusals"][*code].is_object()) {
      const nlohmann::json& refusal = s["refusals"][*code];
      return Reply::Error(refusal.value("code", 2), refusal.value("msg", std::string("refused")));
    }
    nlohmann::json& used = s["used"][DeviceOf(request)];
    if (!used.is_array()) used = nlohmann::json::array();
    const bool known = s["codes"].contains(*code) && s["codes"][*code].is_object();
    bool spent = false;
    for (const nlohmann::json& entry : used) spent = spent || entry == *code;
    // An unknown code is answered without being recorded, so it can still be redeemed once it is
    // seeded.
    if (!known || spent) return Reply::Ok({{"addCoin", 0}, {"addBonus", 0}, {"type", 0}, {"result", 0}});
    // Recorded before the reply is built: the same device sending the code again finds it in used
    // and gets result 0, while another device has its own list.
    used.push_back(*code);
    const nlohmann::json& row = s["codes"][*code];
    return Reply::Ok({{"addCoin", Number(row, "addCoin")},
                      {"addBonus", Number(row, "addBonus")},
                      {"type", row.value("type", 0)},
                      {"result", 1}});
  });
}

}  // namespace standin
