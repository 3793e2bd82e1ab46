// The object-graph stream in general: what is read writes back the same, however deep, and damaged or
// hostile streams are refused cleanly.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>

#include "foundation/serialization/graph_reader.h"
#include "foundation/serialization/graph_writer.h"

namespace nimbrel {
namespace {

ByteArray Load(const std::string& name) {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/vectors/" + name, std::ios::binary);
  return ByteArray(std::istreambuf_iterator<char>(in), {});
}

ByteArray FromHex(std::string hex) {
  std::erase(hex, ' ');
  ByteArray bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

void AcceptAll(const ClassLayout&, const ObjectGraph&) {}

ObjectGraph Read(std::span<const uint8_t> bytes) {
  return GraphReader::Read(bytes, AcceptAll);
}

TEST(GraphStream, VectorsWriteBackByteForByte) {
  for (const char* name : {"nav-graph.bytes", "recorded-session.bytes"}) {
    const ByteArray bytes = Load(name);
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(GraphWriter::Write(Read(bytes)), bytes) << name;
  }
}

TEST(GraphStream, EveryKindOfValueTravels) {
  ObjectGraph graph;
  graph.libraries = {"Game"};
  const std::vector<std::pair<const char*, GraphValue>> members = {
      {"flag", GraphValue::Primitive(PrimitiveType::Boolean, 1)},
      {"byte", GraphValue::Primitive(PrimitiveType::Byte, 0xAB)},
      {"letter", GraphValue::Primitive(PrimitiveType::Char, 0xA7D8)},  // a two-byte UTF-8 character
      {"wide", GraphValue::Primitive(PrimitiveType::Double, std::bit_cast<uint64_t>(-2.5))},
      {"small", GraphValue::Primitive(PrimitiveType::Int16, 0xFFFE)},
      {"large", GraphValue::Primitive(PrimitiveType::Int64, 1ULL << 40)},
      {"signed", GraphValue::Primitive(PrimitiveType::SByte, 0x80)},
      {"speed", GraphValue::Single(1.5f)},
      {"span", GraphValue::Primitive(PrimitiveType::TimeSpan, 600000000)},
      {"date", GraphValue::Primitive(PrimitiveType::DateTime, 0x08D0000000000000)},
      {"u16", GraphValue::Primitive(PrimitiveType::UInt16, 65535)},
      {"u32", GraphValue::Primitive(PrimitiveType::UInt32, 4000000000)},
      {"u64", GraphValue::Primitive(PrimitiveType::UInt64, ~0ULL)},
  };
  ClassLayout all{"Kinds", 0, {}, {}};
  for (const auto& [name, value] : members) {
    all.memberNames.emplace_back(name);
    all.memberTypes.push_back(MemberType{BinaryType::Primitive, value.type});
  }
  all.memberNames.insert(all.memberNames.end(), {"name", "anything", "list", "texts", "again"});
  all.memberTypes.insert(
      all.memberTypes.end(),
      {MemberType{BinaryType::String}, MemberType{BinaryType::Object}, MemberType{BinaryType::ObjectArray},
       MemberType{BinaryType::StringArray}, MemberType{BinaryType::Class, PrimitiveType::None, "Kinds", 0}});
  graph.classes.push_back(all);
  graph.root = GraphValue::Reference(graph.Add(GraphObject{}));
  const uint32_t name = graph.Add(GraphObject{GraphObject::Kind::Text, true, 0, {}, {}, {}, "Hangar \u0645"});
  const uint32_t list =
      graph.Add(GraphObject{GraphObject::Kind::Array, false, 0, MemberType{BinaryType::Object}});
  const uint32_t texts =
      graph.Add(GraphObject{GraphObject::Kind::Array, false, 0, MemberType{BinaryType::String}});
  graph.objects[list].values = {GraphValue::Int32(-9), GraphValue{}, GraphValue{},
                                GraphValue::Reference(name), GraphValue::Reference(graph.root.object)};
  graph.objects[texts].values = {GraphValue::Reference(name), GraphValue{}};
  auto& root = graph.objects[graph.root.object].values;
  for (const auto& member : members) root.push_back(member.second);
  root.insert(root.end(), {GraphValue::Reference(name), GraphValue::Single(7), GraphValue::Reference(list),
                           GraphValue::Reference(texts), GraphValue::Reference(graph.root.object)});

  const ByteArray bytes = GraphWriter::Write(graph);
  const ObjectGraph back = Read(bytes);
  EXPECT_EQ(GraphWriter::Write(back), bytes);
  const GraphObject& kinds = back.Target(back.root);
  for (const auto& [member, value] : members) EXPECT_EQ(*back.Member(kinds, member), value) << member;
  EXPECT_EQ(back.Target(*back.Member(kinds, "name")).text, "Hangar \u0645");
  EXPECT_EQ(back.Member(kinds, "anything")->AsSingle(), 7);
  const GraphObject& backList = back.Target(*back.Member(kinds, "list"));
  ASSERT_EQ(backList.values.size(), 5u);
  EXPECT_EQ(backList.values[0].AsInt32(), -9);
  EXPECT_TRUE(backList.values[1].IsNull() && backList.values[2].IsNull());
  EXPECT_EQ(backList.values[3], *back.Member(kinds, "name"));  // one text, shared
  EXPECT_EQ(backList.values[4], back.root);                    // a cycle back to the root
}

TEST(GraphStream, ValuesNestedFarDeeperThanAnyStackReadAndWrite) {
  constexpr uint32_t kDepth = 100000;
  ObjectGraph graph;
  graph.classes.push_back(ClassLayout{"Link", kNoLibrary, {"next"}, {MemberType{BinaryType::Object}}});
  for (uint32_t i = 0; i < kDepth; ++i) {
    GraphObject link;
    link.inlineValue = i > 0;
    link.values = {i + 1 < kDepth ? GraphValue::Reference(i + 1) : GraphValue{}};
    graph.Add(std::move(link));
  }
  graph.root = GraphValue::Reference(0);
  const ByteArray bytes = GraphWriter::Write(graph);
  const ObjectGraph back = Read(bytes);
  ASSERT_EQ(back.objects.size(), kDepth);
  uint32_t length = 1;
  for (const GraphObject* link = &back.Target(back.root); !link->values[0].IsNull();
       link = &back.Target(link->values[0]))
    ++length;
  EXPECT_EQ(length, kDepth);
  EXPECT_EQ(GraphWriter::Write(back), bytes);
}

TEST(GraphStream, StreamCutShortAnywhereIsAnError) {
  for (const char* name : {"nav-graph.bytes", "recorded-session.bytes"}) {
    const ByteArray bytes = Load(name);
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_THROW(Read(std::span(bytes).first(length)), SerializationError) << name << " cut at " << length;
  }
}

TEST(GraphStream, MalformedOrHostileStreamsAreRefused) {
  const std::string header = "00 01000000 ffffffff 01000000 00000000 ";
  const struct {
    const char* what;
    std::string hex;
  } cases[] = {
      {"no header", "0b"},
      {"another version", "00 01000000 ffffffff 02000000 00000000 0b"},
      {"unknown record kind", header + "63"},
      {"class records without member types", header + "02 01000000 0141 00000000 0b"},
      {"root that never comes", header + "0b"},
      {"reference to nothing", header + "10 01000000 01000000 09 05000000 0b"},
      {"object id twice", header + "06 01000000 0141 06 01000000 0142 0b"},
      {"object without an id", header + "06 00000000 0141 0b"},
      {"value outside any object", header + "0a 0b"},
      {"ends inside an object", header + "10 01000000 02000000 0a 0b"},
      {"run of nulls past the end", header + "10 01000000 02000000 0d 03 0b"},
      {"run of nulls in a class", header + "04 01000000 0141 01000000 0162 02 0d 02 0b"},
      {"negative array length", header + "10 01000000 ffffffff 0b"},
      {"absurd primitive array", header + "0f 01000000 ffffff7f 02 0b"},
      {"absurd array of nulls", header + "10 01000000 ffffff7f 0e ffffff7f 0b"},
      {"absurd member count", header + "04 01000000 0141 ffffff7f 0b"},
      {"absurd text length", header + "06 01000000 ffffffff0f 0b"},
      {"class from an unnamed library", header + "05 01000000 0141 00000000 09000000 0b"},
      {"class never described", header + "01 01000000 07000000 0b"},
      {"bad member type", header + "04 01000000 0141 01000000 0162 09 0b"},
      {"bad primitive type", header + "04 01000000 0141 01000000 0162 00 11 0b"},
      {"decimal value", header + "10 01000000 01000000 08 05 0131 0b"},
      {"two-dimensional array", header + "07 01000000 02 02000000 01000000 01000000 02 0b"},
      {"array of characters", header + "0f 01000000 01000000 03 41 0b"},
  };
  for (const auto& c : cases) EXPECT_THROW(Read(FromHex(c.hex)), SerializationError) << c.what;
}

TEST(GraphStream, DamagedBytesNeverCrash) {
  const ByteArray original = Load("nav-graph.bytes");
  for (size_t at = 0; at < original.size(); ++at) {
    for (uint8_t replacement : {0x00, 0x7f, 0xff}) {
      ByteArray damaged = original;
      damaged[at] = replacement;
      try {
        Read(damaged);
      } catch (const SerializationError&) {
      }
    }
  }
}

TEST(GraphStream, RefusedClassStopsTheRead) {
  std::vector<std::string> shown;
  const auto refuse = [&](const ClassLayout& layout, const ObjectGraph& graph) {
    shown.push_back(layout.name + " in " + graph.libraries.at(static_cast<size_t>(layout.library)));
    throw SerializationError("refused");
  };
  EXPECT_THROW(GraphReader::Read(Load("nav-graph.bytes"), refuse), SerializationError);
  EXPECT_EQ(shown, std::vector<std::string>{"Tarvex.Nimbrel.NavNode in Nimbrel"});
}

}  // namespace
}  // namespace nimbrel
