// What the generic record codec costs against writing the same ship-control fields by hand. The control
// record goes out for every ship every frame, so it is the codec's hottest path.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "foundation/records/client_records.h"

namespace nimbrel {
namespace {

// Both benchmarks start from this record, so they encode the same values. movementInput is not set
// here and keeps the record's own default, which the hand-written side copies along with the rest.
ReqBattlePlayerControl SampleControl() {
  ReqBattlePlayerControl control;
  control.time = 83.25f;
  control.Name = "Commander Vex";
  control.UserId = "64f1c2a9e4b0d3a1f7c85e20";
  control.position = {120.5f, -14.25f, 880.0f};
  control.rotation = {12.0f, 271.5f, -3.0f};
  control.speed = 42.5f;
  control.health = 0.75f;
  control.directionInput = {0.2f, -0.6f, 0.0f};
  control.isFiringInput = 1;
  return control;
}

void RecordCodecRoundTrip(benchmark::State& state) {
  const ReqBattlePlayerControl control = SampleControl();
  for (auto _ : state) {
    const ByteArray bytes = control.Bytes();
    const std::shared_ptr<MessageBase> decoded = MessageBase::Read(bytes);
    benchmark::DoNotOptimize(decoded.get());
  }
}
// The five repetitions produce the median that MedianReporter collects. Without a median for both
// names the budget check skips the pair, so this function's name must also stay equal to the one
// in kBudgets.
BENCHMARK(RecordCodecRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true);

// The same fields, copied into and out of a byte buffer by hand with every bound checked.
struct HandControl {
  // HandWrittenRoundTrip fills the first three members by position, so their order matters. The
  // order of bytes in the record is set by HandWrite and HandRead, not by this struct.
  float time;
  std::string Name;
  std::string UserId;
  float position[3];
  float rotation[3];
  float speed;
  float health;
  float directionInput[3];
  float movementInput[3];
  uint16_t isFiringInput;
};

// Writes into a buffer whose size is fixed at construction and which never grows. position counts
// the bytes written so far and is where the next value goes.
class HandWriter {
 public:
  explicit HandWriter(size_t size) : bytes(size) {}
  template <class T>
  void Put(const T& value) {
    if (position + sizeof value > bytes.size()) throw std::out_of_range("buffer full");
    // memcpy works at any offset, where a typed store would need the position to be aligned for T.
    // The bytes are in the machine's own order.
    std::memcpy(bytes.data() + position, &value, sizeof value);
    position += sizeof value;
  }
  // Writes the length in groups of seven bits, lowest first, with the high bit set on each byte
  // that has a successor, then the characters. A length of 300 becomes 0xAC, 0x02; lengths below
  // 128 take one byte, and empty text is a single 0.
  void PutText(const std::string& text) {
    size_t length = text.size();
    while (length >= 0x80) {
      Put(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Put(static_cast<uint8_t>(length));
    if (position + text.size() > bytes.size()) throw std::out_of_range("buffer full");
    std::memcpy(bytes.data() + position, text.data(), text.size());
    position += text.size();
  }
  ByteArray bytes;
  size_t position = 0;
};

// The mirror of HandWriter. It holds a reference to the bytes, so the buffer must outlive the
// reader.
class HandReader {
 public:
  explicit HandReader(const ByteArray& bytes) : bytes(bytes) {}
  template <class T>
  T Get() {
    T value;
    if (position + sizeof value > bytes.size()) throw std::out_of_range("data ends");
    std::memcpy(&value, bytes.data() + position, sizeof value);
    position += sizeof value;
    return value;
  }
  std::string GetText() {
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Allows five length bytes, at shifts 0 to 28. A sixth is refused, so damaged data cannot
      // keep the loop going or shift past the width of the length.
      if (shift >= 35) throw std::out_of_range("length too long");
      const auto byte = Get<uint8_t>();
      length |= static_cast<size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    // position never exceeds the size, so the subtraction cannot wrap. Adding a length taken from
    // the data to position could overflow where size_t is narrow.
    if (length > bytes.size() - position) throw std::out_of_range("data ends");
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), length);
    position += length;
    return text;
  }
  const ByteArray& bytes;
  size_t position = 0;
};

// Taking the array by reference keeps its length of three in the type, which the range loop needs
// and which makes an array of another length fail to compile.
void PutVector(HandWriter& writer, const float (&vector)[3]) {
  for (float component : vector) writer.Put(component);
}
void GetVector(HandReader& reader, float (&vector)[3]) {
  for (float& component : vector) component = reader.Get<float>();
}

ByteArray HandWrite(const HandControl& control) {
  // Message type, time, four vectors of three floats, speed, health and the firing flag: 64 bytes.
  constexpr size_t kFixedBytes = 2 + 4 + 4 * 3 * 4 + 4 + 4 + 2;
  // Reserves five length bytes for each of the two texts, the most HandReader accepts. For the
  // sample, 64 + 13 + 24 + 10 gives 111 bytes; each length needs only one, so 103 are used and the
  // resize below trims the rest.
  HandWriter writer(kFixedBytes + control.Name.size() + control.UserId.size() + 2 * 5);
  writer.Put(static_cast<uint16_t>(MsgType::ReqBattlePlayerControl));
  writer.Put(control.time);
  writer.PutText(control.Name);
  writer.PutText(control.UserId);
  PutVector(writer, control.position);
  PutVector(writer, control.rotation);
  writer.Put(control.speed);
  writer.Put(control.health);
  PutVector(writer, control.directionInput);
  PutVector(writer, control.movementInput);
  writer.Put(control.isFiringInput);
  writer.bytes.resize(writer.position);
  // The move is needed because a member of a local object is not moved implicitly on return;
  // without it the buffer would be copied and the copy timed.
  return std::move(writer.bytes);
}

// Fields must be read in exactly the order HandWrite puts them, since nothing in the bytes marks
// where one ends. The message type comes first, so another kind of record is refused before its
// fields are misread.
HandControl HandRead(const ByteArray& bytes) {
  HandReader reader(bytes);
  if (reader.Get<uint16_t>() != static_cast<uint16_t>(MsgType::ReqBattlePlayerControl))
    throw std::runtime_error("not a control record");
  HandControl control;
  control.time = reader.Get<float>();
  control.Name = reader.GetText();
  control.UserId = reader.GetText();
  GetVector(reader, control.position);
  GetVector(reader, control.rotation);
  control.speed = reader.Get<float>();
  control.health = reader.Get<float>();
  GetVector(reader, control.directionInput);
  GetVector(reader, control.movementInput);
  control.isFiringInput = reader.Get<uint16_t>();
  return control;
}

void HandWrittenRoundTrip(benchmark::State& state) {
  const ReqBattlePlayerControl sample = SampleControl();
  // The members not listed are zeroed by the aggregate initialisation and then filled below.
  HandControl control{sample.time, sample.Name, sample.UserId};
  for (int i = 0; i < 3; ++i) {
    control.position[i] = sample.position[i];
    control.rotation[i] = sample.rotation[i];
    control.directionInput[i] = sample.directionInput[i];
    control.movementInput[i] = sample.movementInput[i];
  }
  control.speed = sample.speed;
  control.health = sample.health;
  control.isFiringInput = sample.isFiringInput;
  // Compares the bytes once, outside the timed loop, so the ratio in the budget check is between
  // two encoders with identical output. A field added to the record on one side only stops the
  // benchmark here.
  if (HandWrite(control) != sample.Bytes())
    throw std::logic_error("the hand-written copy differs from the codec");
  for (auto _ : state) {
    const ByteArray bytes = HandWrite(control);
    HandControl decoded = HandRead(bytes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(HandWrittenRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace nimbrel
