// Curve lists put end to end: sorting, orienting, and both in one pass, on
// shuffled, reversed and open chains.
#include "cad_entities/curves/CurveChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using namespace curvetest;

// Checks ordering a list of curves, turning them in place, and doing both in one pass. The tests
// own their curves in vectors of Owned and pass plain pointers through Raw and ListOf into a
// zolList; Items turns the result back into a vector, so that orders compare by pointer. Where
// direction matters, ExpectRunsOn measures the gap from one curve's end to the next one's start.
// The owning vectors must outlive the lists built from them.
std::vector<EntData*> Items(const zolList& list) {
  std::vector<EntData*> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<EntData*>(list.Get(i)));
  return out;
}

zolList ListOf(const std::vector<EntData*>& items) {
  zolList list;
  for (EntData* e : items) list.Add(e);
  return list;
}

// The curves stay owned by the vector; order may pick a subset, as {2, 0} gives the third curve
// and then the first.
std::vector<EntData*> Raw(const std::vector<Owned>& owned, std::vector<int> order) {
  std::vector<EntData*> out;
  for (int i : order) out.push_back(owned[static_cast<std::size_t>(i)].get());
  return out;
}

// Every curve's end meets the next one's start (and, closed, the first's).
void ExpectRunsOn(const std::vector<EntData*>& chain, bool closed) {
  // A closed chain gets one more round: with 8 curves i reaches 7, and (7 + 1) % 8 compares the
  // last end with the first start. Writing i + 1 on the left avoids size() - 1, which would wrap
  // on an empty chain.
  for (std::size_t i = 0; i + 1 < chain.size() + (closed ? 1 : 0); ++i) {
    Pt3D s0, e0, s1, e1;
    ASSERT_TRUE(CurveEnds(chain[i], &s0, &e0));
    ASSERT_TRUE(CurveEnds(chain[(i + 1) % chain.size()], &s1, &e1));
    EXPECT_LT(Pt3DDistance(e0, s1), 1e-6) << "after curve " << i;
  }
}

// Eight arcs of a circle of radius 5, in order round it.
std::vector<Owned> ArcLoop() {
  std::vector<Owned> arcs;
  for (int k = 0; k < 8; ++k) arcs.push_back(Arc({0, 0, 0}, 5, 45.0 * k, 45.0 * (k + 1)));
  return arcs;
}

class CurveChainTest : public CurvePairTest {};

TEST_F(CurveChainTest, SortStartsAtAnOpenEndAndLeavesDirections) {
  std::vector<Owned> s;
  s.push_back(Line({0, 0, 0}, {1, 0, 0}));
  s.push_back(Line({2, 0, 0}, {1, 0, 0}));  // runs against the chain
  s.push_back(Line({2, 0, 0}, {3, 0, 0}));
  s.push_back(Line({9, 9, 0}, {9, 8, 0}));  // touches nothing
  struct Case {
    const char* what;
    std::vector<int> in;
    // 0 puts the curves outside the chain after it, 1 leaves them out.
    short noRest;
    std::vector<int> out;
  };
  // The chain starts at the first listed curve that has a neighbour and a free end: {1, 0, 2}
  // passes over curve 1, joined at both ends, and starts at 0, while {2, 1, 0} starts at 2. A lone
  // curve comes back even with noRest 1.
  const Case cases[] = {
      {"middle, first, last", {1, 0, 2}, 0, {0, 1, 2}},
      {"last, middle, first", {2, 1, 0}, 0, {2, 1, 0}},
      {"a stray kept at the end", {3, 1, 0, 2}, 0, {0, 1, 2, 3}},
      {"a stray left out", {3, 1, 0, 2}, 1, {0, 1, 2}},
      {"one curve", {1}, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zolList in = ListOf(Raw(s, c.in)), out;
    EXPECT_EQ(CurveChain::Sort(&in, &out, 0.001, c.noRest), 1);
    EXPECT_EQ(Items(out), Raw(s, c.out));
  }
  Pt3D start, end;
  ASSERT_TRUE(CurveEnds(s[1].get(), &start, &end));
  EXPECT_EQ(start.x, 2) << "sorting reverses nothing";
  zolList empty, out;
  EXPECT_EQ(CurveChain::Sort(&empty, &out, 0.001, 0), 0);
}

TEST_F(CurveChainTest, SortOfAClosedLoopStartsAtItsFirstCurve) {
  std::vector<Owned> square;
  square.push_back(Line({0, 0, 0}, {1, 0, 0}));
  square.push_back(Line({1, 0, 0}, {1, 1, 0}));
  square.push_back(Line({1, 1, 0}, {0, 1, 0}));
  square.push_back(Line({0, 1, 0}, {0, 0, 0}));
  // With no free end in the loop, side 2 leads as the first in the list. From there 2, 3, 0, 1 and
  // 2, 1, 0, 3 are both valid, so the loop below asks for contact between neighbours, not for one
  // fixed order.
  zolList in = ListOf(Raw(square, {2, 0, 3, 1})), out;
  ASSERT_EQ(CurveChain::Sort(&in, &out, 0.001, 0), 1);
  const std::vector<EntData*> sorted = Items(out);
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted.front(), square[2].get());
  // Each next curve touches the one before.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    Pt3D a0, a1, b0, b1;
    CurveEnds(sorted[i - 1], &a0, &a1);
    CurveEnds(sorted[i], &b0, &b1);
    EXPECT_EQ(EndsTouch(a0, a1, b0, b1, 0.001), 1) << i;
  }
  // A list holding an entity that is no curve is passed on as it is.
  auto text = std::make_unique<EntData>();
  text->Header.Kind = EntKind::kText;
  zolList mixed = ListOf({square[2].get(), text.get(), square[0].get()}), copied;
  // Sides 2 and 0 share no corner and noRest is 1, yet all three entries must come back in input
  // order.
  ASSERT_EQ(CurveChain::Sort(&mixed, &copied, 0.001, 1), 1);
  EXPECT_EQ(Items(copied), Items(mixed));
}

