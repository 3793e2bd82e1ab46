// Cutting the TCP stream into frames, as the transport feeds it one read at a time.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/records/message_framing.h"
#include "hex.h"

namespace nimbrel {
namespace {

using test::FromHex;
using test::Hex;

constexpr size_t kBufferSize = 64;

TEST(MessageFraming, CutsCompleteFramesAndKeepsTheTail) {
  const struct {
    const char* name;
    std::vector<const char*> reads;  // each appended after the tail the previous call kept
    std::vector<const char*> payloads;
    const char* tail;
  } cases[] = {
      {"nothing received", {""}, {}, ""},
      {"an empty frame", {"00000000"}, {""}, ""},
      {"exactly one frame", {"02000000aabb"}, {"aabb"}, ""},
      {"two frames and three bytes of a third", {"02000000aabb01000000cc050000"}, {"aabb", "cc"}, "050000"},
      {"a prefix alone, then its body", {"0a000000", "00112233445566778899"}, {"00112233445566778899"}, ""},
      {"a prefix split across reads", {"0200", "0000aabb"}, {"aabb"}, ""},
      {"a prefix larger than any buffer", {"ffffff7f01"}, {}, "ffffff7f01"},
  };
  for (const auto& c : cases) {
    ByteArray buffer(kBufferSize);
    std::vector<ByteArray> frames;
    int32_t kept = 0;
    for (const char* read : c.reads) {
      const ByteArray bytes = FromHex(read);
      std::copy(bytes.begin(), bytes.end(), buffer.begin() + kept);
      kept = MessageFraming::UnFrame(buffer, kept + static_cast<int32_t>(bytes.size()), frames);
    }
    std::vector<std::string> payloads;
    for (const auto& frame : frames) payloads.push_back(Hex(frame));
    EXPECT_EQ(payloads, std::vector<std::string>(c.payloads.begin(), c.payloads.end())) << c.name;
    EXPECT_EQ(Hex(std::span(buffer).first(static_cast<size_t>(kept))), c.tail) << c.name;
  }
}

TEST(MessageFraming, RefusesANegativeLengthAndKeepsWhatCameBefore) {
  ByteArray buffer = FromHex("01000000aaffffffff");
  const ByteArray before = buffer;
  std::vector<ByteArray> frames;
  EXPECT_THROW(MessageFraming::UnFrame(buffer, static_cast<int32_t>(buffer.size()), frames), DecodeError);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(Hex(frames[0]), "aa");
  EXPECT_EQ(buffer, before);
  EXPECT_THROW(MessageFraming::UnFrame(buffer, static_cast<int32_t>(buffer.size()) + 1, frames),
               std::out_of_range);
}

TEST(MessageFraming, FramesAndPrintsBytes) {
  EXPECT_EQ(Hex(MessageFraming::Frame({})), "00000000");
  EXPECT_EQ(Hex(MessageFraming::Frame(FromHex("0b00000080bf"))), "060000000b00000080bf");
  const ByteArray bytes = FromHex("001fab");
  EXPECT_EQ(MessageFraming::ByteArrayToString(bytes, 2), "00 1f ");
}

}  // namespace
}  // namespace nimbrel
