#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/records/message_base.h"
#include "foundation/records/message_framing.h"
#include "foundation/serialization/serialization.h"
#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_refusal.h"

namespace nimbrel::FuzzInputs {
namespace {

// The transport's receive buffer is Connection.MaxMessageSize bytes; a smaller one reaches its
// overflow handling with inputs the fuzzer can make.
constexpr size_t kReceiveBuffer = 64 * 1024;

/// Decodes one record, then writes it out and reads it back as the log and the replay would.
void DecodeRecord(std::span<const uint8_t> payload) {
  std::shared_ptr<MessageBase> record;
  Refusable([&] { record = MessageBase::Read(payload); });
  if (!record) return;
  (void)record->ToString();
  Refusable([&] {
    ByteWriter writer;
    record->Write(writer);
    std::shared_ptr<MessageBase> again = MessageBase::Read(writer.Data());
    if (!again) std::terminate();  // a record the client wrote itself must read back
    ByteWriter rewritten;
    again->Write(rewritten);
    if (rewritten.Data() != writer.Data()) std::terminate();
  });
}

}  // namespace

void RecordStream(std::span<const uint8_t> bytes) {
  Quiet();
  if (bytes.empty()) return;
  const size_t piece = 1 + bytes[0] % 64 * 97;
  bytes = bytes.subspan(1);
  std::vector<uint8_t> buffer(kReceiveBuffer);
  size_t filled = 0;
  for (size_t at = 0; at < bytes.size();) {
    const size_t count = std::min({piece, bytes.size() - at, buffer.size() - filled});
    if (count == 0) return;  // a frame longer than the buffer: the transport closes the stream here
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count,
                buffer.begin() + static_cast<std::ptrdiff_t>(filled));
    at += count;
    std::vector<ByteArray> frames;
    bool intact = true;
    try {
      filled =
          static_cast<size_t>(MessageFraming::UnFrame(buffer, static_cast<int32_t>(filled + count), frames));
    } catch (const DecodeError&) {
      intact = false;
    }
    for (const ByteArray& frame : frames) DecodeRecord(frame);
    if (!intact) return;
  }
}

void ObjectGraph(std::span<const uint8_t> bytes) {
  Quiet();
  Refusable([&] {
    const auto session = Serialization::FromByteArray<std::vector<ByteArray>>(bytes);
    if (session)
      for (const ByteArray& record : *session) DecodeRecord(record);
  });
  Refusable([&] {
    const auto graph = Serialization::FromByteArray<NavGraphData>(bytes);
    if (graph) (void)Serialization::ToByteArray(*graph);
  });
}

}  // namespace nimbrel::FuzzInputs
