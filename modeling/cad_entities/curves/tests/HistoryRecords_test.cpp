// Projection and trim records rebuilt from their links, before and after
// they are saved and read back in either file form.
#include "cad_entities/curves/HistoryRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/tests/record_fixture.h"
#include "cad_entities/surfaces/tests/surface_readback.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using surfacetest::ReadBack;

// Runs the record tests once for each model stream form, which is the short parameter. Each
// parameterised test builds a record from links and regenerates it, then swaps in a copy read back
// in that form and regenerates again under the same checks. ReadBackLinked does the swap and moves
// the links by hand, and LivePieces tells the pieces in use from the deleted ones that are still
// linked.
class HistoryRecordTest : public zoltest::RecordDocumentTest, public ::testing::WithParamInterface<short> {
 protected:
  std::vector<EntData*> LivePieces(ASurfClass* record) {
    std::vector<EntData*> live;
    for (EntData* piece : Children(record, LINK_TRIM_SURF))
      if (!piece->Header.IsDeleted(255)) live.push_back(piece);
    return live;
  }
  // The record read back in the form under test, listed, with the parents
  // and children of the kind the original has.
  ASurfClass* ReadBackLinked(ASurfClass* record, std::uint8_t kind) {
    std::unique_ptr<ASurfClass> read = ReadBack(*record, GetParam());
    if (!read) return nullptr;
    ASurfClass* loaded = Listed(read.release());
    // Parents and children are gathered before any link is changed, because the loop asks for the
    // nth parent and unlinking during the walk would shift the numbering.
    std::vector<EntData*> parents;
    EntData* parent = nullptr;
    for (int n = 1; LINK_GetPLink(record->Links, kind, n, &parent); ++n) parents.push_back(parent);
    const std::vector<EntData*> children = Children(record, kind);
    // Relinking in the gathered order keeps the order of inputs and pieces on the copy. The parent
    // is the first argument in both calls, so it is p here and the record in the loop over the
    // children.
    for (EntData* p : parents) {
      LINK_Unlink(p, record);
      LINK_AddLink(p, loaded, kind, 0, LinkFlag::kDependency);
    }
    for (EntData* child : children) {
      LINK_Unlink(record, child);
      LINK_AddLink(loaded, child, kind, 0, LinkFlag::kDependency);
    }
    return loaded;
  }
};

kern::BodyPtr HistoryRecordsBlock10() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  return block;
}

