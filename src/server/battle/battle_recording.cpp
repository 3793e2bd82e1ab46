#include "server/battle/battle_recording.h"

#include <algorithm>
#include <cstring>

#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/serialization/serialization.h"

namespace nimbrel::server {
namespace {

// A message is its u16 type code, then its time, then its own fields.
constexpr size_t kTimeOffset = sizeof(uint16_t);
// The stride past which thinning the courses gives up: by then a ship keeps one step in a thousand.
constexpr int kLargestStride = 1024;

ByteArray Encode(const MessageBase& record) {
  ByteWriter writer;
  record.Write(writer);
  return writer.Take();
}

void SetTime(ByteArray& encoded, float time) {
  if (encoded.size() >= kTimeOffset + sizeof(float)) std::memcpy(&encoded[kTimeOffset], &time, sizeof(float));
}

}  // namespace

BattleRecording::BattleRecording(std::string sessionId, std::string accountId)
    : sessionId(std::move(sessionId)), accountId(std::move(accountId)) {
  // The hello names the session, so that the replaying client knows which one it plays.
  ResHello hello;
  hello.SessionId = this->sessionId;
  entries.push_back({0.0f, Encode(hello), -1});
}

void BattleRecording::Heard(const MessageBase& record) {
  std::lock_guard guard(lock);
  // A record sent before the client's clock ran, or from another thread, carries no time.
  if (record.time >= 0) clientTime = std::max(clientTime, record.time);
  const auto* control = dynamic_cast<const ReqBattlePlayerControl*>(&record);
  if (!control) return;
  auto course = std::find_if(courseLengths.begin(), courseLengths.end(),
                             [&](const auto& known) { return known.first == control->UserId; });
  if (course == courseLengths.end()) course = courseLengths.insert(course, {control->UserId, 0});
  entries.push_back({clientTime, Encode(record), course->second++});
}

void BattleRecording::Sent(const MessageBase& record) {
  std::lock_guard guard(lock);
  if (entries.size() == 1) entries.front().time = clientTime;
  entries.push_back({clientTime, Encode(record), -1});
}

size_t BattleRecording::Size() const {
  std::lock_guard guard(lock);
  return entries.size();
}

std::vector<ByteArray> BattleRecording::Records(float start, int stride) const {
  std::vector<ByteArray> records;
  const float first = entries.front().time;
  for (const Entry& entry : entries) {
    if (entry.step >= 0 && entry.step % stride != 0) continue;
    ByteArray encoded = entry.encoded;
    SetTime(encoded, start + (entry.time - first));
    records.push_back(std::move(encoded));
  }
  return records;
}

ByteArray BattleRecording::SessionData(float start, size_t largestRecord) const {
  std::lock_guard guard(lock);
  for (int stride = 1; stride <= kLargestStride; stride *= 2) {
    ResUserSessionDetails details;
    details.sessionData = Serialization::ToByteArray(Records(start, stride));
    if (details.Bytes().size() <= largestRecord) return std::move(details.sessionData);
  }
  return {};
}

void BattleRecordings::Keep(std::shared_ptr<const BattleRecording> recording) {
  if (!recording) return;
  std::lock_guard guard(lock);
  kept.push_back(std::move(recording));
  while (kept.size() > kKept) kept.pop_front();
}

std::shared_ptr<const BattleRecording> BattleRecordings::Find(const std::string& sessionId) const {
  std::lock_guard guard(lock);
  for (auto recording = kept.rbegin(); recording != kept.rend(); ++recording)
    if ((*recording)->SessionId() == sessionId) return *recording;
  return nullptr;
}

}  // namespace nimbrel::server
