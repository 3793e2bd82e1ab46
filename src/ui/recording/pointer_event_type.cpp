/*
 * Turns an event number into its name by using the number as an index into a table, and writes a
 * number past the table's end in decimal.
 */
#include "ui/recording/pointer_event_type.h"

#include <array>
#include <string_view>

namespace nimbrel {

std::string PointerEventTypeName(uint16_t eventType) {
  // The order must follow the values of PointerEventType, so a new member needs its name at the
  // matching place and a larger array size. A size larger than the list would leave empty names at
  // the end.
  static constexpr std::array<std::string_view, 17> kNames = {"PointerEnter",
                                                              "PointerExit",
                                                              "PointerDown",
                                                              "PointerUp",
                                                              "PointerClick",
                                                              "Drag",
                                                              "Drop",
                                                              "Scroll",
                                                              "UpdateSelected",
                                                              "Select",
                                                              "Deselect",
                                                              "Move",
                                                              "InitializePotentialDrag",
                                                              "BeginDrag",
                                                              "EndDrag",
                                                              "Submit",
                                                              "Cancel"};
  // The number can come straight from a received record, so it is checked before indexing: 16
  // gives "Cancel", 17 gives "17".
  if (eventType < kNames.size()) return std::string(kNames[eventType]);
  return std::to_string(eventType);
}

}  // namespace nimbrel
