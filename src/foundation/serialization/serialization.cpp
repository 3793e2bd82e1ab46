#include "foundation/serialization/serialization.h"

#include <unordered_map>

#include "foundation/serialization/graph_reader.h"
#include "foundation/serialization/graph_writer.h"
#include "foundation/serialization/vector3_serialization_surrogate.h"

namespace nimbrel {
namespace {

// The node's members as graph files name them.
constexpr std::string_view kTagMember = "<OperationTagId>k__BackingField";
constexpr std::string_view kNeighborsMember = "neighbors";
constexpr std::string_view kPositionMember = "position";

const MemberType kByteArray{BinaryType::PrimitiveArray, PrimitiveType::Byte};

// ----- recorded sessions

void RefuseEveryClass(const ClassLayout& layout, const ObjectGraph&) {
  throw SerializationError("object graph: a recorded session holds no objects of " + layout.name);
}

std::vector<ByteArray> MapSession(const ObjectGraph& graph) {
  const GraphObject& root = graph.Target(graph.root);
  if (root.kind != GraphObject::Kind::Array || root.element != kByteArray)
    throw InvalidCastError("object graph: the root is not an array of byte arrays");
  std::vector<ByteArray> records;
  records.reserve(root.values.size());
  for (const GraphValue& value : root.values) {
    if (value.IsNull()) {
      records.emplace_back();
      continue;
    }
    const GraphObject& bytes = graph.Target(value);
    if (bytes.kind != GraphObject::Kind::PrimitiveArray || bytes.element.primitive != PrimitiveType::Byte)
      throw InvalidCastError("object graph: an entry of the session is not a byte array");
    records.push_back(bytes.raw);
  }
  return records;
}

// ----- navigation graphs

bool IsNavNode(const ClassLayout& layout) {
  bool neighbors = false, position = false, tag = false;
  for (size_t i = 0; i < layout.memberNames.size(); ++i) {
    const std::string& name = layout.memberNames[i];
    const MemberType& type = layout.memberTypes[i];
    bool* seen = name == kNeighborsMember  ? &neighbors
                 : name == kPositionMember ? &position
                 : name == kTagMember      ? &tag
                                           : nullptr;
    if (!seen || *seen) return false;
    *seen = true;
    const bool primitive = type.binary == BinaryType::Primitive;
    if (name == kTagMember ? type != MemberType{BinaryType::Primitive, PrimitiveType::Int32} : primitive)
      return false;
  }
  return neighbors && position;
}

void AcceptNavClasses(const ClassLayout& layout, const ObjectGraph&) {
  if (!IsNavNode(layout) && !Vector3SerializationSurrogate::Fits(layout))
    throw SerializationError("object graph: a navigation graph holds no objects of " + layout.name);
}

// Numbers the nodes in the order they are met: the mesh's first, then those reached through links.
class NavMapper {
 public:
  explicit NavMapper(const ObjectGraph& graph) : graph(graph) {}

  NavGraphData Run() {
    const GraphObject& root = graph.Target(graph.root);
    if (root.kind != GraphObject::Kind::Array || root.element.binary != BinaryType::Class)
      throw InvalidCastError("object graph: the root is not an array of navigation nodes");
    data.names.nodeClass = root.element.className;
    data.names.nodeLibrary = LibraryName(root.element.library);
    for (const GraphValue& entry : root.values) data.mesh.push_back(NodeIndex(entry));
    for (size_t i = 0; i < objects.size(); ++i) Fill(i);
    return std::move(data);
  }

 private:
  int32_t NodeIndex(const GraphValue& value) {
    if (value.IsNull()) return kNoNavNode;
    const GraphObject& object = graph.Target(value);
    if (object.kind != GraphObject::Kind::Class || !IsNavNode(graph.LayoutOf(object)))
      throw InvalidCastError("object graph: a navigation node entry holds something else");
    const auto [place, added] = indices.emplace(value.object, static_cast<int32_t>(objects.size()));
    if (added) {
      objects.push_back(&object);
      data.nodes.emplace_back();
    }
    return place->second;
  }

  void Fill(size_t index) {
    const GraphObject& object = *objects[index];
    NavNodeData node;
    if (const GraphValue* tag = graph.Member(object, kTagMember)) node.operationTagId = tag->AsInt32();
    const GraphObject& position = graph.Target(*graph.Member(object, kPositionMember));
    if (position.kind != GraphObject::Kind::Class)
      throw InvalidCastError("object graph: a position is no vector");
    node.position = Vector3SerializationSurrogate::SetObjectData(graph, position);
    if (index == 0) {
      const ClassLayout& vector = graph.LayoutOf(position);
      data.names.vectorClass = vector.name;
      data.names.vectorLibrary = LibraryName(vector.library);
    }
    const GraphValue& links = *graph.Member(object, kNeighborsMember);
    if (!links.IsNull()) {
      const GraphObject& slots = graph.Target(links);
      if (slots.kind != GraphObject::Kind::Array)
        throw InvalidCastError("object graph: a node's links are no array");
      node.neighbors.reserve(slots.values.size());
      for (const GraphValue& slot : slots.values) node.neighbors.push_back(NodeIndex(slot));
    }
    data.nodes[index] = std::move(node);
  }

