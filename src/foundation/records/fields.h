#pragma once
// A record declares its fields once, with NIMBREL_FIELDS. That declaration drives the wire encoding,
// decoding, JSON text and access by name; nothing else lists a record's fields.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/math/spherical.h"
#include "foundation/math/vector.h"
#include "foundation/records/msg_type.h"
#include "foundation/records/wire.h"

namespace nimbrel {

class MessageBase;

/// The declared kinds of field, in the order the codec tests them.
enum class FieldKind : uint8_t {
  Bool,
  Text,
  Float,
  Int32,
  UInt16,
  Vector,
  Spherical,
  TextList,
  RecordArray,
  Record,
  Bytes,
  IntArray,
  Enum,
  EnumArray,
};

namespace detail {
template <class T>
struct MemberOf;
template <class T, class Owner>
struct MemberOf<T Owner::*> {
  using Value = T;
};
template <class T>
struct MemberOf<T*> {
  using Value = T;
};
template <class T>
struct IsSharedRecord : std::false_type {};
template <class T>
struct IsSharedRecord<std::shared_ptr<T>> : std::is_base_of<MessageBase, T> {};
template <class T>
struct IsRecordArray : std::false_type {};
template <class T>
struct IsRecordArray<std::vector<std::shared_ptr<T>>> : std::is_base_of<MessageBase, T> {};
template <class T>
struct IsEnumArray : std::false_type {};
template <class T>
struct IsEnumArray<std::vector<T>> : std::is_enum<T> {};
}  // namespace detail

/// The kind of a field's C++ type. An unsupported type does not compile.
template <class T>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return FieldKind::Bool;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return FieldKind::Text;
  } else if constexpr (std::is_same_v<T, float>) {
    return FieldKind::Float;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return FieldKind::Int32;
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return FieldKind::UInt16;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return FieldKind::Vector;
  } else if constexpr (std::is_same_v<T, Spherical>) {
    return FieldKind::Spherical;
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    return FieldKind::TextList;
  } else if constexpr (detail::IsRecordArray<T>::value) {
    return FieldKind::RecordArray;
  } else if constexpr (detail::IsSharedRecord<T>::value) {
    return FieldKind::Record;
  } else if constexpr (std::is_same_v<T, ByteArray>) {
    return FieldKind::Bytes;
  } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
    return FieldKind::IntArray;
  } else if constexpr (std::is_enum_v<T> && !std::is_same_v<T, MsgType>) {
    static_assert(sizeof(T) == 2, "enumerations are 16 bits on the wire");
    return FieldKind::Enum;
  } else if constexpr (detail::IsEnumArray<T>::value) {
    static_assert(sizeof(typename T::value_type) == 2, "enumerations are 16 bits on the wire");
    return FieldKind::EnumArray;
  } else {
    static_assert(sizeof(T) == 0, "unsupported field type");
  }
}

/// One declared field: a member pointer, or the address of a class-wide field, and its name.
template <auto Pointer>
struct Field {
  using Value = typename detail::MemberOf<decltype(Pointer)>::Value;
  static constexpr FieldKind kind = KindOf<Value>();
  /// One value for the whole process rather than one per record.
  static constexpr bool kClassWide = !std::is_member_object_pointer_v<decltype(Pointer)>;
  std::string_view name;

  template <class Record>
  static Value& Ref(Record& record) {
    if constexpr (!kClassWide) {
      return record.*Pointer;
    } else {
      return *Pointer;
    }
  }
  template <class Record>
  static const Value& Ref(const Record& record) {
    if constexpr (!kClassWide) {
      return record.*Pointer;
    } else {
      return *Pointer;
    }
  }
};

/// What code that knows a field only by name sees of it.
struct FieldInfo {
  std::string_view name;
  FieldKind kind;
  void* (*address)(MessageBase& record);

  template <class T>
  T* As(MessageBase& record) const {
    return KindOf<T>() == kind ? static_cast<T*>(address(record)) : nullptr;
  }
};

std::string_view FieldKindName(FieldKind kind);

namespace detail {
struct EndOfFields {};
template <class F>
constexpr auto KeepField(F field) {
  return std::tuple<F>(field);
}
constexpr auto KeepField(EndOfFields) {
  return std::tuple<>();
}
template <class... Entries>
constexpr auto FieldList(Entries... entries) {
  return std::tuple_cat(KeepField(entries)...);
}
}  // namespace detail

}  // namespace nimbrel

// A for-each over up to 256 macro arguments.
#define NIMBREL_PARENS ()
#define NIMBREL_EXPAND(...) NIMBREL_EXPAND4(NIMBREL_EXPAND4(NIMBREL_EXPAND4(NIMBREL_EXPAND4(__VA_ARGS__))))
#define NIMBREL_EXPAND4(...) NIMBREL_EXPAND3(NIMBREL_EXPAND3(NIMBREL_EXPAND3(NIMBREL_EXPAND3(__VA_ARGS__))))
#define NIMBREL_EXPAND3(...) NIMBREL_EXPAND2(NIMBREL_EXPAND2(NIMBREL_EXPAND2(NIMBREL_EXPAND2(__VA_ARGS__))))
#define NIMBREL_EXPAND2(...) NIMBREL_EXPAND1(NIMBREL_EXPAND1(NIMBREL_EXPAND1(NIMBREL_EXPAND1(__VA_ARGS__))))
#define NIMBREL_EXPAND1(...) __VA_ARGS__
#define NIMBREL_FOR_EACH(macro, ...) __VA_OPT__(NIMBREL_EXPAND(NIMBREL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define NIMBREL_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(NIMBREL_FOR_EACH_AGAIN NIMBREL_PARENS(macro, __VA_ARGS__))
#define NIMBREL_FOR_EACH_AGAIN() NIMBREL_FOR_EACH_STEP

#define NIMBREL_FIELD_ENTRY(member) ::nimbrel::Field<&Me::member>{#member},

/// Declares a record's own fields in wire order. `time` (and a reply's result) are placed by the base.
/// The list is a template so that it is worked out only where a record's codec is compiled, not in
/// every file that names the record.
#define NIMBREL_FIELDS(...)                                                                  \
  template <class Me = Self>                                                                 \
  static constexpr auto OwnFields() {                                                        \
    return ::nimbrel::detail::FieldList(                                                     \
        NIMBREL_FOR_EACH(NIMBREL_FIELD_ENTRY, __VA_ARGS__)::nimbrel::detail::EndOfFields{}); \
  }
