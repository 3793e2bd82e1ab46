#include "foundation/serialization/graph_writer.h"

#include <fmt/format.h>

#include <deque>

#include "foundation/serialization/stream_format.h"

namespace nimbrel {
namespace {

using stream::BinaryArrayType;
using stream::RecordType;

[[noreturn]] void Fail(const std::string& what) {
  throw EncodeError("object graph: " + what);
}

struct Frame {
  uint32_t object;
  size_t next = 0;
};

class StreamWriter {
 public:
  explicit StreamWriter(const ObjectGraph& graph)
      : graph(graph),
        ids(graph.objects.size(), 0),
        libraryIds(graph.libraries.size(), 0),
        classIds(graph.classes.size(), 0) {}

  ByteArray Run() {
    out.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    if (graph.root.kind == GraphValue::Kind::Primitive) Fail("the root is a primitive");
    const bool hasRoot = graph.root.kind == GraphValue::Kind::Object;
    out.I32(hasRoot ? nextId : 0);
    out.I32(stream::kHeaderId);
    out.I32(stream::kMajorVersion);
    out.I32(stream::kMinorVersion);
    if (hasRoot) {
      const uint32_t root = Checked(graph.root.object);
      ids[root] = nextId++;
      queue.push_back(root);
    }
    while (!queue.empty()) {
      const uint32_t object = queue.front();
      queue.pop_front();
      WriteObject(object, ids[object]);
      WriteOpenSlots();
    }
    out.U8(static_cast<uint8_t>(RecordType::MessageEnd));
    return out.Take();
  }

 private:
  uint32_t Checked(uint32_t object) const {
    if (object >= graph.objects.size()) Fail(fmt::format("no object {}", object));
    return object;
  }

  void Record(RecordType type) { out.U8(static_cast<uint8_t>(type)); }

  // A library is named once, just before the first record that needs it.
  int32_t LibraryId(int32_t library) {
    if (library < 0 || static_cast<size_t>(library) >= graph.libraries.size())
      Fail(fmt::format("no library {}", library));
    int32_t& id = libraryIds[static_cast<size_t>(library)];
    if (id == 0) {
      id = nextId++;
      Record(RecordType::BinaryLibrary);
      out.I32(id);
      out.Text(graph.libraries[static_cast<size_t>(library)]);
    }
    return id;
  }

  void NameLibraries(const MemberType& type) {
    if (type.binary == BinaryType::Class) LibraryId(type.library);
  }

  void TypeInfo(const MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        out.U8(static_cast<uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        out.Text(type.className);
        break;
      case BinaryType::Class:
        out.Text(type.className);
        out.I32(LibraryId(type.library));
        break;
      default:
        break;
    }
  }

  void WriteObject(uint32_t index, int32_t id) {
    const GraphObject& object = graph.objects[index];
    switch (object.kind) {
      case GraphObject::Kind::Class:
        WriteClass(object, id);
        break;
      case GraphObject::Kind::Array:
        WriteArray(object, id);
        break;
      case GraphObject::Kind::PrimitiveArray:
        WritePrimitiveArray(object, id);
        break;
      case GraphObject::Kind::Text:
        Record(RecordType::BinaryObjectString);
        out.I32(id);
        out.Text(object.text);
        break;
    }
    if (!object.values.empty()) open.push_back(Frame{index});
  }

  void WriteClass(const GraphObject& object, int32_t id) {
    if (object.layout >= graph.classes.size()) Fail(fmt::format("no class {}", object.layout));
    const ClassLayout& layout = graph.classes[object.layout];
    if (object.values.size() != layout.memberNames.size() ||
        layout.memberTypes.size() != layout.memberNames.size())
      Fail(fmt::format("an object of {} with the wrong number of members", layout.name));
    int32_t& described = classIds[object.layout];
    if (described != 0) {
      Record(RecordType::ClassWithId);
      out.I32(id);
      out.I32(described);
      return;
    }
    const bool system = layout.library == kNoLibrary;
    if (!system) LibraryId(layout.library);
    for (const MemberType& type : layout.memberTypes) NameLibraries(type);
    Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    out.I32(id);
    out.Text(layout.name);
    out.I32(static_cast<int32_t>(layout.memberNames.size()));
    for (const std::string& name : layout.memberNames) out.Text(name);
    for (const MemberType& type : layout.memberTypes) out.U8(static_cast<uint8_t>(type.binary));
    for (const MemberType& type : layout.memberTypes) TypeInfo(type);
    if (!system) out.I32(LibraryId(layout.library));
    described = id;
  }

