#pragma once

#include <cstddef>

namespace nimbrel::server {

/// How much a single client may ask of the server before it is taken for a misbehaving one and
/// closed. An honest client in battle sends one control record per ship and frame, some 600 a second
/// with a full arena, plus its log lines; these leave it several times that.
struct ServerLimits {
  /// Records a connection may send each second, over TCP and UDP together.
  double recordsPerSecond = 2000;
  /// Records it may send at once, above the sustained rate.
  double recordBurst = 4000;
  /// Bytes the server may hold for a client that does not read them.
  size_t maxUnsentBytes = size_t{16} * 1024 * 1024;
};

}  // namespace nimbrel::server
