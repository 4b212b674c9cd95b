/*
 * Serves the two developer test requests on the payment service and records them per device. Both
 * handlers reach their records through one helper that first repairs the state, so neither has to
 * check that the outer members exist. The withdrawal test keeps the codes it receives in arrival
 * order, while the account test keeps only a running count.
 */
#include "standin/devtools_endpoints.h"

#include <optional>
#include <string>

#include "devtools/devtools_protocol.h"

namespace standin {

namespace {

nlohmann::json& Devtools(State& state) {
  nlohmann::json& d = state["devtools"];
  if (!d.is_object()) d = nlohmann::json::object();
  if (!d["withdrawTests"].is_object()) d["withdrawTests"] = nlohmann::json::object();
  if (!d["accountTests"].is_object()) d["accountTests"] = nlohmann::json::object();
  return d;
}

}  // namespace

void InstallDevtoolsEndpoints(Backend& backend) {
  backend.On("POST", Service::Payment, std::string(devtools::kWithdrawTestPath),
             [](const Request& request, State& state) {
               const std::optional<nlohmann::json> body = request.Json();
               // Stays null unless the wrapper holds a non-empty text code, so a bad body is
               // refused before the state is touched. It points into body, which must therefore
               // live until the reply is built.
               const nlohmann::json* wrapped = nullptr;
               if (body && body->is_object()) {
                 auto w = body->find(std::string(devtools::kWrapperKey));
                 if (w != body->end() && w->is_object()) {
                   auto code = w->find(std::string(devtools::kSysCodeKey));
                   if (code != w->end() && code->is_string() && !code->get<std::string>().empty())
                     wrapped = &*code;
                 }
               }
               if (!wrapped) return Reply::Error(1, "no sys code");
               nlohmann::json& tests = Devtools(state)["withdrawTests"][DeviceOf(request)];
               if (!tests.is_array()) tests = nlohmann::json::array();
               tests.push_back(*wrapped);
               return Reply::Ok({{std::string(devtools::kSysCodeKey), *wrapped}});
             });
  backend.On("POST", Service::Payment, std::string(devtools::kAccountTestPath),
             [](const Request& request, State& state) {
               nlohmann::json& count = Devtools(state)["accountTests"][DeviceOf(request)];
               // A device's first request finds null here and stores 1, the next one 2.
               count = (count.is_number_integer() ? count.get<int>() : 0) + 1;
               return Reply::Ok({{"tests", count}});
             });
}

}  // namespace standin
