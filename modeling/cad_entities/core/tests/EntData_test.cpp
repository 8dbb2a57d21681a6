/*
 * Tests what an entity owns and how it behaves when copied, counted, moved or asked for something
 * out of range. The point tests follow the storage as it changes between room inside the entity
 * and a separate block, checking the values after each step. Others cover names, point references,
 * header copies, pens with their style table, and the small helpers for counting and type names.
 * Most entities live on the stack or in a list local to the test. The pen test points the global
 * gPenStyles at a local table and clears it again.
 */
#include "cad_entities/core/EntData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Memory.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/PenStyles.h"
#include "testing/log_capture.h"

namespace {

// The caller owns the new entity; the counting test passes its entities on to a list.
EntData* Make(int kind) {
  auto* e = new EntData;
  e->Header.SetKind(kind);
  return e;
}

TEST(EntData, PointsKeepTheirArrayAndAnswerBadIndexesNeutrally) {
  EntData e;
  const Pt3D eight[8] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}};
  e.AssignPoints(eight, 8);
  Pt3D* array = e.Pts;
  // A null source only sets the count. Going from 8 points to 5 keeps the same array and its
  // values, so point 4 still has x = 5.
  e.AssignPoints(nullptr, 5);
  EXPECT_EQ(e.Pts, array);
  EXPECT_EQ(e.NumDefPts, 5);
  EXPECT_DOUBLE_EQ(e.Pts[4].x, 5) << "a shorter count copies nothing";
  // Index -99 gives the start of the array, while an index beyond the count, such as 7 of 5, gives
  // null.
  EXPECT_EQ(e.AccessPts(-99), array);

  // The capture has to exist before the bad accesses below, since it is what the log checks read.
  zoltest::LogCapture log;
  Pt3D out{9, 9, 9};
  // Index 5 is one past the last of five points. The out point is set to zero and does not keep
  // its 9s.
  e.GetPts(&out, 5);
  EXPECT_DOUBLE_EQ(out.x, 0);
  EXPECT_EQ(e.AccessPts(7), nullptr);
  // A bad index still gives a point that can be read, with x = 0, so the result is used here
  // without a null check.
  EXPECT_DOUBLE_EQ(e.RefPts(-1)->x, 0);
  e.SetPts(6, Pt3D{1, 1, 1});
  EXPECT_TRUE(log.Contains("Dangerous Memory Access"));
  EXPECT_TRUE(log.Contains("SetPts: Index Out of Range"));
  e.AssignPoints(nullptr, 0);
  EXPECT_FALSE(e.HasPoints());
}

// The x values start from the base, so arrays made with different bases differ at each point and
// stale values show up.
std::vector<Pt3D> Numbered(int count, double base) {
  std::vector<Pt3D> points;
  for (int i = 0; i < count; ++i) points.push_back(Pt3D{base + i, -i * 0.5, 1});
  return points;
}

void ExpectPoints(const EntData& e, const std::vector<Pt3D>& points, const std::string& step) {
  // The count is asserted first because the loop reads as many points from the entity as the
  // expected list has.
  ASSERT_EQ(e.NumDefPts, static_cast<int>(points.size())) << step;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_DOUBLE_EQ(e.Pts[i].x, points[i].x) << step << " point " << i;
    EXPECT_DOUBLE_EQ(e.Pts[i].y, points[i].y) << step << " point " << i;
  }
}

// Few points live inside the entity, more in a block of their own; a block
// once taken is kept while the count fits. Every step keeps the values.
TEST(EntData, PointCountsMoveBetweenTheEntityAndABlock) {
  // Up to three points fit inside. Four take a block, and going from 8 back to 2 stays in it, so
  // that step is false. A count of 0 gives the block up, which is why the next 3 are inside again,
  // and 9 takes a new block.
  const struct Step {
    int count;
    bool inside;
  } steps[] = {{2, true}, {3, true}, {1, true}, {4, false}, {8, false}, {2, false}, {0, false}, {3, true}, {9, false}};
  EntData e;
  std::string path;
  double base = 0;
  for (const Step& s : steps) {
    path += " " + std::to_string(s.count);
    // The base grows by 10 at each step, so values left over from the step before cannot pass for
    // the new ones.
    const std::vector<Pt3D> points = Numbered(s.count, base += 10);
    e.AssignPoints(points.data(), s.count);
    EXPECT_EQ(e.PointsInline(), s.inside) << path;
    EXPECT_EQ(e.HasPoints(), s.count > 0) << path;
    ExpectPoints(e, points, path);
  }
}

