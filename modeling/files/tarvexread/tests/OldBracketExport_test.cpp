// A bracket drawing as users make one, written as an older 3D file and read
// back: the bracket with the history it was made by (an earlier state and
// the outline it was extruded from), a pin through one of its holes, a top
// and a front view of both, a section view with its hatch and a dimension,
// dimensions of three kinds and a feature control frame in the top view, and
// notes. Each kind counts what it counted before, less or more what the
// outcome says went otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "dimensions/GDTDim.h"
#include "dimensions/HVPDim.h"
#include "dimensions/RadialDimen.h"
#include "drafting/HatchClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "files/tarvexread/tests/OldProductExportFixture.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"

namespace {

using namespace tarvex;
using zoltest::OldProductExportTest;

kern::BodyPtr HoledBlock() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {4, 3, 0.5}, block).ok());
  for (const double x : {1.0, 3.0}) {
    kern::BodyPtr hole;
    EXPECT_TRUE(kern::CylinderCone({x, 1.5, -1}, {x, 1.5, 1}, 0.25, 1, 0.25, nullptr, hole).ok());
    EXPECT_TRUE(kern::Subtract(*hole, *block).ok());
  }
  return block;
}

// A blend on one upright corner of the holed block, a chamfer on another.
kern::BodyPtr BracketBody() {
  kern::BodyPtr block = HoledBlock();
  const auto upright = [](kern::Body& body, double x, double y) {
    for (const kern::Ref& edge : kern::Edges(body)) {
      kern::Box box;
      if (kern::ItemBox(edge, true, box).ok() && box.high.z - box.low.z > 0.49 && std::fabs(box.low.x - x) < 1e-6 &&
          std::fabs(box.high.x - x) < 1e-6 && std::fabs(box.low.y - y) < 1e-6)
        return edge;
    }
    return kern::Ref();
  };
  kern::BodyPtr blended, chamfered;
  EXPECT_TRUE(kern::Fillet(*block, {{upright(*block, 0, 0), 0.5, 0.5}}, blended).ok());
  EXPECT_TRUE(kern::Chamfer(*blended, {{upright(*blended, 4, 3), 0.3, 0.3}}, chamfered).ok());
  return chamfered;
}

// The rows of the program's object counts this drawing fills.
enum Row { kSolids, kSurfaces, kCircles, kSplines, kDimensions, kHatches, kViews, kGroups, kRows };
using Counts = std::array<int, kRows>;

Counts CountByKind(const std::vector<EntData*>& all) {
  Counts c{};
  for (EntData* e : all) {
    switch (e->Header.Kind) {
      case EntKind::kSolid: ++c[kSolids]; break;
      case EntKind::kSurface:
      case EntKind::kKernelSurface: ++c[kSurfaces]; break;
      case EntKind::kCircle: ++c[kCircles]; break;
      case EntKind::kSpline:
      case EntKind::kKernelCurve:
      case EntKind::kBSpline: ++c[kSplines]; break;
      case EntKind::kDimension: ++c[kDimensions]; break;
      case EntKind::kHatch: ++c[kHatches]; break;
      case EntKind::kAuxView: ++c[kViews]; break;
      case EntKind::kGroup: ++c[kGroups]; break;
      default: break;
    }
  }
  return c;
}

std::map<std::string, int> KindsOf(std::initializer_list<const EntData*> entities) {
  std::map<std::string, int> kinds;
  for (const EntData* e : entities) ++kinds[ExportKindName(e)];
  return kinds;
}


// A position frame, tolerance 0.125, whose leader runs from the first point
// to the second.
GDTDim* PositionFrame(const Pt3D& from, const Pt3D& to) {
  auto* frame = new GDTDim;
  frame->SetToleranceType(frame->FrameData->ToleranceType);
  frame->FrameData->Rows[0].Characteristic = 1;
  frame->FrameData->Rows[0].Tolerance = 0.125;
  const Pt3D leader[2] = {from, to};
  frame->AssignPoints(leader, 2);
  return frame;
}

// A way of looking: from the eye, with the up direction.
struct Looking {
  const char* name;
  Pt3D eye;
  Pt3D up;
};

