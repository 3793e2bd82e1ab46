/*
 * Decodes a binary stream of tagged records into an ObjectGraph whose objects refer to one another
 * by index. StreamReader checks the header, then takes record after record until the end record.
 * Objects with slots wait on a stack of frames, and each value read goes into the next open slot
 * of the top frame, so nesting needs no recursion. References by stream id are only noted on the
 * way and filled in at the end, because an id may be used before its object appears. Input the
 * reader rejects is reported as a SerializationError.
 */
#include "foundation/serialization/graph_reader.h"

#include <fmt/format.h>

#include <cstring>
#include <unordered_map>

#include "foundation/serialization/stream_format.h"

namespace nimbrel {
namespace {

using stream::BinaryArrayType;
using stream::RecordType;

[[noreturn]] void Fail(const std::string& what) {
  throw SerializationError("object graph: " + what);
}

bool IsValuePrimitive(PrimitiveType type) {
  return PrimitiveSize(type) > 0 || type == PrimitiveType::Char;
}

// One object whose members or elements are being read: slots `next` to `values.size()` are still open.
struct Frame {
  // Index in `graph.objects`, not the id the stream gives the object.
  uint32_t object;
  size_t next = 0;
};

// A slot that names an object by its id in the stream, resolved once the whole stream is read.
struct PendingReference {
  uint32_t object;
  size_t slot;
  int32_t id;
};

class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const GraphReader::ClassCheck& check)
      : in(bytes), check(check), slotBudget(bytes.size()) {}

  // Good for one call only, since the graph is moved out of the reader.
  ObjectGraph Run() {
    const int32_t rootId = ReadHeader();
    while (!ReadRecord()) {
    }
    Resolve(rootId);
    return std::move(graph);
  }

 private:
  int32_t ReadHeader() {
    if (static_cast<RecordType>(in.U8()) != RecordType::SerializedStreamHeader) Fail("no stream header");
    const int32_t rootId = in.I32();
    in.I32();  // the header id, which nothing refers to
    const int32_t major = in.I32();
    const int32_t minor = in.I32();
    if (major != stream::kMajorVersion || minor != stream::kMinorVersion)
      Fail(fmt::format("unknown stream version {}.{}", major, minor));
    return rootId;
  }

  // Reads one record, or one raw member value; true at the end record.
  bool ReadRecord() {
    // This test must come before the kind byte is read: a primitive member is stored bare, and its
    // first data byte would otherwise be taken for a record kind.
    if (NextIsRawPrimitive()) {
      const Frame& frame = open.back();
      const auto& layout = graph.classes[graph.objects[frame.object].layout];
      Place(ReadPrimitive(layout.memberTypes[frame.next].primitive));
      return false;
    }
    const auto kind = static_cast<RecordType>(in.U8());
    switch (kind) {
      case RecordType::MessageEnd:
        if (!open.empty()) Fail("the stream ends inside an object");
        return true;
      case RecordType::BinaryLibrary:
        // Fills no slot, so an open object still waits for the same member afterwards.
        ReadLibrary();
        break;
      case RecordType::ObjectNull:
        Place(GraphValue{});
        break;
      case RecordType::ObjectNullMultiple256:
        PlaceNulls(in.U8());
        break;
      case RecordType::ObjectNullMultiple:
        PlaceNulls(in.I32());
        break;
      case RecordType::MemberReference:
        PlaceReference(in.I32());
        break;
      case RecordType::MemberPrimitiveTyped:
        Place(ReadPrimitive(ReadPrimitiveType()));
        break;
      case RecordType::BinaryObjectString:
        ReadText();
        break;
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        ReadClass(kind);
        break;
      case RecordType::ArraySinglePrimitive:
        ReadPrimitiveArray();
        break;
      case RecordType::ArraySingleObject:
        ReadObjectArray(MemberType{BinaryType::Object});
        break;
      case RecordType::ArraySingleString:
        ReadObjectArray(MemberType{BinaryType::String});
        break;
      case RecordType::BinaryArray:
        ReadBinaryArray();
        break;
      default:
        Fail(fmt::format("unsupported record kind {}", static_cast<int>(kind)));
    }
    return false;
  }