  void WriteArray(const GraphObject& object, int32_t id) {
    const MemberType& element = object.element;
    const auto length = static_cast<int32_t>(object.values.size());
    if (element.binary == BinaryType::Object || element.binary == BinaryType::String) {
      Record(element.binary == BinaryType::Object ? RecordType::ArraySingleObject
                                                  : RecordType::ArraySingleString);
      out.I32(id);
      out.I32(length);
      return;
    }
    if (element.binary == BinaryType::Primitive) Fail("an array of objects declared as primitives");
    NameLibraries(element);
    const bool jagged = element.binary == BinaryType::ObjectArray ||
                        element.binary == BinaryType::StringArray ||
                        element.binary == BinaryType::PrimitiveArray || element.className.ends_with("[]");
    Record(RecordType::BinaryArray);
    out.I32(id);
    out.U8(static_cast<uint8_t>(jagged ? BinaryArrayType::Jagged : BinaryArrayType::Single));
    out.I32(1);  // rank
    out.I32(length);
    out.U8(static_cast<uint8_t>(element.binary));
    TypeInfo(element);
  }

  void WritePrimitiveArray(const GraphObject& object, int32_t id) {
    const size_t size = PrimitiveSize(object.element.primitive);
    if (size == 0 || object.raw.size() % size != 0) Fail("a primitive array of a bad element type or length");
    Record(RecordType::ArraySinglePrimitive);
    out.I32(id);
    out.I32(static_cast<int32_t>(object.raw.size() / size));
    out.U8(static_cast<uint8_t>(object.element.primitive));
    out.Raw(object.raw.data(), object.raw.size());
  }

  void RawPrimitive(const GraphValue& value) {
    size_t size = PrimitiveSize(value.type);
    if (value.type == PrimitiveType::Char) {
      const auto lead = static_cast<uint8_t>(value.bits);
      size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    }
    if (size == 0) Fail(fmt::format("a primitive of bad type {}", static_cast<int>(value.type)));
    out.Raw(&value.bits, size);
  }

  // Writes the members and elements of the objects on the stack, values in place as they come.
  void WriteOpenSlots() {
    while (!open.empty()) {
      Frame& frame = open.back();
      const GraphObject& object = graph.objects[frame.object];
      if (frame.next == object.values.size()) {
        open.pop_back();
        continue;
      }
      const GraphValue& value = object.values[frame.next];
      if (object.kind == GraphObject::Kind::Class &&
          graph.classes[object.layout].memberTypes[frame.next].binary == BinaryType::Primitive) {
        const PrimitiveType declared = graph.classes[object.layout].memberTypes[frame.next].primitive;
        if (value.kind != GraphValue::Kind::Primitive || value.type != declared)
          Fail(fmt::format("member {} of {} is not its declared primitive",
                           graph.classes[object.layout].memberNames[frame.next],
                           graph.classes[object.layout].name));
        RawPrimitive(value);
        ++frame.next;
        continue;
      }
      if (value.kind == GraphValue::Kind::Null) {
        frame.next += WriteNulls(object, frame.next);
        continue;
      }
      ++frame.next;
      if (value.kind == GraphValue::Kind::Primitive) {
        Record(RecordType::MemberPrimitiveTyped);
        out.U8(static_cast<uint8_t>(value.type));
        RawPrimitive(value);
        continue;
      }
      WriteReference(Checked(value.object));  // may push a frame: `frame` is not used after this
    }
  }

  size_t WriteNulls(const GraphObject& object, size_t first) {
    size_t count = 1;
    if (object.kind == GraphObject::Kind::Array) {
      while (first + count < object.values.size() && object.values[first + count].IsNull()) ++count;
    }
    if (count == 1) {
      Record(RecordType::ObjectNull);
    } else if (count <= stream::kShortNullRun) {
      Record(RecordType::ObjectNullMultiple256);
      out.U8(static_cast<uint8_t>(count));
    } else {
      Record(RecordType::ObjectNullMultiple);
      out.I32(static_cast<int32_t>(count));
    }
    return count;
  }

  // A value or a text is written where it is first met; any other object is queued and referred to. Once
  // written, anything is referred to by its id, so a value met again cannot loop.
  void WriteReference(uint32_t target) {
    const GraphObject& object = graph.objects[target];
    if (ids[target] == 0 && (object.inlineValue || object.kind == GraphObject::Kind::Text)) {
      ids[target] = object.kind == GraphObject::Kind::Class ? -nextId++ : nextId++;
      WriteObject(target, ids[target]);
      return;
    }
    if (ids[target] == 0) {
      ids[target] = nextId++;
      queue.push_back(target);
    }
    Record(RecordType::MemberReference);
    out.I32(ids[target]);
  }

  const ObjectGraph& graph;
  ByteWriter out;
  int32_t nextId = 1;
  std::vector<int32_t> ids;         // per object; 0 until it has one
  std::vector<int32_t> libraryIds;  // per library; 0 until named
  std::vector<int32_t> classIds;    // per class: the id of the object that described it
  std::deque<uint32_t> queue;
  std::vector<Frame> open;
};

}  // namespace

ByteArray GraphWriter::Write(const ObjectGraph& graph) {
  return StreamWriter(graph).Run();
}

}  // namespace nimbrel