// On main the box counted the frame alone: the history, the volumes' faces
// and the section's hatch went unsaid, the frame came back clipped by the
// view it was placed in, the views drew their circles as splines and the
// pin's seam came back as a loose line.
TEST_F(OldProductExportTest, ABracketComesBackKindByKindOrTheOutcomeSaysWhatWentOtherwise) {
  kern::BodyPtr outline;
  ASSERT_TRUE(kern::PolygonSheet({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, outline).ok());
  EntData* profile = Imported(std::move(outline));
  EntData* step = Imported(HoledBlock());
  ASSERT_TRUE(profile && step);
  profile->Header.Member = step->Header.Member = 1;
  LINK_AddLink(profile, step, LINK_PROFILE, 0, LinkFlag::kDependency);
  kern::BodyPtr finished = BracketBody();
  kern::MassProps made;
  ASSERT_TRUE(kern::MassProperties(*finished, 1e-6, made).ok());
  const int bracketFaces = static_cast<int>(kern::Faces(*finished).size());
  EntData* bracket = Imported(std::move(finished));
  LINK_AddLink(step, bracket, LINK_SOLID_FILLET, 0, LinkFlag::kFeatureHistory);
  kern::BodyPtr cylinder;
  ASSERT_TRUE(kern::CylinderCone({1, 1.5, -0.25}, {1, 1.5, 1.25}, 0.25, 1, 0.25, nullptr, cylinder).ok());
  EntData* pin = Imported(std::move(cylinder));
  ASSERT_TRUE(bracket && pin);

  AuxViewClass* top = View({2, 1.5, 10}, {2, 1.5, 0}, {0, 1, 0}, {{1, 10, 0}, {7, 4, 0}});
  AuxViewClass* front = View({2, -20, 0.5}, {2, 1.5, 0.5}, {0, 0, 1}, {{1, 3.5, 0}, {7, 0.5, 0}});
  for (AuxViewClass* view : {top, front}) {
    for (EntData* solid : {bracket, pin}) LINK_AddLink(GetDrawingSolid(solid, 1), view, LINK_AUXVIEW_PARENT, 0, 2);
    ASSERT_TRUE(view->Regenerate());
  }
  PlaceIn(top, Dimension(new HVPDim, HVPDim::kSubtypeHorizontal, {{0, 0, 0.5}, {4, 0, 0.5}, {2, -0.5, 0.5}}));
  PlaceIn(top, Dimension(new RadialDimen, RadialDimen::kRadialOut, {{3, 1.5, 0.5}, {3.25, 1.5, 0.5}, {3.8, 2.2, 0.5}}));
  PlaceIn(top,
          Dimension(new RadialDimen, RadialDimen::kDiameterIn, {{1, 1.5, 0.5}, {1.25, 1.5, 0.5}, {1.8, 2.4, 0.5}}));
  // The frame reaches past the view's frame, as a frame beside a view does.
  GDTDim* frame = PositionFrame({3, 1.25, 0.5}, {4.6, 0.6, 0.5});
  Add(frame);
  PlaceIn(top, frame);
  AuxViewClass* section = View({2, -20, 0.5}, {2, 1.5, 0.5}, {0, 0, 1}, {{9, 3.5, 0}, {15, 0.5, 0}},
                               AuxSubType::kSection);
  HatchClass* hatch = SquareHatch({0.5, 0, 0}, 1);
  PlaceIn(section, hatch, LINK_AUXVIEW_CHILD);
  std::vector<EntData*> boundary;
  hatch->CollectBoundaries(&boundary);
  for (EntData* line : boundary) PlaceIn(section, line, LINK_AUXVIEW_CHILD);
  PlaceIn(section, Dimension(new HVPDim, HVPDim::kSubtypeHorizontal, {{0.5, 0, 0}, {1.5, 0, 0}, {1, 0, -0.5}}));
  const std::vector<std::string> notes = {"NOTE A", "NOTE B", "TWO\nLINES"};
  for (std::size_t i = 0; i < notes.size(); ++i)
    Add(new TextClass(Pt3D(9, 9.0 - static_cast<double>(i), 0), notes[i].c_str()));
  const Counts before = CountByKind(Entities());
  ASSERT_GT(before[kCircles], 0) << "the views draw the holes as circles";
  ASSERT_EQ(before[kSplines], 0);

  const std::string path = Path("bracket.qm6");
  OldExportOutcome outcome;
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0, &outcome), 1) << outcome.failure;
  EXPECT_TRUE(outcome.leftOutKinds.empty());
  EXPECT_EQ(outcome.writtenAsPieces, KindsOf({frame, hatch, section}));
  EXPECT_EQ(outcome.historySteps, KindsOf({step, profile}));
  EXPECT_EQ(outcome.asVolumes, KindsOf({bracket, pin}));
  EXPECT_EQ(outcome.volumeFaces, bracketFaces + 3) << "the bracket's faces and the pin's side and ends";

  ASSERT_TRUE(ReadHealed(path));
  const std::vector<EntData*> back = Entities();
  const Counts after = CountByKind(back);
  EXPECT_EQ(after[kSolids], before[kSolids] - 1) << "all but the earlier state: the drawing solids come again";
  EXPECT_EQ(after[kSurfaces], before[kSurfaces] - 1 + outcome.volumeFaces) << "the volumes' faces, not the outline";
  EXPECT_EQ(after[kDimensions], before[kDimensions] - 1) << "the frame";
  EXPECT_EQ(after[kHatches], before[kHatches] - 1);
  EXPECT_EQ(after[kViews], before[kViews] - 1) << "the section";
  EXPECT_GE(after[kCircles], before[kCircles]) << "the views' circles drawn again as circles";
  EXPECT_EQ(after[kGroups], before[kGroups]) << "the frame's pieces are lines and texts";

  std::set<std::int32_t> views;
  for (EntData* e : back)
    if (e->Header.Kind == EntKind::kAuxView) views.insert(e->Header.EntityId);
  std::vector<std::string> texts;
  double rightmost = 0;
  for (EntData* e : back) {
    if (views.count(e->Header.Owner) && e->HasCurveBlock() == 1) {
      const int kind = e->Header.Kind;
      EXPECT_TRUE(kind == EntKind::kLine || kind == EntKind::kCircle) << "a view's curve of kind " << kind;
    }
    if (e->Header.Owner || e->Header.Member) continue;
    if (e->Header.Kind == EntKind::kText) texts.push_back(static_cast<TextClass*>(e)->GetText());
    if (e->HasCurveBlock() != 1 || !e->Header.Shown) continue;
    for (int i = 0; i < e->GetNumDefPoints(); ++i) {
      const Pt3D& p = *e->AccessPts(i);
      EXPECT_NEAR(p.z, 0, 1e-9) << "a loose curve of kind " << int(e->Header.Kind) << " off the sheet";
      if (p.y > 4 && p.y < 10) rightmost = std::max(rightmost, p.x);
    }
  }
  EXPECT_GT(rightmost, 7) << "the frame's box, in no view, reaches past the top view's frame as it did";
  for (const std::string& note : notes) EXPECT_EQ(std::count(texts.begin(), texts.end(), note), 1) << note;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.125"), 1) << "the frame's tolerance, in no view";

  EntData* solid = nullptr;
  for (EntData* e : back)
    if (e->Header.Kind == EntKind::kSolid && !e->Header.Member && e->Header.Shown && GetAcisEntity(e) &&
        kern::Faces(*GetAcisEntity(e)).size() == static_cast<std::size_t>(bracketFaces))
      solid = e;
  ASSERT_NE(solid, nullptr) << "the bracket heals whole";
  kern::MassProps healed;
  ASSERT_TRUE(kern::MassProperties(*GetAcisEntity(solid), 1e-6, healed).ok());
  EXPECT_NEAR(healed.volume, made.volume, made.volume * 1e-4);
}

