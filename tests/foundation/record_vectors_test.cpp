// Every record against the vectors that an independent implementation wrote: decoding the bytes gives
// the fields in the same order, encoding the fields gives the bytes, and a built-in record encodes as
// the defaults file says.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/config/foundation_config.h"
#include "foundation/records/record_factory.h"
#include "hex.h"

namespace nimbrel {
namespace {

using test::FromHex;
using test::Hex;

struct Vector {
  std::string name;
  uint16_t code;
  std::string fields;  // JSON text
  std::string hex;
};

void PrintTo(const Vector& vector, std::ostream* out) {
  *out << vector.name;
}

std::vector<Vector> LoadVectors(const std::string& file) {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/vectors/" + file);
  std::stringstream text;
  text << in.rdbuf();
  const JsonValue entries = JsonValue::Parse(text.str());
  std::vector<Vector> vectors;
  for (size_t i = 0; i < entries.Size(); ++i) {
    const JsonValue entry = entries.At(i);
    vectors.push_back({entry.Get("name").AsText(), static_cast<uint16_t>(entry.Get("code").AsInt()),
                       entry.Get("fields").Dump(), entry.Get("hex").AsText()});
  }
  return vectors;
}

// Both sides pass through the same JSON library, so equal documents give equal text.
std::string Normal(const std::string& json) {
  return JsonValue::Parse(json).Dump();
}

// Decoding a server or upload configuration overwrites its class-wide fields, as it does in the game;
// each case puts them back so that the built-in values hold for the next.
class ClassWideFieldsKept : public testing::TestWithParam<Vector> {
 protected:
  void SetUp() override { saved = {ServerConfigClass().Bytes(), S3UploadConfig().Bytes()}; }
  void TearDown() override {
    for (const ByteArray& bytes : saved) MessageBase::Read(bytes);
  }

 private:
  std::vector<ByteArray> saved;
};
class RecordVectors : public ClassWideFieldsKept {};
class DefaultRecords : public ClassWideFieldsKept {};

TEST_P(RecordVectors, DecodeToTheirFieldsAndEncodeBack) {
  const Vector& vector = GetParam();
  const auto type = static_cast<MsgType>(vector.code);
  ASSERT_EQ(MsgTypeName(type), vector.name);

  const ByteArray bytes = FromHex(vector.hex);
  const std::shared_ptr<MessageBase> decoded = MessageBase::Read(bytes);
  ASSERT_TRUE(decoded) << "no record class for " << vector.name;
  EXPECT_EQ(decoded->msgType, type);
  EXPECT_EQ(ToJsonText(*decoded), Normal(vector.fields));

  const std::shared_ptr<MessageBase> built = CreateRecord(type);
  ASSERT_TRUE(built);
  built->ReadJson(JsonValue::Parse(vector.fields));
  EXPECT_EQ(Hex(built->Bytes()), vector.hex);
}

TEST_P(DefaultRecords, EncodeAsTheDefaultsFileSays) {
  const Vector& vector = GetParam();
  const std::shared_ptr<MessageBase> built = CreateRecord(static_cast<MsgType>(vector.code));
  ASSERT_TRUE(built) << "no record class for " << vector.name;
  EXPECT_EQ(ToJsonText(*built), Normal(vector.fields));
  EXPECT_EQ(Hex(built->Bytes()), vector.hex);
}

std::string NameOf(const testing::TestParamInfo<Vector>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Records, RecordVectors, testing::ValuesIn(LoadVectors("records.json")), NameOf);
INSTANTIATE_TEST_SUITE_P(Defaults, DefaultRecords, testing::ValuesIn(LoadVectors("defaults.json")), NameOf);

}  // namespace
}  // namespace nimbrel
