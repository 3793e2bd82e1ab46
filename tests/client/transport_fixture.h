#pragma once
// What the transport's tests share: captured log lines, waiting for a condition, a configuration the
// test controls, and connecting a client to the loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/net/client.h"
#include "foundation/config/game_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/message_framing.h"
#include "loopback_server.h"

namespace nimbrel::test {

/// Every line the loggers write while it lives.
class LogLines {
 public:
  LogLines() {
    Logger::SetEngineSink([this](LogLevel, const std::string& line) {
      std::lock_guard guard(lock);
      lines.push_back(line);
    });
  }
  ~LogLines() { Logger::SetEngineSink({}); }

  size_t Count(std::string_view text) const {
    std::lock_guard guard(lock);
    size_t count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

 private:
  mutable std::mutex lock;
  std::vector<std::string> lines;
};

/// Polls until the condition holds; false when it still does not after a generous deadline.
inline bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// The current game configuration while it lives, so that a test can set the connection's limits.
class TestConfig : public ConfigSession {
 public:
  static std::shared_ptr<TestConfig> Install() {
    auto config = std::make_shared<TestConfig>();
    ConfigProvider::SetCurrentSession(config);
    return config;
  }
  ~TestConfig() { ConfigProvider::SetCurrentSession({}); }

  std::shared_ptr<GameConfigClass> GetGameConfig() const override { return game; }
  std::shared_ptr<UserConfigClass> GetUserConfig() const override { return user; }
  ConnectionClass& Connection() { return *game->Connection; }

 private:
  std::shared_ptr<GameConfigClass> game = std::make_shared<GameConfigClass>();
  std::shared_ptr<UserConfigClass> user = std::make_shared<UserConfigClass>();
};

/// Runs the client's connect on a thread of its own, as the session does, and accepts it.
inline std::unique_ptr<Peer> ConnectTo(LoopbackServer& server, Client& client) {
  std::thread connecting([&client] { client.Connect(); });
  std::unique_ptr<Peer> peer;
  try {
    peer = server.Accept();
  } catch (...) {
    connecting.join();
    throw;
  }
  connecting.join();
  return peer;
}

inline ByteArray FrameOf(const MessageBase& record) {
  return MessageFraming::Frame(record.Bytes());
}

inline ByteArray Joined(std::initializer_list<ByteArray> parts) {
  ByteArray all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace nimbrel::test