// A section view goes as what the sheet shows of it, its label and scale
// among that: they come back at the foot of its frame as the window showed them,
// whether the window looks at the sheet from above or turned, and the
// view's camera is as it was.
TEST_F(OldProductExportTest, ASectionViewsLabelComesBackAtTheFootOfItsFrameWhateverTheWindowShows) {
  const Looking windows[] = {
      {"from above", {12, 2, 50}, {0, 1, 0}},
      {"turned", {32, -18, 20}, {0, 0, 1}},
  };
  ViewClass* const savedWindow = gWinView;
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    ViewClass window;
    window.LookAt(w.eye, {12, 2, 0}, w.up);
    window.screenRight = 800;
    window.screenBottom = 600;
    window.windowMin = Pt3D(-10, -7.5, 0);
    window.windowMax = Pt3D(10, 7.5, 0);
    gWinView = &window;
    AuxViewClass* section = View({2, -20, 0.5}, {2, 1.5, 0.5}, {0, 0, 1}, {{9, 3.5, 0}, {15, 0.5, 0}},
                                 AuxSubType::kSection);
    section->SetName("Section A-A");
    section->SetShowLabel(1);
    section->SetShowScale(1);
    PlaceIn(section, Line({0, 0, 0}, {4, 0, 0}), LINK_AUXVIEW_CHILD);
    const ViewClass camera = *section->data.Camera;
    tarvex::OldExportOutcome outcome;
    ASSERT_EQ(ExportOldProduct(Path("label.qm6"), ExportModeCode::kAll, 0, &outcome), 1) << outcome.failure;
    EXPECT_EQ(section->data.Camera->screenLeft, camera.screenLeft);
    EXPECT_EQ(section->data.Camera->screenBottom, camera.screenBottom);
    ASSERT_TRUE(ReadHealed(Path("label.qm6")));
    std::map<std::string, Pt3D> texts;
    for (EntData* e : Entities())
      if (e->Header.Kind == EntKind::kText && e->Pts) texts[static_cast<TextClass*>(e)->GetText()] = e->Pts[0];
    for (const char* text : {"Section A-A", "(1:1)"}) {
      ASSERT_EQ(texts.count(text), 1u) << text;
      const Pt3D at = texts[text];
      EXPECT_GT(at.x, 9) << text;
      EXPECT_LT(at.x, 15) << text;
      EXPECT_NEAR(at.y, 0.5, 0.25) << text << " at the foot of the frame";
      EXPECT_NEAR(at.z, 0, 1e-9) << text;
    }
    EXPECT_LT(texts["Section A-A"].x, texts["(1:1)"].x);
    list_.Clear(true);
  }
  gWinView = savedWindow;
}

