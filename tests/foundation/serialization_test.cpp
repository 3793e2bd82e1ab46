// The two graphs the game keeps in object-graph streams: recorded sessions and navigation graph files.
#include "foundation/serialization/serialization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "foundation/records/client_records.h"
#include "foundation/serialization/graph_reader.h"
#include "foundation/serialization/graph_writer.h"

namespace nimbrel {
namespace {

using Session = std::vector<ByteArray>;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty array and no
// error here, so a wrong path shows up as a failure in the test that uses the bytes.
ByteArray Load(const std::string& name) {
  std::ifstream in(std::string(NIMBREL_TEST_DATA) + "/vectors/" + name, std::ios::binary);
  return ByteArray(std::istreambuf_iterator<char>(in), {});
}

// The middle record is empty and has to come back as an entry of its own, not be dropped.
TEST(Serialization, RecordedSessionVectorReadsAsThreeRecords) {
  const ByteArray bytes = Load("recorded-session.bytes");
  const auto session = Serialization::FromByteArray<Session>(bytes);
  ASSERT_TRUE(session);
  const Session expected = {{0x0b, 0x00, 0x00, 0x00, 0x80, 0xbf}, {}, {0x09, 0x00, 0x00, 0x00, 0x80, 0xbf}};
  EXPECT_EQ(*session, expected);
  const auto first = MessageBase::Read(session->front());
  ASSERT_TRUE(std::dynamic_pointer_cast<ReqPing>(first));
  EXPECT_EQ(first->time, -1);
  // Stricter than a round trip: the writer has to reproduce the stored file byte for byte, not
  // just something its own reader accepts.
  EXPECT_EQ(Serialization::ToByteArray(*session), bytes);
}

TEST(Serialization, RecordedSessionRoundTrips) {
  ReqDesignEvent click;
  click.name = "PointerClick_ToBattle";
  // In turn: no records at all, one record of 300 bytes, whose length does not fit in a single
  // byte, and an empty record between two filled ones.
  const Session cases[] = {
      {},
      {ByteArray(300, 0x5a)},
      {click.Bytes(), {}, ByteArray{1, 2, 3}},
  };
  for (const Session& session : cases) {
    const auto back = Serialization::FromByteArray<Session>(Serialization::ToByteArray(session));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, session);
  }
}

// The slots' directions in a grid the builder made: top, bottom, right, left, front, back.
const Vector3 kSlotStep[] = {{0, 10, 0}, {0, -10, 0}, {10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}};

// The lattice has 3 x 3 x 3 points, 10 apart, from 0 to 20 on each axis. The centre node is still
// among the 27, but nothing links to it and it links to nothing.
TEST(Serialization, NavigationVectorIsALatticeWithItsCentreCutOut) {
  const ByteArray bytes = Load("nav-graph.bytes");
  const auto graph = Serialization::FromByteArray<NavGraphData>(bytes);
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->nodes.size(), 27u);
  ASSERT_EQ(graph->mesh.size(), 27u);
  EXPECT_EQ(graph->names, NavGraphNames{});

  // Looks nodes up by position, so the test need not assume in which order the file holds them.
  // Floats serve as keys because the coordinates are exactly 0, 10 or 20.
  std::map<std::tuple<float, float, float>, int32_t> at;
  for (size_t i = 0; i < graph->nodes.size(); ++i) {
    EXPECT_EQ(graph->mesh[i], static_cast<int32_t>(i));
    const Vector3 p = graph->nodes[i].position;
    at[{p.x, p.y, p.z}] = static_cast<int32_t>(i);
  }
  ASSERT_EQ(at.size(), 27u);  // every lattice point once
  const Vector3 centre(10, 10, 10);
  for (const auto& [point, index] : at) {
    const auto [x, y, z] = point;
    for (float c : {x, y, z}) EXPECT_TRUE(c == 0 || c == 10 || c == 20);
    const NavNodeData& node = graph->nodes[static_cast<size_t>(index)];
    EXPECT_EQ(node.operationTagId, 0);
    ASSERT_EQ(node.neighbors.size(), 6u);
    for (size_t slot = 0; slot < 6; ++slot) {
      const Vector3 there = node.position + kSlotStep[slot];
      const bool inside =
          std::max({there.x, there.y, there.z}) <= 20 && std::min({there.x, there.y, there.z}) >= 0;
      // For the node at (10, 10, 0), top leads to (10, 20, 0) and is linked, front leads to the
      // centre and is not, and back leads to z -10, outside the lattice. The last condition covers
      // the centre's own six slots, whose targets all exist.
      const bool linked = inside && there != centre && node.position != centre;
      // The map is asked only when the target is inside; at() would throw for a point beyond the
      // edge.
      const int32_t expected = linked ? at.at({there.x, there.y, there.z}) : kNoNavNode;
      EXPECT_EQ(node.neighbors[slot], expected)
          << "node at " << x << "," << y << "," << z << " slot " << slot;
    }
  }
  EXPECT_EQ(Serialization::ToByteArray(*graph), bytes);
}

