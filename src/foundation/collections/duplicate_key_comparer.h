#pragma once

#include <cmath>
#include <compare>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace nimbrel {

namespace detail {
template <class T>
struct IsSharedKey : std::false_type {};
template <class T>
struct IsSharedKey<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

/// An ordering that never finds two keys equal: of two equal keys the first compares as the greater.
/// The path search keeps its open list sorted by path cost with it, so that any number of nodes of the
/// same cost fit, each newcomer in front of those already there. As a less-than (`operator()`) it gives
/// std::lower_bound exactly that place.
template <class TKey>
struct DuplicateKeyComparer {
  /// Negative, or positive; never zero.
  static int Compare(const TKey& x, const TKey& y) {
    const int result = Order(x, y);
    return result == 0 ? 1 : result;
  }

  bool operator()(const TKey& x, const TKey& y) const { return Compare(x, y) < 0; }

 private:
  static int Order(const TKey& x, const TKey& y) {
    if constexpr (detail::IsSharedKey<TKey>::value) {
      if (!x || !y) throw std::invalid_argument("a missing key cannot be ordered");
      return Sign(*x <=> *y);
    } else if constexpr (std::is_floating_point_v<TKey>) {
      // A number that is not a number sorts below every other, and level with another such.
      if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
      return Sign(x <=> y);
    } else {
      return Sign(x <=> y);
    }
  }

  template <class Ordering>
  static int Sign(Ordering ordering) {
    return std::is_lt(ordering) ? -1 : (std::is_gt(ordering) ? 1 : 0);
  }
};

}  // namespace nimbrel