// A feature control frame placed in a base view goes as its pieces, as the
// sheet shows them: seen from above or turned, every piece comes back lying
// on the sheet, its texts flat on it.
TEST_F(OldProductExportTest, TheFramesPiecesComeBackLyingOnTheSheetWhicheverWayItsViewLooks) {
  const Looking cameras[] = {
      {"from above", {2, 1.5, 10}, {0, 1, 0}},
      {"turned", {12, -8.5, 10.5}, {0, 0, 1}},
  };
  for (const auto& c : cameras) {
    SCOPED_TRACE(c.name);
    AuxViewClass* view = View(c.eye, {2, 1.5, 0.5}, c.up, {{1, 10, 0}, {7, 4, 0}});
    GDTDim* frame = PositionFrame({3, 1.25, 0.5}, {3.6, 2.6, 0.5});
    Add(frame);
    PlaceIn(view, frame);
    tarvex::OldExportOutcome outcome;
    ASSERT_EQ(ExportOldProduct(Path("frame.qm6"), ExportModeCode::kAll, 0, &outcome), 1) << outcome.failure;
    EXPECT_EQ(outcome.writtenAsPieces, KindsOf({frame}));
    ASSERT_TRUE(ReadHealed(Path("frame.qm6")));
    int curves = 0, texts = 0;
    for (EntData* e : Entities()) {
      if (e->Header.Owner || e->Header.Member || !e->Header.Shown) continue;
      if (auto* text = dynamic_cast<TextClass*>(e)) {
        ++texts;
        EXPECT_NEAR(text->Pts[0].z, 0, 1e-9) << text->GetText();
        EXPECT_NEAR(text->Own.Normal.z, 1, 1e-9) << text->GetText();
      } else if (e->HasCurveBlock() == 1) {
        ++curves;
        for (int i = 0; i < e->GetNumDefPoints(); ++i)
          EXPECT_NEAR(e->AccessPts(i)->z, 0, 1e-9) << "a piece of kind " << int(e->Header.Kind) << " off the sheet";
      }
    }
    EXPECT_GT(curves, 4) << "the box, the leader and the symbol";
    EXPECT_GT(texts, 0) << "the tolerance";
    list_.Clear(true);
  }
}

}  // namespace

