#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nimbrel {

using ListenerId = uint64_t;

namespace detail {
inline ListenerId NextListenerId() {
  static std::atomic<ListenerId> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual bool Remove(ListenerId id) = 0;
};
}  // namespace detail

/// Removes its listener when dropped, so that a listener dies with the object that holds this.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> event, ListenerId id)
      : event(std::move(event)), id(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      event = std::move(other.event);
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto state = event.lock()) state->Remove(id);
    event.reset();
    id = 0;
  }
  bool Active() const { return id != 0 && !event.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> event;
  ListenerId id = 0;
};

/// A list of callbacks that anyone may join. Adding and removing may happen on any thread: each
/// builds a new list and swaps it in with compare-and-swap, trying again if another thread swapped
/// first. Raising reads the list once and calls the callbacks in the order they were added; a
/// listener removed while the event is being raised is not called after its removal.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() : state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a callback; `owner` lets RemoveOwner drop every callback of one object at once.
  ListenerId Add(Callback callback, const void* owner = nullptr) {
    auto entry = std::make_shared<Entry>(detail::NextListenerId(), owner, std::move(callback));
    const ListenerId id = entry->id;
    state->Update([&](const List& old) {
      auto next = std::make_shared<List>(old);
      next->push_back(entry);
      return next;
    });
    return id;
  }
  /// A callback that is removed when the returned subscription is dropped.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    const ListenerId id = Add(std::move(callback));
    return Subscription(state, id);
  }
  /// Removes one registration; false when it was not there.
  bool Remove(ListenerId id) { return state->Remove(id); }
  /// Removes every callback added with that owner; returns how many.
  size_t RemoveOwner(const void* owner) {
    if (!owner) return 0;
    return state->RemoveWhere([owner](const Entry& entry) { return entry.owner == owner; });
  }
  void Clear() {
    state->RemoveWhere([](const Entry&) { return true; });
  }

  void Raise(Args... args) const {
    const std::shared_ptr<const List> snapshot = state->list.load();
    for (const auto& entry : *snapshot) {
      if (!entry->removed.load(std::memory_order_acquire)) entry->callback(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const { return state->list.load()->size(); }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Entry(ListenerId id, const void* owner, Callback callback)
        : id(id), owner(owner), callback(std::move(callback)) {}
    const ListenerId id;
    const void* const owner;
    const Callback callback;
    std::atomic<bool> removed{false};
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  struct State final : detail::EventStateBase {
    std::atomic<std::shared_ptr<const List>> list{std::make_shared<const List>()};

    template <class Build>
    void Update(Build build) {
      std::shared_ptr<const List> old = list.load();
      for (;;) {
        std::shared_ptr<const List> next = build(*old);
        if (list.compare_exchange_weak(old, next)) return;
      }
    }
    template <class Match>
    size_t RemoveWhere(Match match) {
      std::vector<std::shared_ptr<Entry>> removed;
      Update([&](const List& old) {
        removed.clear();
        auto next = std::make_shared<List>();
        for (const auto& entry : old) (match(*entry) ? removed : *next).push_back(entry);
        return next;
      });
      for (const auto& entry : removed) entry->removed.store(true, std::memory_order_release);
      return removed.size();
    }
    bool Remove(ListenerId id) override {
      return RemoveWhere([id](const Entry& entry) { return entry.id == id; }) > 0;
    }
  };

  std::shared_ptr<State> state;
};

}  // namespace nimbrel
