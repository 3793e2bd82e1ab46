// The codec's edges: where gzip starts, what it refuses, what it skips and what it never logs.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "foundation/log/logger.h"
#include "foundation/records/client_records.h"
#include "foundation/records/gzip.h"
#include "foundation/records/record_factory.h"
#include "foundation/records/server_records.h"
#include "hex.h"

namespace nimbrel {
namespace {

using test::FromHex;
using test::Hex;

ByteArray Concat(std::initializer_list<ByteArray> parts) {
  ByteArray all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

ByteArray I32(int32_t value) {
  ByteWriter writer;
  writer.I32(value);
  return writer.Take();
}

// The wrapper's kind, a stated length and a gzip member of `plain`.
ByteArray Wrapper(const ByteArray& plain, int32_t stated) {
  ByteArray packed = GZip::Compress(plain);
  const ByteArray length = I32(stated);
  std::copy(length.begin(), length.end(), packed.begin());
  return Concat({FromHex("0100"), packed});
}

ByteArray Wrapper(const ByteArray& plain) {
  return Wrapper(plain, static_cast<int32_t>(plain.size()));
}

/// The lines the loggers write while it lives.
class CapturedLog {
 public:
  CapturedLog() {
    Logger::SetEngineSink([this](LogLevel level, const std::string& line) {
      std::lock_guard guard(lock);
      lines.emplace_back(level, line);
    });
  }
  ~CapturedLog() { Logger::SetEngineSink({}); }

  int Count(LogLevel level, std::string_view text) {
    std::lock_guard guard(lock);
    int count = 0;
    for (const auto& [lineLevel, line] : lines) count += lineLevel == level && line.ends_with(text);
    return count;
  }
  bool Has(LogLevel level, std::string_view start) {
    std::lock_guard guard(lock);
    for (const auto& [lineLevel, line] : lines)
      if (lineLevel == level && line.find(std::string(" : ") + std::string(start)) != std::string::npos)
        return true;
    return false;
  }

 private:
  std::mutex lock;
  std::vector<std::pair<LogLevel, std::string>> lines;
};

const std::string kPingHex = "0b00000080bf";  // ReqPing with time -1
constexpr size_t kWrapperHeader = 6;          // the wrapper's kind and stated length
constexpr size_t kGzipHeader = 10;            // a gzip member's fixed header

TEST(RecordCodec, WritesTextLengthsInSevenBitGroups) {
  const struct {
    size_t length;
    const char* prefix;
  } cases[] = {{0, "00"}, {127, "7f"}, {128, "8001"}, {200, "c801"}, {16384, "808001"}};
  for (const auto& c : cases) {
    ResAssetHighlight highlight;
    highlight.name = std::string(c.length, 'a');
    const ByteArray bytes = highlight.Bytes();
    EXPECT_EQ(Hex(std::span(bytes).subspan(6, std::string_view(c.prefix).size() / 2)), c.prefix) << c.length;
    const auto decoded = std::dynamic_pointer_cast<ResAssetHighlight>(MessageBase::Read(bytes));
    ASSERT_TRUE(decoded) << c.length;
    EXPECT_EQ(decoded->name, highlight.name) << c.length;
  }
}

TEST(RecordCodec, WrapsInGzipOnlyAboveTheThresholdAndNeverAScreenshot) {
  const int32_t threshold = GzipThreshold();
  // Type code, time and a byte count come before the payload of both records; the screenshot also
  // has its empty comment.
  const size_t testRunOverhead = 10;
  const size_t screenshotOverhead = 11;
  const struct {
    const char* name;
    bool screenshot;
    int32_t overThreshold;
    bool wrapped;
  } cases[] = {
      {"exactly the threshold", false, 0, false},
      {"one byte more", false, 1, true},
      {"a screenshot one byte more", true, 1, false},
      {"a screenshot far above", true, threshold, false},
  };
  for (const auto& c : cases) {
    CapturedLog log;
    const size_t plainSize = static_cast<size_t>(threshold + c.overThreshold);
    std::shared_ptr<MessageBase> record;
    if (c.screenshot) {
      auto shot = std::make_shared<ReqScreenShot>();
      shot->screenshot.assign(plainSize - screenshotOverhead, 0x5A);
      record = shot;
    } else {
      auto run = std::make_shared<ResTestRunMessage>();
      run->msgData.assign(plainSize - testRunOverhead, 0x5A);
      record = run;
    }
    const ByteArray bytes = record->Bytes();
    if (!c.wrapped) {
      EXPECT_EQ(bytes.size(), plainSize) << c.name;
      EXPECT_EQ(bytes[0], static_cast<uint8_t>(record->msgType)) << c.name;
      continue;
    }
    ASSERT_GE(bytes.size(), kWrapperHeader) << c.name;
    EXPECT_EQ(Hex(std::span(bytes).first(kWrapperHeader)), "0100" + Hex(I32(static_cast<int32_t>(plainSize))))
        << c.name;
    EXPECT_LT(bytes.size(), plainSize) << c.name;
    EXPECT_TRUE(log.Has(LogLevel::INFO, fmt::format("Gziped message of type ResTestRunMessage from {} to {}",
                                                    plainSize, bytes.size())))
        << c.name;
    const auto decoded = MessageBase::Read(bytes);
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(ToJsonText(*decoded), ToJsonText(*record)) << c.name;
  }
}

TEST(RecordCodec, ReadsNothingForCodesWithoutARecordClass) {
  for (const int code : {0, 99, 103, 106, 176, 177, 0xFFFF}) {
    CapturedLog log;
    ByteWriter writer;
    writer.U16(static_cast<uint16_t>(code));
    writer.F32(1.0f);
    EXPECT_EQ(MessageBase::Read(writer.Data()), nullptr) << code;
    EXPECT_EQ(log.Count(LogLevel::WARN, "Parsing bad bytes"), 1) << code;
  }
}

ByteArray AssetCreateBytes(const std::string& name) {
  ResAssetCreate create;
  create.name = name;
  return create.Bytes();
}

TEST(RecordCodec, RefusesDataThatIsCutDamagedOrHostile) {
  const ByteArray ping = FromHex(kPingHex);
  const auto assetsCreate = [](const ByteArray& elements, int32_t count) {
    return Concat({FromHex("25000000803f0178"), I32(count), elements});
  };
  const struct {
    const char* name;
    std::function<ByteArray()> bytes;
    const char* error;
  } cases[] = {
      {"cut inside a float", [] { return FromHex("0b000000"); }, "data ends inside a number"},
      {"cut inside a text", [] { return FromHex("2f000000803f05616263"); }, "data ends inside text"},
      {"a byte array cut short", [] { return FromHex("a1000000803f050000000102"); },
       "data ends inside a byte array"},
      {"a text list that is no list", [] { return FromHex("2d000000803f0378797a"); }, "bad list of texts"},
      {"a negative record count", [&] { return assetsCreate({}, -1); }, "negative count"},
      {"a record count beyond the data", [&] { return assetsCreate({}, 1000); },
       "data ends inside a record array"},
      {"a nested record of the wrong class", [&] { return assetsCreate(FromHex("2800000080bf000000"), 1); },
       "wrong class"},
      {"a gzip length above 64 MiB", [&] { return Wrapper(ping, GZip::kMaxInflatedSize + 1); },
       "above the limit"},
      {"a negative gzip length", [&] { return Wrapper(ping, -1); }, "negative gzip length"},
      {"gzip that inflates to less than stated", [&] { return Wrapper(ping, 7); }, "shorter than stated"},
      {"gzip that inflates to more than stated", [&] { return Wrapper(ping, 5); }, "longer than stated"},
      {"gzip inside gzip", [&] { return Wrapper(Wrapper(ping)); }, "inside another"},
      {"a damaged gzip member",
       [&] {
         ByteArray wrapped = Wrapper(ping);
         wrapped[kWrapperHeader + kGzipHeader] = 0xFF;  // a block of the reserved kind
         return wrapped;
       },
       "damaged gzip data"},
      {"a gzip member cut short",
       [&] {
         ByteArray wrapped = Wrapper(ping);
         wrapped.resize(wrapped.size() - 4);
         return wrapped;
       },
       "ends early"},
  };
  for (const auto& c : cases) {
    const ByteArray bytes = c.bytes();
    try {
      MessageBase::Read(bytes);
      ADD_FAILURE() << c.name << " was read";
    } catch (const DecodeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

TEST(RecordCodec, ReadsOnPastWhatItMaySkip) {
  CapturedLog log;
  // Two elements: the first a code that names no record, so it stays empty and reading goes on.
  const ByteArray bytes = Concat(
      {FromHex("25000000803f0178"), I32(2), FromHex("6300"), AssetCreateBytes("Ship"), FromHex("deadbeef")});
  const auto decoded = std::dynamic_pointer_cast<ResAssetsCreate>(MessageBase::Read(bytes));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->id, "x");
  ASSERT_EQ(decoded->assets.size(), 2u);
  EXPECT_EQ(decoded->assets[0], nullptr);
  ASSERT_TRUE(decoded->assets[1]);
  EXPECT_EQ(decoded->assets[1]->name, "Ship");
  EXPECT_EQ(decoded->MissingRecord(), "assets[0]");
  EXPECT_EQ(log.Count(LogLevel::WARN, "Parsing bad bytes"), 1);

  const auto ping = MessageBase::Read(FromHex(kPingHex + "deadbeef"));
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->msgType, MsgType::ReqPing);
  EXPECT_EQ(ping->time, -1.0f);
}

TEST(RecordCodec, InflatesAWrapperOfExactlyTheLargestStatedLength) {
  ResTestRunMessage run;
  const size_t testRunOverhead = 10;
  run.msgData.assign(GZip::kMaxInflatedSize - testRunOverhead, 0x11);
  const ByteArray wrapped = run.Bytes();
  ASSERT_EQ(Hex(std::span(wrapped).first(kWrapperHeader)), "0100" + Hex(I32(GZip::kMaxInflatedSize)));
  const auto decoded = std::dynamic_pointer_cast<ResTestRunMessage>(MessageBase::Read(wrapped));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->msgData.size(), run.msgData.size());
}

TEST(RecordCodec, RefusesNestingDeeperThanAnyRealRecord) {
  ResAssetsCreate create;
  create.id = "x";
  create.assets.push_back(std::make_shared<ResAssetCreate>());
  const ByteArray bytes = create.Bytes();  // two levels: the list and its element
  const struct {
    int alreadyNested;
    bool refused;
  } cases[] = {{kMaxRecordNesting - 2, false}, {kMaxRecordNesting - 1, true}};
  for (const auto& c : cases) {
    ByteReader reader(bytes);
    reader.depth = c.alreadyNested;
    if (c.refused) {
      EXPECT_THROW(MessageBase::Read(reader), DecodeError) << c.alreadyNested;
    } else {
      EXPECT_TRUE(MessageBase::Read(reader)) << c.alreadyNested;
    }
  }
}

TEST(RecordCodec, FailsToEncodeAMissingNestedRecordAndSaysWhich) {
  ResAssetsCreate create;
  create.id = "x";
  create.assets.push_back(nullptr);
  ReqHello hello;
  hello.systemInfo = nullptr;
  const struct {
    const MessageBase& record;
    const char* error;
    const char* line;
  } cases[] = {
      {create, "missing element",
       "Failed while trying to write fied assets of type ResAssetCreate[] for message ResAssetsCreate "
       "of value [null]"},
      {hello, "missing record",
       "Failed while trying to write fied systemInfo of type UserSystemInfo for message ReqHello of value "},
  };
  for (const auto& c : cases) {
    CapturedLog log;
    try {
      c.record.Bytes();
      ADD_FAILURE() << "encoded " << c.line;
    } catch (const EncodeError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    EXPECT_EQ(log.Count(LogLevel::WARN, c.line), 1) << c.line;
    EXPECT_EQ(log.Count(LogLevel::WARN, std::string(" : ") + c.error), 1) << c.error;
  }
}

TEST(RecordCodec, MasksPasswordsInTheRecordText) {
  ResUserRegister account;
  account._id = "u1";
  account.password = "hunter2";
  EXPECT_EQ(account.ToString(),
            R"(ResUserRegister{"time":-1.0,"_id":"u1","password":"********","email":""})");

  const struct {
    const char* key;
    bool masked;
  } keys[] = {{"password", true}, {"Password", true}, {"passwords", false}, {"_id", false}};
  for (const auto& k : keys) {
    JsonWriter json(/*maskPasswords=*/true);
    json.BeginObject();
    json.Key("nested");
    json.BeginObject();
    json.Key(k.key);
    json.Text("hunter2");
    json.EndObject();
    json.EndObject();
    EXPECT_EQ(json.Dump().find("hunter2") == std::string::npos, k.masked) << k.key;
  }
}

TEST(RecordCodec, NeverLogsScreenshotsControlsOrPerformance) {
  const struct {
    MsgType type;
    bool logged;
  } cases[] = {{MsgType::ReqScreenShot, false},
               {MsgType::ReqBattlePlayerControl, false},
               {MsgType::ReqPerf, false},
               {MsgType::ReqBattlePlayerShot, true},
               {MsgType::ReqLog, true}};
  for (const auto& c : cases) EXPECT_EQ(MessageBase::CanLog(c.type), c.logged) << MsgTypeName(c.type);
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
