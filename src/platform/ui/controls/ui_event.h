#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/binding.h"

namespace nimbrel {

/// What a control raises, a button's click or a slider's new value: first the calls that its data
/// wires to named methods (`persistent`, which copies keep), then the listeners that code added, in
/// the order they were added. A listener may add or remove listeners while it runs; the change
/// applies from the next raise.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerHandle = uint64_t;

  Binding<Args...> persistent;

  ListenerHandle AddListener(Listener listener) {
    listeners.push_back({++lastHandle, std::move(listener)});
    return lastHandle;
  }
  void RemoveListener(ListenerHandle handle) {
    std::erase_if(listeners, [handle](const Entry& entry) { return entry.handle == handle; });
  }
  /// Removes what code added; the calls wired in data stay.
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  void Invoke(Args... args) const {
    persistent.Invoke(args...);
    const std::vector<Entry> snapshot = listeners;
    for (const Entry& entry : snapshot) entry.listener(args...);
  }

 private:
  friend struct FieldTraits<UiEvent>;
  struct Entry {
    ListenerHandle handle;
    Listener listener;
  };
  std::vector<Entry> listeners;
  ListenerHandle lastHandle = 0;
};

/// In data an event is the list of its wired calls, as a Binding is written.
template <class... Args>
struct TemplateFieldKind<UiEvent<Args...>> {
  static std::string Name() { return "bindings"; }
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
  static void Read(UiEvent<Args...>& field, const DataValue& value, const FieldContext& context) {
    FieldTraits<Binding<Args...>>::Read(field.persistent, value, context);
  }
  static void Copy(UiEvent<Args...>& field, const UiEvent<Args...>& original, const CloneMap& map) {
    FieldTraits<Binding<Args...>>::Copy(field.persistent, original.persistent, map);
  }
};

}  // namespace nimbrel
