#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/records/fields.h"
#include "foundation/records/message_base.h"

namespace nimbrel::server {

/// One battle as the pilot's client lived it, kept so that it can be played again: every record the
/// server sent from the battle's scene to its scores, and every ship's control record the client
/// reported, which is the ship's course. Each is kept at its moment on the client's clock: a control
/// record carries its own, and a record of the server is put at the client's time as last heard,
/// since the server only ever answers what the client has just sent. The network thread records;
/// any thread may read what is kept.
class BattleRecording {
 public:
  BattleRecording(std::string sessionId, std::string accountId);

  /// A record the client sent. Its time moves the client's clock on; a ship's control record is kept.
  void Heard(const MessageBase& record);
  /// A record the server sent to the client.
  void Sent(const MessageBase& record);

  /// The recording as the client replays it: an MS-NRBF array of encoded records, opened by the
  /// session's hello, with the first record at `start` on the asking client's clock and the rest at
  /// the same distances as they were lived. When the whole would not fit in `largestRecord` bytes,
  /// every ship keeps every second control record, then every fourth, and so on; empty when even the
  /// server's records alone do not fit.
  ByteArray SessionData(float start, size_t largestRecord) const;

  const std::string& SessionId() const { return sessionId; }
  const std::string& AccountId() const { return accountId; }
  /// The records kept so far, the ships' control records among them.
  size_t Size() const;

 private:
  struct Entry {
    float time;
    /// The record's own encoding, never gzip-wrapped, so that its time can be set when it is sent.
    ByteArray encoded;
    /// For a control record, its place in its ship's course (0, 1, 2 …); -1 for the server's records.
    int step;
  };

  std::vector<ByteArray> Records(float start, int stride) const;

  const std::string sessionId;
  const std::string accountId;
  mutable std::mutex lock;
  std::vector<Entry> entries;
  float clientTime = 0;
  std::vector<std::pair<std::string, int>> courseLengths;
};

/// The battles the server has recorded, the latest few, each under the session that flew it.
class BattleRecordings {
 public:
  /// How many recordings are kept; the oldest goes when one more comes.
  static constexpr size_t kKept = 8;

  void Keep(std::shared_ptr<const BattleRecording> recording);
  /// The latest recording of that session, or null.
  std::shared_ptr<const BattleRecording> Find(const std::string& sessionId) const;

 private:
  mutable std::mutex lock;
  std::deque<std::shared_ptr<const BattleRecording>> kept;
};

}  // namespace nimbrel::server
