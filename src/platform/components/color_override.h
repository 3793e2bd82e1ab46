#pragma once

#include "platform/core/color.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

/// A colour that replaces one of a shared material's colours for one renderer alone, such as a ship's
/// team paint: unset until data or code gives it a colour.
struct ColorOverride {
  Color color;
  bool set = false;

  void Set(Color value) {
    color = value;
    set = true;
  }
  void Reset() { set = false; }
};

/// In data it is a colour, like any other.
template <>
struct FieldTraits<ColorOverride> {
  static void Read(ColorOverride& field, const DataValue& value, const FieldContext& context) {
    Color color;
    FieldTraits<Color>::Read(color, value, context);
    field.Set(color);
  }
  static void Copy(ColorOverride& field, const ColorOverride& original, const CloneMap&) { field = original; }
};

}  // namespace nimbrel
