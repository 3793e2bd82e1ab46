#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace nimbrel {

/// Thrown when code uses a reference whose scene object or component has been destroyed, or that
/// was never set.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowMissingObject();
}

/// A handle to a scene object or a component. The scene owns what it points at; the handle reads as
/// empty from the moment its target is destroyed, and using an empty handle throws
/// MissingObjectError instead of touching freed memory. Main thread only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// A handle to something the scene owns; empty for a null pointer or an object the scene does not
  /// own.
  Ref(T* target) {
    if (!target) return;
    if (auto owner = target->weak_from_this().lock()) {
      weak = std::shared_ptr<T>(owner, target);
      pointer = target;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  bool IsAlive() const { return pointer && !weak.expired() && !pointer->IsDestroyed(); }
  explicit operator bool() const { return IsAlive(); }

  /// The target, or null once it is destroyed.
  T* Get() const { return IsAlive() ? pointer : nullptr; }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  void Reset() { *this = Ref(); }

  /// The same target seen as a derived class, or an empty handle when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  /// Destroyed targets compare equal to null and to each other, as an empty handle would.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T& Checked() const {
    if (!IsAlive()) detail::ThrowMissingObject();
    return *pointer;
  }

  std::weak_ptr<T> weak;
  T* pointer = nullptr;
};

}  // namespace nimbrel