// A line projected down onto a block by the record's method: the curves
// the projection makes take the place of the record's old children.
TEST_P(HistoryRecordTest, ProjectionRecordsRebuildTheirCurves) {
  struct Case {
    const char* name;
    Pt3D a, b;
    int method;
    std::size_t curves;
  };
  // The block spans 0 to 10 and the lines lie at z = 20. Method 1 marks both the top and the
  // bottom, giving two curves, while method 2 gives one. The second line runs from x = 8 to 2 so
  // that direction is tested both ways, and at y = 50 the line passes the block by.
  const Case cases[] = {
      {"projected through the block", {2, 5, 20}, {8, 5, 20}, 1, 2},
      {"a swept cut stops at the top", {8, 5, 20}, {2, 5, 20}, 2, 1},
      {"beside the block", {2, 50, 20}, {8, 50, 20}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASurfClass* target = ListedSurface(HistoryRecordsBlock10(), 225);
    target->Header.Member = 1;  // hidden while the projection stands for it
    EntData* curve = ListedLine(c.a, c.b);
    ASurfClass* record = ListedSurface(nullptr, ASURF_PROJECTION);
    // The direction is stored as two points, here from the origin to one unit down z.
    const Pt3D direction[2] = {{0, 0, 0}, {0, 0, -1}};
    record->AssignPoints(direction, 2);
    record->RealParams[0] = c.method;
    LINK_AddLink(curve, record, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
    LINK_AddLink(target, record, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
    // A stale result that the first rebuild must delete and unlink. If it stayed linked, the count
    // of curves below would be one too high.
    EntData* old = ListedLine({0, 0, 0}, {1, 0, 0});
    LINK_AddLink(record, old, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
    // The second pass starts with the curves of the first as its old children, so an unchanged
    // count also shows that a rebuild replaces its results and does not add to them.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "built" : "read back");
      if (pass == 1) record = ReadBackLinked(record, LINK_ISECT_CRVSURFPROJ);
      ASSERT_NE(record, nullptr);
      ASSERT_TRUE(record->Regenerate());
      const std::vector<EntData*> made = Children(record, LINK_ISECT_CRVSURFPROJ);
      ASSERT_EQ(made.size(), c.curves);
      if (pass == 0) {
        EXPECT_TRUE(old->Header.IsDeleted(255)) << "replaced";
      }
      for (EntData* m : made) {
        Pt3D start, end, tangent;
        ASSERT_TRUE(CurveClass::Evaluate(m, 0, 1, &start, &tangent));
        ASSERT_TRUE(CurveClass::Evaluate(m, 1, 1, &end, &tangent));
        // Compares the sense of travel and not the positions: for the line from 8 to 2 both sides
        // are false.
        EXPECT_EQ(start.x < end.x, c.a.x < c.b.x) << "runs as the projected curve";
        EXPECT_NEAR(start.y, c.a.y, 1e-6);
      }
      // With no curves the rebuild must clear the flag set above, or the target would stay hidden
      // with nothing standing for it.
      EXPECT_EQ(target->Header.Member, c.curves == 0 ? 0 : 1) << "a target that gets nothing is shown";
    }
  }
  ASurfClass* lonely = ListedSurface(nullptr, ASURF_PROJECTION);
  LINK_AddLink(ListedLine({0, 0, 0}, {1, 0, 0}), lonely, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
  EXPECT_FALSE(lonely->Regenerate()) << "without its target";
}

// The wire repeats its first corner to close, and covering it gives a flat sheet of area 100, the
// total that the split tests compare against.
kern::BodyPtr Square10() {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

double HistoryRecordsAreaOf(EntData* entity) { return surfacetest::AreaOf(GetAcisEntity(entity)); }

// A square sheet split by lines on it: every piece takes the sheet of the
// face it names; pieces beyond the faces of the split are deleted.
TEST_P(HistoryRecordTest, TrimRecordsRebuildTheirPieces) {
  struct Case {
    const char* name;
    std::vector<std::pair<Pt3D, Pt3D>> cutters;
    std::vector<double> areas;  // of the pieces kept, in order
  };
  // A cut at y = 4 leaves strips of 10 x 4 = 40 and 10 x 6 = 60. A second cut at y = 8 divides the
  // upper one into 40 and 20.
  const Case cases[] = {
      {"one line across", {{{0, 4, 0}, {10, 4, 0}}}, {40, 60}},
      {"two lines across", {{{0, 4, 0}, {10, 4, 0}}, {{0, 8, 0}, {10, 8, 0}}}, {40, 40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASurfClass* surface = ListedSurface(Square10(), 225);
    ASurfClass* record = ListedSurface(nullptr, ASURF_TRIM);
    LINK_AddLink(surface, record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
    for (const auto& [a, b] : c.cutters) LINK_AddLink(ListedLine(a, b), record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
    std::vector<ASurfClass*> pieces;
    // Four pieces are one more than the largest split here needs. IntParams[1] holds the index of
    // the face a piece takes, so after one cut pieces 0 and 1 are kept and 2 and 3 are deleted.
    for (int i = 0; i < 4; ++i) {
      pieces.push_back(ListedSurface(nullptr, 225));
      pieces.back()->IntParams[1] = i;
      LINK_AddLink(record, pieces.back(), LINK_TRIM_SURF, 0, LinkFlag::kDependency);
    }
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "built" : "read back");
      if (pass == 1) {
        record = ReadBackLinked(record, LINK_TRIM_SURF);
        ASSERT_NE(record, nullptr);
      }
      ASSERT_TRUE(record->Regenerate());
      const std::vector<EntData*> kept = LivePieces(record);
      ASSERT_EQ(kept.size(), c.areas.size());
      double total = 0;
      for (std::size_t i = 0; i < kept.size(); ++i) {
        // The same entities must survive both passes, since only the record is exchanged for its
        // copy.
        EXPECT_EQ(kept[i], pieces[i]);
        total += HistoryRecordsAreaOf(kept[i]);
      }
      EXPECT_NEAR(total, 100, 1e-6);
      std::vector<double> areas;
      for (EntData* piece : kept) areas.push_back(HistoryRecordsAreaOf(piece));
      // Which strip has which face index is left open, so both lists are sorted before they are
      // compared: 40, 40, 20 is checked as 20, 40, 40.
      std::sort(areas.begin(), areas.end());
      std::vector<double> want = c.areas;
      std::sort(want.begin(), want.end());
      for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(areas[i], want[i], 1e-6);
      for (std::size_t i = c.areas.size(); i < pieces.size(); ++i) EXPECT_TRUE(pieces[i]->Header.IsDeleted(255));
    }
  }
  ASurfClass* uncut = ListedSurface(nullptr, ASURF_TRIM);
  LINK_AddLink(ListedSurface(Square10(), 225), uncut, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
  EXPECT_FALSE(uncut->Regenerate()) << "without a cutter";
}

// One record split again as its cutters change: a piece whose face is gone
// stays linked (the link walk sees deleted entities too) and comes back with its face; a face no piece names gets a
// piece of its own.
TEST_F(HistoryRecordTest, TrimPiecesFollowTheNumberOfFaces) {
  // As a plain TEST_F this runs once and has no parameter, so it must not call ReadBackLinked,
  // which needs GetParam.
  ASurfClass* surface = ListedSurface(Square10(), 225);
  ASurfClass* record = ListedSurface(nullptr, ASURF_TRIM);
  LINK_AddLink(surface, record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
  auto cutAt = [&](double y) {
    EntData* line = ListedLine({0, y, 0}, {10, y, 0});
    LINK_AddLink(line, record, LINK_TRIM_SURF, 0, LinkFlag::kDependency);
    return line;
  };
  cutAt(4);
  EntData* upper = cutAt(8);
  struct Step {
    const char* name;
    double addCutter;  // 0: take the upper cutter away instead
    std::size_t live, linked;
  };
  // A negative addCutter leaves the cutters alone. Cuts at 4 and 8 give three faces, and without
  // the one at 8 two remain, with the third piece deleted but still linked. Putting 8 back revives
  // that piece, and a cut at 2 makes a fourth face, which needs a new piece.
  const Step steps[] = {
      {"first split makes its pieces", -1, 3, 3},
      {"fewer faces", 0, 2, 3},
      {"more faces", 8, 3, 3},
      {"a face more than ever", 2, 4, 4},
  };
  std::vector<EntData*> before;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.addCutter == 0) LINK_Unlink(upper, record);
    if (step.addCutter > 0) upper = cutAt(step.addCutter);
    ASSERT_TRUE(record->Regenerate());
    std::vector<EntData*> linked;
    // The surface and the cutters hang on the record by the same link kind, so the direction test
    // is what leaves only the pieces.
    for (const LinkRecord* r = record->Links; r; r = r->next)
      if (r->kind == LINK_TRIM_SURF && r->direction == LinkDirection::kToChild) linked.push_back(r->other);
    const std::vector<EntData*> live = LivePieces(record);
    ASSERT_EQ(live.size(), step.live);
    ASSERT_EQ(linked.size(), step.linked);
    // Earlier pieces must keep their places at the front, with new ones added behind them. The
    // list never shrinks from step to step, so the index stays in range, and on the first step
    // there is nothing to compare.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(linked[i], before[i]) << "the same piece entities";
    double total = 0;
    for (EntData* piece : live) total += HistoryRecordsAreaOf(piece);
    EXPECT_NEAR(total, 100, 1e-6);
    before = linked;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, HistoryRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         surfacetest::FormName);

}  // namespace