TEST_F(CurveChainTest, OrientTurnsCurvesThatRunAgainstTheChain) {
  struct Case {
    const char* what;
    Pt3D a0, a1, b0, b1;
    bool firstReversed, secondReversed;
  };
  const Case cases[] = {
      {"both along", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, false, false},
      {"first away from the shared point", {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, true, false},
      {"second against", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, false, true},
      {"both against", {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned a = Line(c.a0, c.a1), b = Line(c.b0, c.b1);
    zolList chain = ListOf({a.get(), b.get()});
    ASSERT_EQ(CurveChain::Orient(&chain, 0.001), 1);
    // The two ends of each line differ in x, so a changed Pts[0].x means the line was turned: in
    // the second case a's goes from 1 to 0.
    EXPECT_EQ(a->Pts[0].x != c.a0.x, c.firstReversed);
    EXPECT_EQ(b->Pts[0].x != c.b0.x, c.secondReversed);
    ExpectRunsOn({a.get(), b.get()}, false);
  }
  Owned one = Line({0, 0, 0}, {1, 0, 0});
  zolList single = ListOf({one.get()});
  EXPECT_EQ(CurveChain::Orient(&single, 0.001), 0);
}

TEST_F(CurveChainTest, SortAndOrientOnShuffledReversedAndOpenChains) {
  struct Case {
    const char* what;
    std::vector<int> order;     // of the eight arcs; 8 is a stray line
    std::vector<int> reversed;  // arcs turned round beforehand
    std::size_t attached;
    bool closed;
  };
  // Unlike Sort, the single pass begins at the first listed curve even if that is no open end, and
  // follows on from its end only: {2, 0, 1, 3, 4} gives 2, 3, 4 and drops arcs 0 and 1, which lie
  // behind arc 2.
  const Case cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7}, {}, 8, true},
      {"shuffled", {3, 6, 0, 7, 2, 5, 1, 4}, {}, 8, true},
      {"shuffled and half reversed", {5, 2, 7, 0, 4, 1, 6, 3}, {1, 3, 6, 7}, 8, true},
      {"all reversed", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, 8, true},
      {"a stray dropped", {2, 8, 5, 3, 0, 7, 1, 6, 4}, {5}, 8, true},
      {"open, from its first arc", {0, 4, 2, 1, 3}, {2, 4}, 5, false},
      {"open, from a middle arc", {2, 0, 1, 3, 4}, {}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> arcs = ArcLoop();
    // Index 8, far from the circle; it enters only the case whose order names it.
    arcs.push_back(Line({20, 20, 0}, {21, 20, 0}));
    for (int r : c.reversed) arcs[static_cast<std::size_t>(r)]->ReverseDirection();
    zolList in = ListOf(Raw(arcs, c.order)), out;
    ASSERT_EQ(CurveChain::SortAndOrient(&in, &out, 0.001), 1);
    const std::vector<EntData*> chain = Items(out);
    ASSERT_EQ(chain.size(), c.attached);
    EXPECT_EQ(chain.front(), arcs[static_cast<std::size_t>(c.order.front())].get());
    EXPECT_EQ(std::count(chain.begin(), chain.end(), arcs[8].get()), 0);
    ExpectRunsOn(chain, c.closed);
  }
}

}  // namespace