  std::string LibraryName(int32_t library) const {
    return library == kNoLibrary ? std::string() : graph.libraries[static_cast<size_t>(library)];
  }

  const ObjectGraph& graph;
  NavGraphData data;
  std::vector<const GraphObject*> objects;  // per node index
  std::unordered_map<uint32_t, int32_t> indices;
};

ObjectGraph BuildNavGraph(const NavGraphData& data) {
  const NavGraphNames& names = data.names;
  ObjectGraph graph;
  graph.libraries.push_back(names.nodeLibrary);
  int32_t vectorLibrary = 0;
  if (names.vectorLibrary != names.nodeLibrary) {
    graph.libraries.push_back(names.vectorLibrary);
    vectorLibrary = 1;
  }
  const MemberType nodeType{BinaryType::Class, PrimitiveType::None, names.nodeClass, 0};
  ClassLayout node{names.nodeClass,
                   0,
                   {std::string(kTagMember), std::string(kNeighborsMember), std::string(kPositionMember)},
                   {MemberType{BinaryType::Primitive, PrimitiveType::Int32},
                    MemberType{BinaryType::Class, PrimitiveType::None, names.nodeClass + "[]", 0},
                    MemberType{BinaryType::Class, PrimitiveType::None, names.vectorClass, vectorLibrary}}};
  graph.classes.push_back(std::move(node));
  graph.classes.push_back(Vector3SerializationSurrogate::Layout(names.vectorClass, vectorLibrary));
  constexpr uint32_t kNodeLayout = 0, kVectorLayout = 1;

  const auto reference = [&](int32_t index) {
    if (index == kNoNavNode) return GraphValue{};
    if (index < 0 || static_cast<size_t>(index) >= data.nodes.size())
      throw EncodeError("navigation graph: a link to a node that is not there");
    return GraphValue::Reference(static_cast<uint32_t>(index) + 1);  // the nodes follow the root array
  };
  GraphObject mesh;
  mesh.kind = GraphObject::Kind::Array;
  mesh.element = nodeType;
  for (int32_t entry : data.mesh) mesh.values.push_back(reference(entry));
  graph.root = GraphValue::Reference(graph.Add(std::move(mesh)));
  for (size_t i = 0; i < data.nodes.size(); ++i) {
    GraphObject object;
    object.kind = GraphObject::Kind::Class;
    object.layout = kNodeLayout;
    graph.Add(std::move(object));
  }
  for (size_t i = 0; i < data.nodes.size(); ++i) {
    const NavNodeData& source = data.nodes[i];
    GraphObject links;
    links.kind = GraphObject::Kind::Array;
    links.element = nodeType;
    for (int32_t slot : source.neighbors) links.values.push_back(reference(slot));
    const uint32_t linksIndex = graph.Add(std::move(links));
    const uint32_t position =
        Vector3SerializationSurrogate::GetObjectData(source.position, graph, kVectorLayout);
    graph.objects[i + 1].values = {GraphValue::Int32(source.operationTagId),
                                   GraphValue::Reference(linksIndex), GraphValue::Reference(position)};
  }
  return graph;
}

}  // namespace

ByteArray Serialization::ToByteArray(const std::vector<ByteArray>& records) {
  ObjectGraph graph;
  GraphObject list;
  list.kind = GraphObject::Kind::Array;
  list.element = kByteArray;
  graph.root = GraphValue::Reference(graph.Add(std::move(list)));
  for (const ByteArray& record : records) {
    GraphObject bytes;
    bytes.kind = GraphObject::Kind::PrimitiveArray;
    bytes.element = kByteArray;
    bytes.raw = record;
    const uint32_t index = graph.Add(std::move(bytes));
    graph.objects[0].values.push_back(GraphValue::Reference(index));
  }
  return GraphWriter::Write(graph);
}

ByteArray Serialization::ToByteArray(const NavGraphData& data) {
  return GraphWriter::Write(BuildNavGraph(data));
}

template <>
std::optional<std::vector<ByteArray>> Serialization::FromByteArray<std::vector<ByteArray>>(
    std::span<const uint8_t> bytes) {
  const ObjectGraph graph = GraphReader::Read(bytes, RefuseEveryClass);
  if (graph.root.IsNull()) return std::nullopt;
  return MapSession(graph);
}

template <>
std::optional<NavGraphData> Serialization::FromByteArray<NavGraphData>(std::span<const uint8_t> bytes) {
  const ObjectGraph graph = GraphReader::Read(bytes, AcceptNavClasses);
  if (graph.root.IsNull()) return std::nullopt;
  return NavMapper(graph).Run();
}

}  // namespace nimbrel