  // Only class members are stored bare. Arrays of primitives never get a frame, and the elements
  // of other arrays arrive as records. Indexing by `next` needs no range check because a frame on
  // the stack has at least one open slot.
  bool NextIsRawPrimitive() const {
    if (open.empty()) return false;
    const GraphObject& object = graph.objects[open.back().object];
    if (object.kind != GraphObject::Kind::Class) return false;
    return graph.classes[object.layout].memberTypes[open.back().next].binary == BinaryType::Primitive;
  }

  void ReadLibrary() {
    const int32_t id = in.I32();
    std::string name = in.Text();
    if (!libraryIds.emplace(id, static_cast<uint32_t>(graph.libraries.size())).second)
      Fail(fmt::format("library {} named twice", id));
    graph.libraries.push_back(std::move(name));
  }

  // Turns a stream library id into an index in `graph.libraries`. The library record must come
  // earlier in the stream than the class that names it.
  int32_t Library(int32_t id) const {
    const auto found = libraryIds.find(id);
    if (found == libraryIds.end())
      Fail(fmt::format("a class of library {}, which the stream never named", id));
    return static_cast<int32_t>(found->second);
  }

  PrimitiveType ReadPrimitiveType() {
    const auto type = static_cast<PrimitiveType>(in.U8());
    if (type == PrimitiveType::Decimal) Fail("decimal values are not supported");
    if (!IsValuePrimitive(type)) Fail(fmt::format("bad primitive type {}", static_cast<int>(type)));
    return type;
  }

  GraphValue ReadPrimitive(PrimitiveType type) {
    size_t size = PrimitiveSize(type);
    // A character is as long as its UTF-8 lead byte says, and the encoded bytes are kept, not the
    // code point: 0xC3 0xA9 has lead 0xC3, 0xC3 >> 5 is 6, so two bytes are taken.
    if (type == PrimitiveType::Char) size = Utf8Length(in.Rest().empty() ? 0 : in.Rest()[0]);
    // Starts at zero because the copy fills only `size` bytes, and the rest must not hold garbage.
    uint64_t bits = 0;
    std::memcpy(&bits, in.Take(size, "a primitive value").data(), size);
    return GraphValue::Primitive(type, bits);
  }