TEST(Serialization, NavigationGraphRoundTripsUnderAnyNames) {
  NavGraphData graph;
  // The names travel in the stream and come back as part of the graph, so the comparison below
  // covers them as well.
  graph.names = {"Assembly-Game, Version=1.0.0.0", "Some.Other.Node", "Engine.Core", "Engine.Vec"};
  // Nodes 0 and 1 point at each other, and so do 1 and 2, so the references form cycles. The tag
  // -3 checks that negative numbers survive.
  graph.nodes = {{7, {1.5f, -2, 0}, {1, kNoNavNode, kNoNavNode, kNoNavNode, kNoNavNode, kNoNavNode}},
                 {-3, {0, 0, 0}, {kNoNavNode, 0, 2, kNoNavNode, kNoNavNode, kNoNavNode}},
                 {0, {5, 5, 5}, {kNoNavNode, kNoNavNode, kNoNavNode, 1, kNoNavNode, kNoNavNode}}};
  // The empty entry in the middle has to keep its place, or the last one would move up.
  graph.mesh = {0, kNoNavNode, 1};  // the third node is reached through a link alone
  const auto back = Serialization::FromByteArray<NavGraphData>(Serialization::ToByteArray(graph));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, graph);
  EXPECT_EQ(back->nodes[0].position, Vector3(1.5f, -2, 0));
}

// The mesh names node 0 alone, so the other 99999 are reached one behind another through their
// links. A reader or writer that called itself for each link would go that deep and could run out
// of stack.
TEST(Serialization, ChainOfAHundredThousandNodesReads) {
  constexpr int32_t kCount = 100000;
  NavGraphData chain;
  for (int32_t i = 0; i < kCount; ++i) {
    NavNodeData node;
    node.position = Vector3(static_cast<float>(i), 0, 0);
    node.neighbors.assign(6, kNoNavNode);
    // Slots 2 and 3 are right and left, so neighbours point at each other. The two conditions
    // leave the first node without a left link and the last without a right one.
    if (i + 1 < kCount) node.neighbors[2] = i + 1;
    if (i > 0) node.neighbors[3] = i - 1;
    chain.nodes.push_back(std::move(node));
  }
  chain.mesh = {0};
  const auto back = Serialization::FromByteArray<NavGraphData>(Serialization::ToByteArray(chain));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->nodes.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(*back, chain);
}

ByteArray StreamWithRoot(const ObjectGraph& graph) {
  return GraphWriter::Write(graph);
}

// A stream without a root reads as an empty result and does not throw, unlike a root of the wrong
// type.
TEST(Serialization, MissingRootGivesNothing) {
  const ByteArray empty = StreamWithRoot(ObjectGraph{});
  EXPECT_FALSE(Serialization::FromByteArray<Session>(empty));
  EXPECT_FALSE(Serialization::FromByteArray<NavGraphData>(empty));
}

TEST(Serialization, RootOfAnotherTypeIsAnInvalidCast) {
  ObjectGraph single;
  // The root is a lone byte array: a well-formed stream, but neither a list of records nor a
  // navigation graph.
  single.root = GraphValue::Reference(single.Add(GraphObject{
      GraphObject::Kind::PrimitiveArray, false, 0, {BinaryType::PrimitiveArray, PrimitiveType::Byte}}));
  const ByteArray justBytes = GraphWriter::Write(single);
  EXPECT_THROW(Serialization::FromByteArray<Session>(justBytes), InvalidCastError);
  EXPECT_THROW(Serialization::FromByteArray<NavGraphData>(justBytes), InvalidCastError);
  EXPECT_THROW(Serialization::FromByteArray<NavGraphData>(Load("recorded-session.bytes")), InvalidCastError);
}

TEST(Serialization, ForeignClassIsRefused) {
  // A session holds no objects at all; a navigation graph only nodes and vectors.
  EXPECT_THROW(Serialization::FromByteArray<Session>(Load("nav-graph.bytes")), SerializationError);

  ObjectGraph other;
  other.classes.push_back(ClassLayout{"Launcher", kNoLibrary, {"command"}, {MemberType{BinaryType::String}}});
  GraphObject launcher;
  launcher.values = {GraphValue{}};
  GraphObject list{
      GraphObject::Kind::Array, false, 0, {BinaryType::Class, PrimitiveType::None, "Launcher", 0}};
  other.libraries = {"Game"};
  // Points ahead to the launcher, which is added second and so has index 1. Swapping the two Add
  // calls would make the list refer to itself.
  list.values = {GraphValue::Reference(1)};
  other.root = GraphValue::Reference(other.Add(std::move(list)));
  other.Add(std::move(launcher));
  const ByteArray bytes = GraphWriter::Write(other);
  // With a check that accepts every class the stream reads without error, so the refusal below
  // comes from the navigation graph's own choice of classes and not from a malformed stream.
  EXPECT_NO_THROW(GraphReader::Read(bytes, [](const ClassLayout&, const ObjectGraph&) {}));
  EXPECT_THROW(Serialization::FromByteArray<NavGraphData>(bytes), SerializationError);
}

TEST(Serialization, LinkToANodeThatIsNotThereCannotBeWritten) {
  NavGraphData graph;
  // The only node has index 0, so a link to 3 leads nowhere.
  graph.nodes = {{0, {0, 0, 0}, {3}}};
  graph.mesh = {0};
  EXPECT_THROW(Serialization::ToByteArray(graph), EncodeError);
  // Takes the bad link away, so that the second error can only come from the mesh entry: -2 is
  // neither a node's index nor kNoNavNode.
  graph.nodes[0].neighbors = {};
  graph.mesh = {-2};
  EXPECT_THROW(Serialization::ToByteArray(graph), EncodeError);
}

}  // namespace
}  // namespace nimbrel
