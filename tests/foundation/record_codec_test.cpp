#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/records/client_records.h"
#include "foundation/records/record_factory.h"

namespace nimbrel {
namespace {

std::string Hex(const ByteArray& bytes) {
  std::string text;
  for (uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

TEST(RecordCodec, PingIsTypeCodeAndTime) {
  ReqPing ping;
  EXPECT_EQ(Hex(ping.Bytes()), "0b00000080bf");
}

TEST(RecordCodec, DesignEventRoundTrips) {
  ReqDesignEvent event;
  event.name = "PointerClick_ToBattle";
  event.value = -7;
  event.time = 1.5f;
  const auto decoded = std::dynamic_pointer_cast<ReqDesignEvent>(MessageBase::Read(event.Bytes()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->name, event.name);
  EXPECT_EQ(decoded->value, -7);
  EXPECT_EQ(decoded->time, 1.5f);
  EXPECT_EQ(decoded->ToString(), R"(ReqDesignEvent{"time":1.5,"name":"PointerClick_ToBattle","value":-7})");
}

TEST(RecordCodec, ListOfTextsTravelsAsAWrappedJsonText) {
  ByteWriter writer;
  codec::WriteTextList(writer, {"Hangar", "Battle"});
  const std::string json = R"({"array":["Hangar","Battle"]})";
  ASSERT_EQ(writer.Size(), 1 + json.size());
  EXPECT_EQ(writer.Data()[0], json.size());
  ByteReader reader(writer.Data());
  EXPECT_EQ(codec::ReadTextList(reader), (std::vector<std::string>{"Hangar", "Battle"}));

  ByteWriter broken;
  broken.Text(R"({"array":[1]})");
  ByteReader brokenReader(broken.Data());
  EXPECT_THROW(codec::ReadTextList(brokenReader), DecodeError);
}

}  // namespace
}  // namespace nimbrel