  // Continuation bytes (0x80 to 0xBF) match none of the patterns, so a character cannot start in
  // the middle of a sequence.
  static size_t Utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    Fail("a character that is not UTF-8");
  }

  MemberType ReadTypeInfo(BinaryType binary) {
    MemberType type{binary};
    switch (binary) {
      case BinaryType::Primitive:
        type.primitive = ReadPrimitiveType();
        break;
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType();
        // Past ReadPrimitiveType only Char can have size 0; its elements vary in length, so the
        // array's byte count could not be computed from its length.
        if (PrimitiveSize(type.primitive) == 0) Fail("an array of characters is not supported");
        break;
      case BinaryType::SystemClass:
        type.className = in.Text();
        break;
      case BinaryType::Class:
        type.className = in.Text();
        type.library = Library(in.I32());
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
      default:
        Fail(fmt::format("bad member type {}", static_cast<int>(binary)));
    }
    return type;
  }

  // The slots of a new object come out of a budget of one per byte of the stream: every member and every
  // element takes at least a byte, but for runs of nulls, so no honest stream runs out.
  void Allot(size_t count) {
    // The budget is shared by the whole stream: with 100 bytes, an object of 60 slots leaves 40,
    // and a later one of 41 fails.
    if (count > slotBudget) Fail("more members and elements than the stream could hold");
    slotBudget -= count;
  }

  uint32_t NewObject(int32_t id, GraphObject object, size_t slots) {
    if (id == 0) Fail("an object without an id");
    // Comes before the resize, so that a huge length claimed by a short stream fails without the
    // memory being allocated.
    Allot(slots);
    object.values.resize(slots);
    // True when the object stands inside another one; must be read before the stack changes below.
    object.inlineValue = !open.empty();
    const uint32_t index = graph.Add(std::move(object));
    if (!objectIds.emplace(id, index).second) Fail(fmt::format("object {} defined twice", id));
    // A new object inside another fills the slot it stands in, then takes its own slots in turn.
    if (!open.empty()) Place(GraphValue::Reference(index));
    // Pushed only after Place, which would otherwise store the object in its own first slot. If
    // the child took the parent's last slot, the parent has already been popped. An object without
    // slots gets no frame, as nothing would ever close it.
    if (slots > 0) open.push_back(Frame{index});
    return index;
  }

  void ReadClass(RecordType kind) {
    const int32_t id = in.I32();
    uint32_t layout = 0;
    if (kind == RecordType::ClassWithId) {
      // The second id names the object whose record described the class: if object 1 carried the
      // description, object 5 can give id 1 here and share its layout.
      const auto found = classIds.find(in.I32());
      if (found == classIds.end()) Fail(fmt::format("object {} refers to a class never described", id));
      layout = found->second;
    } else {
      layout = ReadLayout(kind == RecordType::ClassWithMembersAndTypes);
      if (!classIds.emplace(id, layout).second) Fail(fmt::format("object {} defined twice", id));
    }
    GraphObject object;
    object.kind = GraphObject::Kind::Class;
    object.layout = layout;
    NewObject(id, std::move(object), graph.classes[layout].memberNames.size());
  }

  uint32_t ReadLayout(bool withLibrary) {
    ClassLayout layout;
    layout.name = in.Text();
    const size_t count = in.Count(in.I32(), 2, "a class's members");  // a name and a type each
    layout.memberNames.reserve(count);
    for (size_t i = 0; i < count; ++i) layout.memberNames.push_back(in.Text());
    std::vector<BinaryType> binaries(count);
    // The stream holds all names, then all type bytes, then the extra details of each type in the
    // same order, so the type bytes must be read in full before ReadTypeInfo runs.
    for (auto& binary : binaries) binary = static_cast<BinaryType>(in.U8());
    layout.memberTypes.reserve(count);
    for (BinaryType binary : binaries) layout.memberTypes.push_back(ReadTypeInfo(binary));
    if (withLibrary) layout.library = Library(in.I32());
    // The caller's check sees each described class before the layout is stored and before an
    // object of it is made, so throwing here stops the read. Objects that reuse a layout by id are
    // not checked again.
    check(layout, graph);
    graph.classes.push_back(std::move(layout));
    return static_cast<uint32_t>(graph.classes.size() - 1);
  }

  void ReadText() {
    const int32_t id = in.I32();
    GraphObject object;
    object.kind = GraphObject::Kind::Text;
    object.text = in.Text();
    NewObject(id, std::move(object), 0);
  }

  size_t ReadLength() {
    const int32_t length = in.I32();
    if (length < 0) Fail("an array of negative length");
    return static_cast<size_t>(length);
  }

  void ReadPrimitiveArray() {
    const int32_t id = in.I32();
    const size_t length = ReadLength();
    ReadRawElements(id, length, ReadPrimitiveType());
  }

  // Elements stay packed in `raw` instead of taking slots, so the object opens no frame: three
  // 4-byte elements become 12 bytes.
  void ReadRawElements(int32_t id, size_t length, PrimitiveType type) {
    const size_t size = PrimitiveSize(type);
    if (size == 0) Fail("an array of characters is not supported");
    GraphObject object;
    object.kind = GraphObject::Kind::PrimitiveArray;
    object.element = MemberType{BinaryType::PrimitiveArray, type};
    const auto raw = in.Take(in.Count(static_cast<int64_t>(length), size, "a primitive array") * size,
                             "a primitive array");
    object.raw.assign(raw.begin(), raw.end());
    NewObject(id, std::move(object), 0);
  }

  void ReadObjectArray(MemberType element) {
    const int32_t id = in.I32();
    const size_t length = ReadLength();
    GraphObject object;
    object.kind = GraphObject::Kind::Array;
    object.element = std::move(element);
    NewObject(id, std::move(object), length);
  }

  void ReadBinaryArray() {
    const int32_t id = in.I32();
    const auto shape = static_cast<BinaryArrayType>(in.U8());
    if (shape != BinaryArrayType::Single && shape != BinaryArrayType::Jagged)
      Fail("only one-dimensional arrays are supported");
    if (in.I32() != 1) Fail("only one-dimensional arrays are supported");
    const size_t length = ReadLength();
    const MemberType element = ReadTypeInfo(static_cast<BinaryType>(in.U8()));
    // Primitive elements follow as bare bytes without record kinds, so they must take the raw path
    // and not wait in a frame for records.
    if (element.binary == BinaryType::Primitive) {
      ReadRawElements(id, length, element.primitive);
      return;
    }
    GraphObject object;
    object.kind = GraphObject::Kind::Array;
    object.element = element;
    NewObject(id, std::move(object), length);
  }

  Frame& Current() {
    if (open.empty()) Fail("a value outside any object");
    return open.back();
  }

  // Stores a value in the top frame's next slot and moves on. CloseFilled may pop that frame, so
  // `frame` must not be used after it.
  void Place(const GraphValue& value) {
    Frame& frame = Current();
    graph.objects[frame.object].values[frame.next++] = value;
    CloseFilled();
  }

  void PlaceReference(int32_t id) {
    Frame& frame = Current();
    // Noted before Place, which advances `next`; the null put there holds the slot until Resolve.
    pending.push_back({frame.object, frame.next, id});
    Place(GraphValue{});
  }

  void PlaceNulls(int64_t count) {
    Frame& frame = Current();
    const GraphObject& object = graph.objects[frame.object];
    if (object.kind != GraphObject::Kind::Array) Fail("a run of nulls outside an array");
    // An open frame has `next` below the size, so the subtraction cannot wrap. With 10 elements
    // and `next` at 4, a run of 6 fits and closes the array, while 7 fails.
    if (count < 1 || static_cast<uint64_t>(count) > object.values.size() - frame.next)
      Fail("a run of nulls past the array's end");
    // The skipped slots keep the default value that the resize in NewObject gave them.
    frame.next += static_cast<size_t>(count);
    CloseFilled();
  }

  // Must run after every advance of `next`, so that the frame on top always has a slot for the
  // next value.
  void CloseFilled() {
    while (!open.empty() && open.back().next == graph.objects[open.back().object].values.size())
      open.pop_back();
  }

  // Runs after the end record, when all object ids are known, so forward and circular references
  // resolve alike. A root id of 0 leaves `graph.root` at its default.
  void Resolve(int32_t rootId) {
    for (const PendingReference& reference : pending)
      graph.objects[reference.object].values[reference.slot] = GraphValue::Reference(Find(reference.id));
    if (rootId != 0) graph.root = GraphValue::Reference(Find(rootId));
  }

  uint32_t Find(int32_t id) const {
    const auto found = objectIds.find(id);
    if (found == objectIds.end())
      Fail(fmt::format("a reference to object {}, which the stream never holds", id));
    return found->second;
  }

  ByteReader in;
  const GraphReader::ClassCheck& check;
  size_t slotBudget;
  ObjectGraph graph;
  std::vector<Frame> open;
  std::vector<PendingReference> pending;
  // Maps stream ids to indexes in `graph.objects`.
  std::unordered_map<int32_t, uint32_t> objectIds;
  std::unordered_map<int32_t, uint32_t> libraryIds;
  std::unordered_map<int32_t, uint32_t> classIds;  // the id of the object that described a class
};

}  // namespace

ObjectGraph GraphReader::Read(std::span<const uint8_t> bytes, const ClassCheck& check) {
  try {
    return StreamReader(bytes, check).Run();
  } catch (const SerializationError&) {
    // Rethrown as it is, because its text already has the prefix that the handler below adds to a
    // DecodeError.
    throw;
  } catch (const DecodeError& error) {
    throw SerializationError(std::string("object graph: ") + error.what());
  }
}

}  // namespace nimbrel
