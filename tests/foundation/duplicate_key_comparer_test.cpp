/*
 * Tests a comparison that never answers "equal", which lets a sorted list hold the same key many
 * times. Equal keys report the left one as greater, so a search for the insertion place stops in
 * front of the entries already there and the newest comes first. The price is that such a
 * comparison cannot be used to find a key by equality.
 */
#include "foundation/collections/duplicate_key_comparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace nimbrel {
namespace {

using FloatKeys = DuplicateKeyComparer<float>;

TEST(DuplicateKeyComparer, EqualKeysCompareAsGreater) {
  const struct {
    float x, y;
    int sign;
  } cases[] = {{2, 2, 1}, {1, 2, -1}, {3, 2, 1}, {-0.0f, 0.0f, 1}, {NAN, 1, -1}, {1, NAN, 1}, {NAN, NAN, 1}};
  for (const auto& c : cases) {
    const int result = FloatKeys::Compare(c.x, c.y);
    // Reduces the result to -1, 0 or 1, since just its sign matters. A result of 0 would match no
    // row.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.x << " vs " << c.y;
  }
}

TEST(DuplicateKeyComparer, SortedListTakesAnyNumberOfEqualKeysNewestFirst) {
  std::vector<std::pair<float, std::string>> open;
  const auto add = [&](float cost, std::string node) {
    // Finds the first entry that is not less than the new cost. With a at 5 in the list, c at 5
    // goes before a, and d then goes before c, which gives d, c, a.
    const auto place = std::lower_bound(open.begin(), open.end(), cost, [](const auto& entry, float key) {
      return FloatKeys::Compare(entry.first, key) < 0;
    });
    open.insert(place, {cost, std::move(node)});
  };
  add(5, "a"), add(3, "b"), add(5, "c"), add(5, "d"), add(1, "e");
  std::vector<std::string> order;
  for (const auto& entry : open) order.push_back(entry.second);
  EXPECT_EQ(order, (std::vector<std::string>{"e", "b", "d", "c", "a"}));
}

TEST(DuplicateKeyComparer, ObjectKeysCompareByValueAndAMissingOneIsAnError) {
  using Keys = DuplicateKeyComparer<std::shared_ptr<std::string>>;
  const auto alpha = std::make_shared<std::string>("alpha");
  const auto beta = std::make_shared<std::string>("beta");
  EXPECT_LT(Keys::Compare(alpha, beta), 0);
  EXPECT_GT(Keys::Compare(beta, alpha), 0);
  // This is a second object with the same text, so comparing addresses would not reliably give
  // this answer.
  EXPECT_EQ(Keys::Compare(alpha, std::make_shared<std::string>("alpha")), 1);
  EXPECT_THROW(Keys::Compare(nullptr, beta), std::invalid_argument);
  EXPECT_THROW(Keys::Compare(alpha, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace nimbrel
