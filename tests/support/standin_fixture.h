#pragma once
// A GoogleTest fixture with the stand-in back-end running in-process on a free loopback port, the
// process-wide HTTP client reset for the test, and a fresh temporary data folder that the client's
// file:// reads are confined to.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/net/http.h"
#include "standin/backend.h"
#include "support/temp_dir.h"

namespace bgtest {

// A loopback port that is bound but not listening, so connecting to it is refused; held for the
// object's life so no other test can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }
  std::string Url(std::string_view path = "/") const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

using TempDir = testsupport::ScopedTempDir;

// The source tree (BG_SOURCE_DIR), for the seed data in tools/data.
std::filesystem::path SourceDir();

class StandinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Options for the back-end; the default seeds it from tools/data.
  virtual standin::Options BackendOptions();
  // One frame of the game loop as far as networking goes. Pumps the HTTP client; the frame loop's
  // step replaces it once there is one.
  virtual void StepFrame();

  standin::Backend& Backend() { return *backend_; }
  platform::Http& Http() { return platform::Http::Current(); }
  std::string Url(std::string_view path) const { return backend_->Url(path); }
  const std::filesystem::path& DataDir() const { return dataDir_->Path(); }

  // Steps frames until `done` holds or `limit` of real time passes; returns whether it held.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Steps `frames` frames, waiting briefly for network activity between them.
  void PumpFrames(int frames);
  // A GET or POST straight to the back-end over loopback, with `adHeader` as the advertisement
  // header (none when empty); the reply's JSON, discarded when it does not parse, or null with a
  // test failure when no reply came.
  nlohmann::json SendJson(std::string_view method, const std::string& path, const std::string& adHeader,
                          const std::string& body = "");

 private:
  void WaitBriefly();

  std::unique_ptr<TempDir> dataDir_;
  std::unique_ptr<standin::Backend> backend_;
};

}  // namespace bgtest
