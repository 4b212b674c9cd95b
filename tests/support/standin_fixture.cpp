/*
 * Gives each test its own in-process HTTP back-end and pumps the process-wide client by hand.
 * SetUp resets that client, confines its file reads to a new folder and starts the server;
 * TearDown drops running requests before it stops the server. Client traffic moves on as frames
 * are stepped, with a short wait between them, while SendJson goes around the shared client with
 * one of its own.
 */
#include "support/standin_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include <httplib.h>

namespace bgtest {

RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port zero lets the system pick a free one; getsockname below reads back which.
  addr.sin_port = 0;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ADD_FAILURE() << "cannot bind a loopback port";
    return;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string RefusingPort::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::filesystem::path SourceDir() {
  // The environment wins over the compiled-in path, and a variable that is set but empty counts as
  // unset.
  if (const char* env = std::getenv("BG_SOURCE_DIR"); env && *env) return env;
#ifdef BG_SOURCE_DIR
  return BG_SOURCE_DIR;
#else
  return std::filesystem::current_path();
#endif
}

standin::Options StandinTest::BackendOptions() {
  standin::Options options;
  options.dataDir = SourceDir() / "tools" / "data";
  return options;
}

void StandinTest::SetUp() {
  dataDir_ = std::make_unique<TempDir>();
  platform::Http& http = platform::Http::Current();
  // Requests left over from earlier code go before the settings they ran under are replaced.
  http.AbandonAll();
  http.Settings() = platform::HttpSettings{};
  http.Settings().fileRoot = dataDir_->Path();
  backend_ = std::make_unique<standin::Backend>(BackendOptions());
  // A failure here returns from this method only. A derived SetUp still carries on, and can call
  // Backend() because the object was made before the check.
  ASSERT_TRUE(backend_->Start(0)) << "the stand-in back-end did not start";
}

void StandinTest::TearDown() {
  // Requests still running must not outlive the server or reach the next test.
  platform::Http::Current().AbandonAll();
  if (backend_) backend_->Stop();
  backend_.reset();
  platform::Http::Current().Settings() = platform::HttpSettings{};
  dataDir_.reset();
}

void StandinTest::WaitBriefly() {
  // Nothing in flight: the condition waits on the server side, so only yield the processor.
  if (Http().InFlight() == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } else {
    Http().Wait(std::chrono::milliseconds(2));
  }
}

void StandinTest::StepFrame() {
  platform::Http::Current().Pump();
}

bool StandinTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // The frame and the check come before the deadline test, so even a zero limit gets one try,
    // and a condition met on the last frame counts as held.
    StepFrame();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    WaitBriefly();
  }
}

void StandinTest::PumpFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    StepFrame();
    WaitBriefly();
  }
}

nlohmann::json StandinTest::SendJson(std::string_view method, const std::string& path,
                                     const std::string& adHeader, const std::string& body) {
  httplib::Client client("127.0.0.1", backend_->Port());
  client.set_read_timeout(10, 0);
  httplib::Headers headers;
  if (!adHeader.empty()) headers.emplace("X-Ad-Header", adHeader);
  // Any method other than GET is sent as a POST, and a GET ignores the body.
  auto res =
      method == "GET" ? client.Get(path, headers) : client.Post(path, headers, body, "application/json");
  EXPECT_TRUE(res) << method << " " << path;
  return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
}

}  // namespace bgtest
