#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "foundation/records/message_base.h"
#include "platform/net/icmp_echo.h"

namespace nimbrel {

/// Notices a connection that is still open but has gone silent. When nothing has been read from the
/// server for a while it sends ReqPing records by UDP (and ICMP echo requests to the server's host when
/// those are switched on), at least SecondsBetweenPingReq apart, and counts those sent since data was
/// last read; when too many went unanswered it raises its flag. Only data read on the connection lowers
/// the flag and clears the count: a successful echo only says the host is there. The session looks at
/// the flag and decides whether to restart. Each ping runs on a thread of its own, so that a slow echo
/// never holds up a frame; the watchdog joins them all when it goes.
class Ping {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;
  /// Sends one ping record by UDP through the session.
  using Sender = std::function<void(std::shared_ptr<MessageBase> record)>;
  /// One echo request to the host; it gives up early once `cancelled` is set.
  using Echo = std::function<IcmpReply(const std::string& host, const std::atomic<bool>& cancelled)>;

  Ping(std::string host, std::shared_ptr<PingClass> config, Sender sender, WallClock now = {},
       Echo echo = {});
  ~Ping();
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  /// One check, with the time of the connection's last read activity. Main thread.
  void UpdateTime(std::chrono::system_clock::time_point clientLastReadTime);

  bool IsDisconnected() const { return isDisconnected.load(); }
  int32_t CountPingSent() const { return countPingSent.load(); }
  int32_t CountPingSentNoReply() const { return countPingSentNoReply.load(); }
  int32_t CountPingReceived() const { return countPingReceived.load(); }
  std::optional<std::chrono::system_clock::time_point> LastDateTimePingSent() const;
  std::optional<std::chrono::system_clock::time_point> LastDateTimePingReceived() const;
  std::optional<std::chrono::system_clock::time_point> DisconnectTime() const;
  /// The last echo's answer; nothing before the first.
  std::optional<IcmpReply> pingReply() const;

 private:
  struct PingThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  static Logger& Log();
  void SendPing();
  void JoinFinished();

  std::shared_ptr<PingClass> config;
  std::string host;
  Sender sender;
  WallClock now;
  Echo echo;

  std::atomic<bool> isDisconnected = false;
  std::atomic<int32_t> countPingSent = 0;
  std::atomic<int32_t> countPingSentNoReply = 0;
  std::atomic<int32_t> countPingReceived = 0;
  /// Clock ticks; kNever before the first.
  std::atomic<int64_t> lastDateTimePingSent;
  std::atomic<int64_t> lastDateTimePingReceived;
  std::atomic<int64_t> disconnectTime;
  mutable std::mutex replyLock;
  std::optional<IcmpReply> lastReply;
  std::atomic<bool> closing = false;
  std::vector<PingThread> threads;  // main thread only
};

}  // namespace nimbrel
