#pragma once

#include <cstdint>
#include <string>

namespace nimbrel {

/// The interface's pointer events as the server numbers them. The name starts every event name the
/// server sees ("PointerClick_ToBattle"), and the number is the `eventId` of a pointer record.
enum class PointerEventType : uint16_t {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

/// The member's name; a number outside the list is written as that number.
std::string PointerEventTypeName(uint16_t eventType);
inline std::string PointerEventTypeName(PointerEventType eventType) {
  return PointerEventTypeName(static_cast<uint16_t>(eventType));
}

/// The name of one interface event, as the server and the local handlers match it.
inline std::string UiEventName(PointerEventType eventType, const std::string& gameObjectName) {
  return PointerEventTypeName(eventType) + "_" + gameObjectName;
}

}  // namespace nimbrel
