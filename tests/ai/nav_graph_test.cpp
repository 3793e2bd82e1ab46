// Navigation nodes: links, reduction, tagging and the greedy search.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/navigation/nav_node.h"

namespace nimbrel {
namespace {

std::vector<std::unique_ptr<NavNode>> Nodes(std::initializer_list<Vector3> points) {
  std::vector<std::unique_ptr<NavNode>> nodes;
  for (const Vector3& p : points) nodes.push_back(std::make_unique<NavNode>(p));
  return nodes;
}

TEST(NavNode, TwoWaySettersKeepPartnersPointingBack) {
  auto n = Nodes({{0, 0, 0}, {0, 10, 0}, {0, 20, 0}});
  n[0]->SetTop(n[1].get());
  EXPECT_EQ(n[1]->Bottom(), n[0].get());
  n[0]->SetTop(n[2].get());  // the former partner keeps its link back
  EXPECT_EQ(n[1]->Bottom(), n[0].get());
  EXPECT_EQ(n[2]->Bottom(), n[0].get());
  n[0]->SetTop(nullptr);  // emptying the slot empties the partner's opposite slot
  EXPECT_EQ(n[2]->Bottom(), nullptr);
  EXPECT_EQ(n[0]->CountNeighbors(), 0);
}

TEST(NavNode, LinkTakesTheFirstFreePairThenTriesTheOtherSide) {
  auto n = Nodes({{0, 0, 0}, {5, 0, 0}, {9, 0, 0}});
  NavNode& a = *n[0];
  NavNode& b = *n[1];
  // Each call's new link, as the slot of a that now holds b: front, top, right from a's side, then
  // back, bottom, left once b's side has to link.
  NavNode* (NavNode::*const slots[])() const = {&NavNode::Front, &NavNode::Top,    &NavNode::Right,
                                                &NavNode::Back,  &NavNode::Bottom, &NavNode::Left};
  for (size_t call = 0; call < std::size(slots); ++call) {
    EXPECT_EQ((a.*slots[call])(), nullptr) << call;
    EXPECT_TRUE(a.Link(&b, false)) << call;
    EXPECT_EQ((a.*slots[call])(), &b) << call;
  }
  EXPECT_EQ(b.CountNeighbors(), 6);
  EXPECT_FALSE(a.Link(&b, false));
  EXPECT_FALSE(n[2]->Link(&a, false));

  auto c = Nodes({{0, 0, 0}, {1, 0, 0}});
  c[0]->SetFront(c[1].get());
  c[0]->SetTop(c[1].get());
  c[0]->SetRight(c[1].get());
  EXPECT_FALSE(c[0]->Link(c[1].get(), true));  // no second try from the other side
}

/// A 5x5x5 grid: its centre and the centre's six neighbours all have six links.
TEST(NavNode, RankAndReductionInOpenVolume) {
  constexpr int kSide = 5;
  std::vector<std::unique_ptr<NavNode>> grid;
  auto at = [&](int i, int j, int k) { return grid[static_cast<size_t>((i * kSide + j) * kSide + k)].get(); };
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      for (int k = 0; k < kSide; ++k) grid.push_back(std::make_unique<NavNode>(Vector3(i, j, k) * 10.0f));
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j)
      for (int k = 0; k < kSide; ++k) {
        if (i > 0) at(i - 1, j, k)->SetRight(at(i, j, k));
        if (j > 0) at(i, j - 1, k)->SetTop(at(i, j, k));
        if (k > 0) at(i, j, k - 1)->SetFront(at(i, j, k));
      }
  NavNode* centre = at(2, 2, 2);
  EXPECT_EQ(centre->Rank(), NavNode::MAX_RANK);
  EXPECT_EQ(at(1, 1, 1)->Rank(), 6 + 3 * 6 + 3 * 5);
  EXPECT_FALSE(at(1, 2, 2)->ReduceIfPoissible());  // rank 41 stays
  EXPECT_EQ(at(1, 2, 2)->Right(), centre);
  ASSERT_TRUE(centre->ReduceIfPoissible());
  EXPECT_EQ(at(1, 2, 2)->Right(), at(3, 2, 2));
  EXPECT_EQ(at(2, 1, 2)->Top(), at(2, 3, 2));
  EXPECT_EQ(at(2, 2, 1)->Front(), at(2, 2, 3));
  EXPECT_EQ(at(3, 2, 2)->Left(), at(1, 2, 2));
  EXPECT_EQ(at(1, 2, 2)->Rank(), 41);  // no other rank changes

  auto lonely = std::make_unique<NavNode>(Vector3(0));
  EXPECT_TRUE(lonely->ReduceIfPoissible());
}

TEST(NavNode, SearchGoesTheGreedyWayAndFailsAcrossPieces) {
  // a - b - c in a row, d apart.
  auto n = Nodes({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {50, 0, 0}});
  n[0]->SetRight(n[1].get());
  n[1]->SetRight(n[2].get());
  const auto path = n[0]->FindPath(n[2].get());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetAllNodes(), (std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
  EXPECT_EQ(path->previous, nullptr);
  EXPECT_EQ(path->next->previous, path.get());

  const auto self = n[1]->FindPath(n[1].get());
  ASSERT_TRUE(self);
  EXPECT_EQ(self->GetAllNodes(), std::vector<Vector3>{Vector3(10, 0, 0)});
  EXPECT_FALSE(n[0]->FindPath(n[3].get()));
  EXPECT_FALSE(n[0]->FindPath(nullptr));
  // A later search is not fooled by the marks of the failed one.
  EXPECT_TRUE(n[2]->FindPath(n[0].get()));
}

TEST(NavNode, EqualDistancesGoToTheHigherSlot) {
  // From the start, front and back neighbours lie equally far from the target above; each leads on
  // to the target by its own way, and the back one is expanded first.
  auto n = Nodes({{0, 0, 0}, {0, 0, 10}, {0, 0, -10}, {0, 10, 0}});
  n[0]->SetFront(n[1].get());
  n[2]->SetFront(n[0].get());
  n[1]->SetTop(n[3].get());
  n[2]->Link(n[3].get(), false);
  const auto path = n[0]->FindPath(n[3].get());
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetAllNodes(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, -10}, {0, 10, 0}}));
}

TEST(NavNode, TagsAWholePieceWithoutDeepCalls) {
  constexpr int kLength = 200000;  // deeper than any call stack would allow
  std::vector<std::unique_ptr<NavNode>> chain;
  for (int i = 0; i < kLength; ++i) {
    chain.push_back(std::make_unique<NavNode>(Vector3(static_cast<float>(i), 0, 0)));
    if (i > 0) chain[static_cast<size_t>(i - 1)]->SetRight(chain.back().get());
  }
  auto apart = std::make_unique<NavNode>(Vector3(-5, 0, 0));
  chain.front()->TagAllConnected(7);
  EXPECT_EQ(chain.back()->OperationTagId(), 7);
  EXPECT_EQ(apart->OperationTagId(), 0);
  EXPECT_EQ(chain[3]->ToString(), "(3.0, 0.0, 0.0):,null,null,(4.0, 0.0, 0.0),(2.0, 0.0, 0.0),null,null");
}

}  // namespace
}  // namespace nimbrel