// The holed plate extruded from its outline, as Extrude makes it of a region
// with holes: its holes' sides run round the other way in their surfaces.
kern::BodyPtr ExtrudedHoledPlate() {
  kern::BodyPtr cut = HoledBlock();
  kern::BodyPtr plate;
  for (const kern::Ref& face : kern::Faces(*cut)) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && box.high.z < 1e-9 && box.high.x - box.low.x > 3.9) {
      EXPECT_TRUE(kern::ExtrudeFace(face, {0, 0, 0.5}, 0, plate).ok());
      break;
    }
  }
  EXPECT_TRUE(plate);
  return plate;
}

// Both holes of a plate are written in one form; each comes back as its
// whole surface, as tight as written, its seam hidden: the front view draws
// what it drew (a hole read through curves fitted to its trims came back
// with circles loose by 0.0017 and its seam as a line through the plate).
TEST_F(OldProductExportTest, ThePlatesHolesComeBackAsTightAsWrittenTheirSeamsHidden) {
  const struct {
    const char* name;
    kern::BodyPtr (*make)();
  } plates[] = {{"bracket cut by its holes", BracketBody}, {"plate extruded with its holes", ExtrudedHoledPlate}};
  const auto viewCurves = [this] {
    std::map<int, int> kinds;
    std::set<std::int32_t> views;
    for (EntData* e : Entities())
      if (e->Header.Kind == EntKind::kAuxView) views.insert(e->Header.EntityId);
    for (EntData* e : Entities())
      if (views.count(e->Header.Owner) && e->HasCurveBlock() == 1) ++kinds[e->Header.Kind];
    return kinds;
  };
  for (const auto& plate : plates) {
    SCOPED_TRACE(plate.name);
    kern::BodyPtr written = plate.make();
    ASSERT_TRUE(written);
    const std::size_t edges = kern::Edges(*written).size();
    EntData* solid = Imported(std::move(written));
    ASSERT_TRUE(solid);
    AuxViewClass* front = View({2, -20, 0.25}, {2, 1.5, 0.25}, {0, 0, 1}, {{1, 3.5, 0}, {7, 0.5, 0}});
    LINK_AddLink(GetDrawingSolid(solid, 1), front, LINK_AUXVIEW_PARENT, 0, 2);
    ASSERT_TRUE(front->Regenerate());
    const std::map<int, int> drawn = viewCurves();
    ASSERT_FALSE(drawn.empty());

    OldExportOutcome outcome;
    ASSERT_EQ(ExportOldProduct(Path("holes.qm6"), ExportModeCode::kAll, 0, &outcome), 1) << outcome.failure;
    ASSERT_TRUE(ReadHealed(Path("holes.qm6")));
    kern::Body* healed = nullptr;
    for (EntData* e : Entities())
      if (e->Header.Kind == EntKind::kSolid && !e->Header.Member && e->Header.Shown && GetAcisEntity(e))
        healed = GetAcisEntity(e);
    ASSERT_NE(healed, nullptr) << "the plate heals whole";
    EXPECT_EQ(kern::Edges(*healed).size(), edges) << "one seam edge a hole";
    for (const kern::Ref& edge : kern::Edges(*healed)) {
      kern::Box box;
      ASSERT_TRUE(kern::ItemBox(edge, true, box).ok());
      EXPECT_LE(kern::EdgeTolerance(edge), 1e-6)
          << "edge at " << box.low.x << ", " << box.low.y << ", " << box.low.z << " - " << box.high.x << ", "
          << box.high.y << ", " << box.high.z;
    }
    EXPECT_EQ(viewCurves(), drawn) << "the front view's curves by kind";
    list_.Clear(true);
  }
}
