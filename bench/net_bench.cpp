// HTTP client costs on loopback: a burst of concurrent GETs driven frame by frame, and the per-frame
// pump with requests waiting on the server.
//
// The server here is a minimal poll() loop rather than the stand-in back-end, so that the figures
// are the client's: it answers "/ok" at once (keeping the connection) and never answers "/stall".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/http.h"

namespace {

class LoopbackServer {
 public:
  LoopbackServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 512);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::pipe(wake_);
    thread_ = std::thread([this] { Run(); });
  }

  ~LoopbackServer() {
    stop_ = true;
    char c = 0;
    (void)::write(wake_[1], &c, 1);
    thread_.join();
    for (const Conn& c2 : conns_) ::close(c2.fd);
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  struct Conn {
    int fd;
    std::string in;
  };

  void Run() {
    static const std::string kReply =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: text/plain\r\n\r\nok";
    std::vector<pollfd> fds;
    while (!stop_) {
      fds.clear();
      fds.push_back({wake_[0], POLLIN, 0});
      fds.push_back({listen_, POLLIN, 0});
      for (const Conn& c : conns_) fds.push_back({c.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 1000) <= 0) continue;
      if (fds[1].revents & POLLIN) {
        int fd;
        while ((fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0) {
          int yes = 1;
          ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
          conns_.push_back({fd, {}});
        }
      }
      for (std::size_t i = 2; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        Conn& c = conns_[i - 2];
        char buf[4096];
        ssize_t n = ::read(c.fd, buf, sizeof buf);
        if (n <= 0) {
          ::close(c.fd);
          c.fd = -1;
          continue;
        }
        c.in.append(buf, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = c.in.find("\r\n\r\n")) != std::string::npos) {
          bool stall = c.in.compare(0, 11, "GET /stall ") == 0;
          c.in.erase(0, end + 4);
          if (!stall) (void)::write(c.fd, kReply.data(), kReply.size());
        }
      }
      std::erase_if(conns_, [](const Conn& c) { return c.fd < 0; });
    }
  }

  int listen_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::vector<Conn> conns_;
  std::thread thread_;
};

LoopbackServer& Server() {
  static LoopbackServer server;
  return server;
}

int RunBurst(platform::Http& http, const std::string& url, double& frames) {
  int done = 0;
  for (int i = 0; i < 100; ++i) {
    http.Send(platform::HttpRequest::Get(url, 10), {},
              [&](const platform::HttpReply& r) { done += r.status == 200; });
  }
  while (http.InFlight() > 0) {
    http.Pump();
    ++frames;
    if (http.InFlight() > 0) http.Wait(std::chrono::milliseconds(16));
  }
  return done;
}

// One burst of 100 GETs, pumped once a "frame"; between frames the loop waits for network activity
// at most one 60 Hz frame, as a real-time frame loop would sleep. Connections stay open between
// bursts, as they do in the game.
void BM_HundredConcurrentGets(benchmark::State& state) {
  platform::Http http;
  const std::string url = Server().Url("/ok");
  double frames = 0;
  for (auto _ : state) {
    if (RunBurst(http, url, frames) != 100) state.SkipWithError("not every request succeeded");
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HundredConcurrentGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with a new client each time, so every request opens its own connection.
void BM_HundredConcurrentGetsNewConnections(benchmark::State& state) {
  const std::string url = Server().Url("/ok");
  double frames = 0;
  for (auto _ : state) {
    platform::Http http;
    if (RunBurst(http, url, frames) != 100) state.SkipWithError("not every request succeeded");
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HundredConcurrentGetsNewConnections)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pump alone while 20 requests wait on the server.
void BM_PumpWithTwentyInFlight(benchmark::State& state) {
  platform::Http http;
  const std::string url = Server().Url("/stall");
  for (int i = 0; i < 20; ++i) http.Send(platform::HttpRequest::Get(url));
  // Let them connect and send before measuring.
  auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < settle) {
    http.Pump();
    http.Wait(std::chrono::milliseconds(5));
  }
  for (auto _ : state) http.Pump();
  if (http.InFlight() != 20) state.SkipWithError("requests ended early");
  http.AbandonAll();
}
BENCHMARK(BM_PumpWithTwentyInFlight)->Unit(benchmark::kMicrosecond);

void BM_PumpIdle(benchmark::State& state) {
  platform::Http http;
  for (auto _ : state) http.Pump();
}
BENCHMARK(BM_PumpIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
