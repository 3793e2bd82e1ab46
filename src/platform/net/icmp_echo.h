#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace nimbrel {

/// How an echo request ended.
enum class IcmpStatus { Success, TimedOut, DestinationUnreachable, NotPermitted, Failed };

std::string_view IcmpStatusName(IcmpStatus status);

struct IcmpReply {
  IcmpStatus status = IcmpStatus::Failed;
  std::chrono::milliseconds roundTrip{0};
};

/// One ICMP echo request to a host, waiting for its reply. An unprivileged datagram socket is tried
/// first and a raw socket after it, which needs the right to open one; without either the answer is
/// NotPermitted. Blocks the calling thread for at most `timeout`, or less once `cancelled` is set.
/// Throws std::runtime_error when the host's name cannot be resolved.
namespace IcmpEcho {

constexpr std::chrono::milliseconds kDefaultTimeout{1000};

IcmpReply Send(const std::string& host, std::chrono::milliseconds timeout = kDefaultTimeout,
               const std::atomic<bool>* cancelled = nullptr);

}  // namespace IcmpEcho
}  // namespace nimbrel