// A source inside the entity's own points, inside or in a block, moves
// them down without reading what was given back.
TEST(EntData, PointsAssignedFromTheirOwnArray) {
  // Three points are held inside the entity and seven in a block, so both kinds of storage are
  // covered.
  for (const int count : {3, 7}) {
    EntData e;
    const std::vector<Pt3D> points = Numbered(count, 1);
    e.AssignPoints(points.data(), count);
    // Source and target overlap by all but one point. With 3 points, old points 1 and 2 must end
    // up as 0 and 1, so none may be overwritten or freed before it is read.
    e.AssignPoints(e.Pts + 1, count - 1);
    ExpectPoints(e, std::vector<Pt3D>(points.begin() + 1, points.end()), std::to_string(count) + " points");
  }
}

// An adopted block replaces points held inside, and the entity frees the
// block it holds; its own array adopted again only sets the count.
TEST(EntData, AdoptedArraysAndCopiesOwnTheirPoints) {
  EntData e;
  e.Header.SetKind(EntKind::kLine);
  const std::vector<Pt3D> two = Numbered(2, 5);
  e.AssignPoints(two.data(), 2);
  e.SetPointArray(e.Pts, 2);
  EXPECT_TRUE(e.PointsInline());
  ExpectPoints(e, two, "own array");

  const std::vector<Pt3D> five = Numbered(5, 20);
  // The entity takes this block over and frees it later, so it comes from MemAlloc, not from new
  // or a vector, and the test does not free it.
  auto* block = static_cast<Pt3D*>(MemAlloc(5 * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
  ASSERT_NE(block, nullptr);
  std::copy(five.begin(), five.end(), block);
  e.SetPointArray(block, 5);
  EXPECT_EQ(e.Pts, block);
  ExpectPoints(e, five, "adopted");

  // Two points now sit in the block made for five. A copy that took over the size of the block
  // would not be inline.
  e.AssignPoints(two.data(), 2);
  // Copy gives a new entity that the caller has to delete.
  std::unique_ptr<EntData> copy(e.Copy(Xform3D().SetIdentity()));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->PointsInline()) << "a copy takes only the room its points need";
  ExpectPoints(*copy, two, "copy");
  copy->SetPts(0, Pt3D{-1, -1, -1});
  EXPECT_DOUBLE_EQ(e.Pts[0].x, two[0].x) << "the copy's points are its own";
}

TEST(EntData, NamesPointRefsAndMiscData) {
  EntData e;
  e.Header.SetKind(EntKind::kLine);
  EXPECT_EQ(e.SetName(" "), nullptr);
  EXPECT_EQ(e.SetName(""), nullptr);
  // An entity without a name answers with a made-up one that ends in or contains an underscore and
  // its id.
  const std::string fallback = e.GetName(nullptr, 0);
  EXPECT_NE(fallback.find("_" + std::to_string(e.Header.EntityId)), std::string::npos);
  e.SetName("Shaft");
  // Four bytes leave room for three letters and the end mark, so "Shaft" is cut to "Sha".
  char cut[4];
  EXPECT_STREQ(e.GetName(cut, sizeof cut), "Sha");

  e.AddPointRef(3, 1);
  // Adding the same reference twice keeps one entry, so a single removal empties the list and its
  // array becomes null.
  e.AddPointRef(3, 1);
  EXPECT_EQ(e.NumPointRefs, 1);
  e.RemovePointRef(3, 1);
  EXPECT_EQ(e.PointRefs, nullptr);

  e.AllocMiscData(16);
  std::uint8_t* block = e.MiscData;
  // A request for less room, or for none, keeps the 16-byte block, so pointers into it stay valid.
  e.AllocMiscData(8);
  e.AllocMiscData(0);
  EXPECT_EQ(e.MiscData, block);
  EXPECT_EQ(e.MiscDataLen, 16);
}

TEST(EntData, TransformModesAndCurveBlockKinds) {
  EntData e;
  e.Header.SetKind(EntKind::kSolid);
  const Pt3D pts[2] = {{0, 0, 0}, {1, 0, 0}};
  e.AssignPoints(pts, 2);
  XformRequest move{kXformReferencedPoints, Xform3D().SetIdentity()};
  // Row 3 of the matrix holds the shift, so this moves points by 5 along x.
  move.xform.m[3][0] = 5;
  e.Transform(move);  // no references: every point moves
  EXPECT_DOUBLE_EQ(e.Pts[0].x, 5);
  // From here on point 1 is referenced, and only it moves. It went from 1 to 6 in the first call
  // and goes to 11 in the second, while point 0 stays at 5.
  e.AddPointRef(1, 0);
  e.Transform(move);
  EXPECT_DOUBLE_EQ(e.Pts[0].x, 5);
  EXPECT_DOUBLE_EQ(e.Pts[1].x, 11);

  // The answer is a number that depends on the kind, not a plain yes or no: 4 for a solid and 1
  // for a kernel curve.
  EXPECT_EQ(e.HasCurveBlock(), 4);
  e.Header.SetKind(EntKind::kKernelCurve);
  EXPECT_EQ(e.HasCurveBlock(), 1);
}

TEST(EntHeader, AccessorsAndCopies) {
  EntHeader h;
  h.SetDefaults();
  EXPECT_EQ(h.IsSubType(0), 0) << "a test for subtype 0 always answers 0";
  EXPECT_EQ(h.IsSubType(255), 0);
  h.SetKind(9);
  // Asking for type 0 gives back the kind itself, 9, while asking for a kind that does not match
  // gives 0.
  EXPECT_EQ(h.IsType(0), 9);
  EXPECT_EQ(h.IsType(10), 0);
  // Selecting an entity must not unfold its tree item; the two flags are separate.
  h.Selected = 1;
  EXPECT_EQ(h.TreeExpanded, 0);
  h.TreeExpanded = 1;
  h.NoDraw = 1;
  EntHeader copy;
  // The copy gets an id of its own and starts unselected, but NoDraw is carried over from the
  // source.
  EntHeader::InitForCopy(&h, &copy);
  EXPECT_NE(copy.EntityId, h.EntityId);
  EXPECT_EQ(copy.Selected, 0);
  EXPECT_EQ(copy.TreeExpanded, 0) << "a copy's tree item starts folded";
  EXPECT_EQ(copy.NoDraw, 1);
  h.SetDefaults();
  EXPECT_EQ(h.TreeExpanded, 0);
  EXPECT_EQ(h.NoDraw, 0);
  // The bits 0x3 and 0x5 share only bit 0. That is enough when the second argument is 0, but with
  // 1 all bits of the mask must be set, and bit 2 is not.
  h.SetBits(0x3);
  EXPECT_TRUE(h.TestBits(0x5, 0));
  EXPECT_FALSE(h.TestBits(0x5, 1));
}

// Defined styles lead the table and user styles trail it; the nine built-in
// styles always come first.
TEST(Pen, DefinedAndUserStyleCounts) {
  struct Case {
    std::vector<std::int16_t> kinds;
    int defined, user;
  };
  // Counting stops at the first change of kind. With {1, 0, 1, 0} only the first added style
  // follows the nine built-in ones, giving 10, and only the last counts as a user style. The two
  // numbers therefore need not add up to the size of the table.
  const Case cases[] = {{{1, 1, 0, 0}, 11, 2}, {{1, 0, 1, 0}, 10, 1}, {{}, 9, 0}, {{0, 0}, 9, 2}, {{1, 1}, 11, 0}};
  for (const Case& c : cases) {
    PenStyles t("");
    for (const std::int16_t k : c.kinds) {
      // The name contains the current count, so it is new each time and FindOrAddUserStyle adds
      // the style and does not find an earlier one.
      PenStyle s("style " + std::to_string(t.GetCount()));
      s.defined = k;
      t.FindOrAddUserStyle(s);
    }
    EXPECT_EQ(t.GetDefinedCount(), c.defined);
    EXPECT_EQ(t.GetUserStyleCount(), c.user);
  }
}

TEST(Pen, StylesColoursAndArrows) {
  Pen pen;
  pen.StyleIndex = 5;
  pen.SetColor(pen.Color);
  EXPECT_EQ(pen.StyleIndex, 5) << "an equal colour keeps the style";
  pen.SetColor({9, 9, 9});
  EXPECT_EQ(pen.StyleIndex, 0);

  const double length = pen.GetArrowLength();
  // Neither a length of 0 nor an angle of 180 changes the arrow length. An angle of 90 is accepted
  // and reads back within a small rounding error.
  pen.SetArrowLength(0);
  pen.SetArrowAngle(180);
  EXPECT_DOUBLE_EQ(pen.GetArrowLength(), length);
  pen.SetArrowAngle(90);
  EXPECT_NEAR(pen.GetArrowAngle(), 90, 1e-4);

  PenStyles styles("");
  // Styles are numbered from 1 here. The nine built-in ones come first, so this style is number 10
  // and 11 is beyond the table.
  styles.AddUserStyle("user", {1, 2, 3}, 0.25f, 4, 0.5f);
  gPenStyles = &styles;
  pen.SetStyle(nullptr, 11);
  EXPECT_EQ(pen.StyleIndex, 0) << "beyond the table nothing changes";
  pen.SetStyle(nullptr, 10);
  EXPECT_EQ(pen.StyleIndex, 10);
  EXPECT_EQ(pen.Color, (RGBColor{1, 2, 3}));
  EXPECT_FLOAT_EQ(pen.Weight, 0.25f);
  // The table is a local, so the global must not keep pointing at it after the test.
  gPenStyles = nullptr;

  RGBColor c;
  // Values outside 0 to 1 are clamped, so 1.5 gives 255 and -0.2 gives 0. The fraction is cut off,
  // not rounded: 0.5 x 255 = 127.5 becomes 127.
  c.SetFromDoubles(1.5, -0.2, 0.5);
  EXPECT_EQ(c, (RGBColor{255, 0, 127}));
}

TEST(EntUtils, CountingCopyingAndGeometry) {
  EntListClass list;
  EntData* member = Make(EntKind::kLine);
  member->Header.Member = 2;
  EntData* owned = Make(EntKind::kLine);
  owned->Header.Member = 1;
  EntData* deleted = Make(EntKind::kLine);
  deleted->Header.Deleted = 2;
  EntData* other = Make(EntKind::kCircle);
  other->Header.LayerId = 3;
  for (EntData* e : {Make(EntKind::kLine), member, owned, deleted, other}) list.Append(e);
  // Of the five entities, the plain line and the circle count. The two with Member set and the
  // deleted one are left out unless asked for.
  EXPECT_EQ(CountEntities(0, &list), 2);
  EXPECT_EQ(CountEntities(kCountAll, &list), 5);
  EXPECT_EQ(CountEntities(kCountMembers, &list), 2);

  EntData point;
  point.Header.SetKind(EntKind::kPoint);
  // The point keeps its low seven bits, 0x05. The top bit 0x80 is gone afterwards, as it is not
  // set in the source value 0x02.
  point.Header.Pen.Value2 = 0x85;
  other->Header.Pen.Value2 = 0x02;
  CopyEntityData(other, &point);
  EXPECT_EQ(point.Header.LayerId, 3);
  EXPECT_EQ(point.Header.Pen.Value2, 0x05) << "a point keeps its own style";

  // A point on an edge, here (1, 0) on the side along the x axis, is not inside; only the second
  // point lies properly within.
  EXPECT_FALSE(PointInTriangle2D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 0, 0}));
  EXPECT_TRUE(PointInTriangle2D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, 0}));
  EXPECT_EQ(SetBit16(0, 3, true), 8);
  EXPECT_TRUE(TestMask16(0x6, 0x6, true));
}

TEST(EntTypeName, SuffixOnlyWhenItFits) {
  const std::string bare = EntTypeName(EntKind::kLine, 0, nullptr, 0, 0);
  char exact[64];
  // Three more bytes hold "_12" but not the end mark. The suffix is then left out whole, not cut
  // short.
  const int size = static_cast<int>(bare.size()) + 3;
  EXPECT_EQ(std::string(EntTypeName(EntKind::kLine, 0, exact, size, 12)), bare);
  EXPECT_EQ(std::string(EntTypeName(EntKind::kLine, 0, exact, sizeof exact, 12)), bare + "_12");
  EXPECT_EQ(EntTypeTextId(9, 7), 2570u);
  EXPECT_EQ(EntTypeTextId(27, 0), 3609u);
}

}  // namespace
