/*
 * Compares the time of the last read with the clock and, when the connection has been quiet too
 * long, starts a short-lived thread that sends one ping. The main thread alone handles the thread
 * list and the flag; the workers share the counters and times with it through atomics, and the
 * echo's answer through a mutex.
 */
#include "client/watchdog/ping.h"

#include <exception>
#include <limits>

#include "client/watchdog/clock_text.h"
#include "foundation/records/client_records.h"

namespace nimbrel {
namespace {

using WallTime = std::chrono::system_clock::time_point;
// The lowest tick value stands for no time at all, which lets an optional time fit in one atomic
// integer.
constexpr int64_t kNever = std::numeric_limits<int64_t>::min();

int64_t Ticks(WallTime moment) {
  return moment.time_since_epoch().count();
}

std::optional<WallTime> Moment(int64_t ticks) {
  if (ticks == kNever) return std::nullopt;
  return WallTime(WallTime::duration(ticks));
}

// Counting in double keeps fractions: a setting of 0.5 stays half a second, where whole seconds
// would make it 0.
std::chrono::duration<double> SecondsOf(float seconds) {
  return std::chrono::duration<double>(seconds);
}

}  // namespace

Logger& Ping::Log() {
  static Logger log = Logger::Get("Ping", LogLevel::DEBUG);
  return log;
}

// A null config is replaced by the defaults, so the methods below use it without a check.
Ping::Ping(std::string host, std::shared_ptr<PingClass> config, Sender sender, WallClock now, Echo echo)
    : config(config ? std::move(config) : std::make_shared<PingClass>()),
      host(std::move(host)),
      sender(std::move(sender)),
      now(now ? std::move(now) : WallClock(&std::chrono::system_clock::now)),
      echo(echo ? std::move(echo) : Echo([](const std::string& target, const std::atomic<bool>& cancelled) {
        return IcmpEcho::Send(target, IcmpEcho::kDefaultTimeout, &cancelled);
      })),
      lastDateTimePingSent(kNever),
      lastDateTimePingReceived(kNever),
      disconnectTime(kNever) {}

// The workers use this object's members, so they must end before it does. Setting closing first
// lets a waiting echo give up, where join would otherwise sit out its timeout.
Ping::~Ping() {
  closing = true;
  for (auto& ping : threads) ping.thread.join();
}

std::optional<WallTime> Ping::LastDateTimePingSent() const {
  return Moment(lastDateTimePingSent.load());
}

std::optional<WallTime> Ping::LastDateTimePingReceived() const {
  return Moment(lastDateTimePingReceived.load());
}

std::optional<WallTime> Ping::DisconnectTime() const {
  return Moment(disconnectTime.load());
}

std::optional<IcmpReply> Ping::pingReply() const {
  std::lock_guard guard(replyLock);
  return lastReply;
}

void Ping::UpdateTime(WallTime clientLastReadTime) {
  JoinFinished();
  const WallTime current = now();
  // Before the first ping there is no interval to wait for. The early return skips the rest of the
  // check too, so the flag and the count stay as they are until the interval has passed.
  if (const auto sent = LastDateTimePingSent();
      sent && current - *sent < SecondsOf(config->SecondsBetweenPingReq))
    return;

  const std::chrono::duration<double> idle = current - clientLastReadTime;
  const auto trace = [&] {
    return Concat("DateTime.Now: ", DateText(current), " diff: ", SecondsText(idle),
                  " clientLastReadTime: ", DateText(clientLastReadTime),
                  " CountPingSentNoReply:", countPingSentNoReply.load());
  };
  if (Log().Passes(LogLevel::TRACE)) Log().t(trace());

  const auto threshold = SecondsOf(config->SecondsToSendPing);
  if (idle <= threshold) {
    if (isDisconnected.exchange(false)) {
      const auto since = Moment(disconnectTime.load()).value_or(current);
      Log().d("Now connected after being disconnected. Was disconnected for",
              SecondsText(std::chrono::duration<double>(current - since)));
    }
    countPingSentNoReply = 0;
  }
  // With a limit of 3, the third unanswered ping brings the count to 3 and a later check raises
  // the flag.
  if (countPingSentNoReply.load() >= config->CountDroppedPingsToDisconnect) {
    Log().d(trace());
    disconnectTime = Ticks(current);
    isDisconnected = true;
  }
  if (idle > threshold) {
    Log().d("IdleTimeToSendPing, data read at ", DateText(clientLastReadTime), " now is ", DateText(current),
            " diff.TotalSeconds: ", SecondsText(idle));
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, finished] {
      SendPing();
      finished->store(true);
    });
    threads.push_back(PingThread{std::move(thread), std::move(finished)});
  }
}

// An entry is joined before it is erased, as destroying a std::thread that is still joinable ends
// the process.
void Ping::JoinFinished() {
  for (auto it = threads.begin(); it != threads.end();) {
    if (!it->finished->load()) {
      ++it;
      continue;
    }
    it->thread.join();
    it = threads.erase(it);
  }
}

void Ping::SendPing() {
  ++countPingSent;
  lastDateTimePingSent = Ticks(now());
  // Counted before sending, so a ping whose sending throws counts as unanswered too.
  ++countPingSentNoReply;
  try {
    if (sender) sender(std::make_shared<ReqPing>());
    if (!config->EnableICMP) return;
    const IcmpReply reply = echo(host, closing);
    {
      std::lock_guard guard(replyLock);
      lastReply = reply;
    }
    if (reply.status != IcmpStatus::Success) {
      Log().w("Ping status is not success: ", IcmpStatusName(reply.status));
      return;
    }
    ++countPingReceived;
    lastDateTimePingReceived = Ticks(now());
    Log().d("Count ping received: ", countPingReceived.load());
  } catch (const std::exception& error) {
    // An exception that left the thread's function would end the process.
    Log().w("Failed while sending ping: ", error.what());
  }
}

}  // namespace nimbrel
