// Models written as older-product files and read back through the import:
// each kind with its geometry and colour, groups in groups, the selection
// only, an empty model, and a file that cannot be written leaving the
// earlier one as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "acis/KernelImport.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/HatchClass.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dimensions/AngularDimen.h"
#include "dimensions/CenterMark.h"
#include "dimensions/GDTDim.h"
#include "dimensions/HVPDim.h"
#include "dimensions/RadialDimen.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/SymbolClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/OldProductExport.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "cad_entities/core/EntKernelBody.h"
#include "kernel/MassProps.h"
#include "kernel/Measure.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Chamfers.h"
#include "kernel/Sweeps.h"
#include "kernel/FaceQueries.h"
#include "kernel/Offsets.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "files/tarvexread/tests/OldProductExportFixture.h"
#include "kernel/tests/upright_rounds.h"
#include "testing/symbol_chain.h"

namespace {

using namespace tarvex;

constexpr double kWrittenClose = 1e-9;
// The subtype of a surface read from a NURBS surface record.
constexpr int kSurfaceRecordSubtype = 225;

void ExpectWrittenNear(const Pt3D& got, const Pt3D& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, kWrittenClose) << what;
  EXPECT_NEAR(got.y, want.y, kWrittenClose) << what;
  EXPECT_NEAR(got.z, want.z, kWrittenClose) << what;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The current view looks from the front (z up) while this lives.
struct FrontView {
  ViewClass view;
  ViewClass* saved = gCurView;
  FrontView() {
    view.eye = {0, -10, 0};
    view.target = {0, 0, 0};
    view.up = {0, 0, 1};
    gCurView = &view;
  }
  ~FrontView() { gCurView = saved; }
  FrontView(const FrontView&) = delete;
  FrontView& operator=(const FrontView&) = delete;
};

using zoltest::OldProductExportTest;

TEST_F(OldProductExportTest, CurvesComeBackWithTheirGeometryAndColour) {
  EntData* line = Line({0, 0, 0}, {1.25, -2, 3});
  EntApi::SetColor(line, RGBColor{255, 0, 0});
  const Pt3D poly[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  EntData* polyline = nullptr;
  ASSERT_EQ(EntApi::NewLine(poly, 3, &polyline), EntApi::kDone);
  Add(polyline);
  EntData* point = nullptr;
  const Pt3D at(4, 5, 6);
  ASSERT_EQ(EntApi::NewPoint(&at, &point), EntApi::kDone);
  Add(point);
  const std::vector<EntData*> back = RoundTrip();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0]->Header.Kind, EntKind::kLine);
  ExpectWrittenNear(*back[0]->AccessPts(0), {0, 0, 0}, "line start");
  ExpectWrittenNear(*back[0]->AccessPts(1), {1.25, -2, 3}, "line end");
  RGBColor color;
  EntApi::GetColor(back[0], &color);
  EXPECT_EQ(color, (RGBColor{255, 0, 0}));
  ASSERT_EQ(back[1]->Header.Kind, EntKind::kGroup) << "a polyline is a group of its segments";
  const std::vector<EntData*> segments = static_cast<GroupClass*>(back[1])->LiveMembers();
  ASSERT_EQ(segments.size(), 2u);
  ExpectWrittenNear(*segments[1]->AccessPts(1), {1, 1, 0}, "last segment's end");
  EXPECT_EQ(back[2]->Header.Kind, EntKind::kPoint);
  ExpectWrittenNear(*back[2]->AccessPts(0), at, "point");
}

TEST_F(OldProductExportTest, CirclesOfEveryConstructionMethodKeepCentreRadiusAndEnds) {
  struct Case {
    std::uint8_t subtype, readAs;
    bool arc;
  };
  const Pt3D centre(1, 2, 0.5), start(3, 2, 0.5), end(1, 4, 0.5), normal(0, 0, 1);
  for (const Case c : {Case{2, 2, false}, Case{3, 3, false}, Case{9, 9, true}, Case{8, 8, true}}) {
    SCOPED_TRACE("subtype " + std::to_string(c.subtype));
    list_.Clear(true);
    const Pt3D through(1 + 2 * std::cos(0.7), 2 + 2 * std::sin(0.7), 0.5);
    CircleClass* made = c.subtype == 8 || c.subtype == 3
                            ? CircleClass::ConstructFromCenterPoint(static_cast<char>(c.subtype), through, centre, start, end, normal)
                            : CircleClass::ConstructFromCenterPoint(static_cast<char>(c.subtype), start, centre, start, end, normal);
    ASSERT_NE(made, nullptr);
    Add(made);
    Pt3D k1, k2;
    made->KeyPointBySubtype(&k1);
    made->KeyPoint2BySubtype(&k2);
    const double radius = made->GetRadius();
    const std::vector<EntData*> back = RoundTrip();
    ASSERT_EQ(back.size(), 1u);
    auto* circle = dynamic_cast<CircleClass*>(back[0]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Header.SubType, c.readAs);
    Pt3D got;
    ExpectWrittenNear(*circle->GetCenter(&got), centre, "centre");
    EXPECT_NEAR(circle->GetRadius(), radius, kWrittenClose);
    if (c.arc) {
      ExpectWrittenNear(*circle->KeyPointBySubtype(&got), k1, "start");
      ExpectWrittenNear(*circle->KeyPoint2BySubtype(&got), k2, "end");
    }
  }
}

TEST_F(OldProductExportTest, EllipsesWholeAndPartialKeepAxesAndAngles) {
  for (const double endAngle : {360.0, 120.0}) {
    SCOPED_TRACE(endAngle);
    list_.Clear(true);
    const Pt3D centre(1, 1, 0), corner(4, 3, 0);
    EntData* made = nullptr;
    ASSERT_EQ(EntApi::NewEllipse(1, &centre, &corner, 0, 0, Pt3D(1, 0, 0), Pt3D(0, 1, 0), &made), EntApi::kDone);
    auto* ellipse = static_cast<EllipseClass*>(made);
    ellipse->SetStartAngle(30);
    ellipse->SetEndAngle(endAngle);
    Add(ellipse);
    const std::vector<EntData*> back = RoundTrip();
    ASSERT_EQ(back.size(), 1u);
    auto* read = dynamic_cast<EllipseClass*>(back[0]);
    ASSERT_NE(read, nullptr);
    Pt3D got;
    ExpectWrittenNear(*read->GetCenter(&got), centre, "centre");
    EXPECT_NEAR(read->GetMajorRadius(), 3, kWrittenClose);
    EXPECT_NEAR(read->GetMinorRadius(), 2, kWrittenClose);
    EXPECT_NEAR(read->GetStartAngle(), 30, 1e-7);
    EXPECT_NEAR(read->GetEndAngle(), endAngle, 1e-7);
  }
}

TEST_F(OldProductExportTest, ATextKeepsItsCharactersPlaceSizeAndFont) {
  auto* text = new TextClass(Pt3D(2, 3, 0), "Part 7");
  text->SetSize(0.25, true);
  text->SetStyleBits(1);
  const short font = text->GetFontIndex();
  Add(text);
  const std::vector<EntData*> back = RoundTrip();
  ASSERT_EQ(back.size(), 1u);
  auto* read = dynamic_cast<TextClass*>(back[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetText(), "Part 7");
  ExpectWrittenNear(*read->AccessPts(0), {2, 3, 0}, "insertion point");
  EXPECT_NEAR(read->GetSize(true), 0.25, 1e-6) << "a float in the file";
  EXPECT_EQ(read->GetFontIndex(), font);
  EXPECT_EQ(read->GetStyleBits(), 1);
}

// A text record without characters reads back as nothing: an empty text (a
// title block's field not filled in) is counted as left out, a blank one
// goes as it is.
TEST_F(OldProductExportTest, AnEmptyTextIsCountedLeftOutAndABlankOneComesBack) {
  for (const char* characters : {"", " ", "A"}) Add(new TextClass(Pt3D(2, 3, 0), characters));
  std::vector<std::string> back;
  for (EntData* e : RoundTrip())
    if (auto* text = dynamic_cast<TextClass*>(e)) back.push_back(text->GetText());
  EXPECT_EQ(back, (std::vector<std::string>{" ", "A"}));
  EXPECT_EQ(leftOut_, 1);
}

TEST_F(OldProductExportTest, MeshFacesAreTheirEdgesAndAHatchAGroupOfItsLines) {
  EntData* face = nullptr;
  const Pt3D q[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 1}};
  ASSERT_EQ(EntApi::NewFace(&q[0], &q[1], &q[2], &q[3], &face), EntApi::kDone);
  Add(face);
  HatchClass* hatch = SquareHatch({10, 0, 0}, 4);
  std::vector<EntData*> lines;
  hatch->ToLines(&lines);
  const std::size_t hatchLines = lines.size();
  for (EntData* l : lines) delete l;
  ASSERT_GT(hatchLines, 0u);

  const std::vector<EntData*> back = RoundTrip();
  int edges = 0, groups = 0;
  for (EntData* e : back) {
    if (e->Header.Kind == EntKind::kLine && e->AccessPts(0)->x < 5) {
      ++edges;
      EXPECT_TRUE(e->AccessPts(0)->z == 0 || e->AccessPts(0)->z == 1);
    }
    if (e->Header.Kind == EntKind::kGroup) {
      ++groups;
      EXPECT_EQ(static_cast<GroupClass*>(e)->LiveMembers().size(), hatchLines);
    }
  }
  EXPECT_EQ(edges, 4) << "a four-sided face";
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(leftOut_, 0);
}

TEST_F(OldProductExportTest, GroupsInGroupsKeepTheirMembersAndTheSelectionOnlyWritesWhatIsSelected) {
  ASSERT_EQ(EntApi::AddLayer("Parts", 1, 0, 1), EntApi::kDone);
  const std::int16_t parts = EntApi::LayerIdByName("Parts");
  EntData* inner = Group({Line({0, 0, 0}, {1, 0, 0}), Line({0, 1, 0}, {1, 1, 0})});
  EntData* outer = Group({inner, Line({5, 5, 5}, {6, 6, 6})});
  EntData* loose = Line({9, 9, 9}, {10, 9, 9});
  for (EntData* e : Entities()) EntApi::SetLayerById(e, parts);
  outer->Header.SetSelected(1);
  loose->Header.SetSelected(0);
  const std::vector<EntData*> back = RoundTrip(ExportModeCode::kSelection);
  ASSERT_EQ(back.size(), 1u) << "the unselected line stays out";
  ASSERT_EQ(back[0]->Header.Kind, EntKind::kGroup);
  const std::vector<EntData*> members = static_cast<GroupClass*>(back[0])->LiveMembers();
  ASSERT_EQ(members.size(), 2u);
  int nested = 0;
  for (EntData* m : members)
    if (m->Header.Kind == EntKind::kGroup) nested = static_cast<int>(static_cast<GroupClass*>(m)->LiveMembers().size());
  EXPECT_EQ(nested, 2) << "unselected members of a selected group are written";
}

// A cylinder's side goes as one four-sided patch over its own edges and
// comes back as the side: a curved surface of the side's area (its trims
// run along the patch's border, over the seam twice).
TEST_F(OldProductExportTest, ACylindersSideComesBackAsOnePatchOverItsEdges) {
  kern::BodyPtr pin;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, pin).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(pin)), 1);
  RoundTrip();
  int sides = 0;
  for (EntData* e : Entities(EntKind::kKernelSurface)) {
    if (e->Header.Owner || e->Header.SubType != kSurfaceRecordSubtype || IsPlanarSurfaceEntity(e) == 1) continue;
    ++sides;
    ASSERT_NE(GetAcisEntity(e), nullptr);
    double area = 0;
    ASSERT_TRUE(kern::Area(*GetAcisEntity(e), 1e-6, area).ok());
    EXPECT_NEAR(area, 6 * M_PI, 6 * M_PI * 1e-4) << "the side's area";
  }
  EXPECT_GE(sides, 1) << "the side comes back";
}

// Healed, the cylinder comes back whole: its side (a face closed round over
// its seam) with both ends, the volume of the pin, and none of its edges
// (the seam, which only the side runs along, among them) shows beside it.
TEST_F(OldProductExportTest, ACylinderHealsBackWithItsSideAndBothEnds) {
  kern::BodyPtr pin;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 3}, 1, 1, 1, nullptr, pin).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(pin)), 1);
  const std::string path = Path("pin.qm6");
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  ASSERT_TRUE(ReadHealed(path));
  std::size_t surfaces = 0, shownCurves = 0;
  EntData* solid = nullptr;
  for (EntData* e : Entities())
    if (!e->Header.Owner) {
      surfaces += e->Header.Kind == EntKind::kKernelSurface;
      shownCurves += e->HasCurveBlock() == 1 && e->Header.Shown;
      if (e->Header.Kind == EntKind::kSolid) solid = e;
    }
  EXPECT_EQ(surfaces, 3u) << "the side and both ends";
  EXPECT_EQ(shownCurves, 0u) << "the edges are the faces' own";
  ASSERT_NE(solid, nullptr);
  ASSERT_NE(GetAcisEntity(solid), nullptr);
  kern::MassProps props;
  ASSERT_TRUE(kern::MassProperties(*GetAcisEntity(solid), 1e-6, props).ok());
  EXPECT_NEAR(props.volume, 3 * M_PI, 3 * M_PI * 1e-4);
}

TEST_F(OldProductExportTest, ASolidIsAVolumeOfTrimmedFacesThatHealsBackIntoASolid) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 3, 4}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  const std::string path = Path("solid.qm6");
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  ASSERT_TRUE(ReadHealed(path));
  // The sheet's drawing view holds copies of its own: the model's entities
  // are those without owner.
  auto model = [this](int kind) {
    std::vector<EntData*> out;
    for (EntData* e : Entities(kind))
      if (!e->Header.Owner) out.push_back(e);
    return out;
  };
  const std::vector<EntData*> solids = model(EntKind::kSolid);
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_EQ(model(EntKind::kKernelSurface).size(), 6u) << "one face record per face";
  Pt3D low, high;
  solids[0]->GetExtents(0, &low, &high);
  ExpectWrittenNear(low, {0, 0, 0}, "low corner");
  ExpectWrittenNear(high, {2, 3, 4}, "high corner");
}

// A block with rounded upright edges, hollowed from its open top: its cylinder faces
// and its inner wall come back, the open read telling nothing.
TEST_F(OldProductExportTest, ARoundedShellComesBackWholeWithoutComplaint) {
  kern::BodyPtr block, rounded, shell;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 2}, block).ok());
  std::vector<kern::FilletEdge> edges;
  // The upright edges: the open top then meets no rounding smoothly.
  for (const kern::Ref& edge : kern::Edges(*block))
    if (kern::Box box; kern::ItemBox(edge, true, box).ok() && box.high.z - box.low.z > 1.999) edges.push_back({edge, 0.5, 0.5});
  ASSERT_EQ(edges.size(), 4u);
  ASSERT_TRUE(kern::Fillet(*block, edges, rounded).ok());
  kern::Ref top;
  for (const kern::Ref& face : kern::Faces(*rounded)) {
    kern::Box box;
    if (kern::ItemBox(face, true, box).ok() && box.low.z > 1.999 && box.high.z < 2.001) top = face;
  }
  ASSERT_FALSE(top.IsNull());
  ASSERT_TRUE(kern::Hollow(*rounded, {top}, -0.2, {}, shell).ok());
  const std::size_t faces = kern::Faces(*shell).size();
  ASSERT_EQ(ImportKernelEntity(std::move(shell)), 1);
  const std::string path = Path("shell.qm6");
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  list_.Clear(true);
  std::vector<std::string> told;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    told.emplace_back(text ? text : "");
    return 1;
  });
  std::string reason;
  OldImportSettings heal = UnfilteredImportSettings();
  heal.autoHeal = 1;
  ASSERT_TRUE(ReadOldProduct(path, &heal, reason)) << reason;
  FinishOldProductImport();
  EXPECT_TRUE(told.empty()) << told.size() << " boxes, the first: " << told.front();
  std::size_t surfaces = 0, solids = 0;
  for (EntData* e : Entities())
    if (!e->Header.Owner) {
      surfaces += e->Header.Kind == EntKind::kKernelSurface;
      solids += e->Header.Kind == EntKind::kSolid;
    }
  EXPECT_EQ(surfaces, faces) << "one face record per face";
  EXPECT_EQ(solids, 1u);
}

// Unhealed, the faces come back bound by the block's twelve edges, which
// the volume carries as its boundary curves: hidden, each linked to faces.
// Its faces carry the solid's own isoline counts.
TEST_F(OldProductExportTest, AVolumeCarriesTheBodysEdgesAsHiddenBoundaryCurves) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 3, 4}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  ASSERT_EQ(Entities(EntKind::kSolid).size(), 1u);
  auto* solid = static_cast<SolidClass*>(Entities(EntKind::kSolid)[0]);
  solid->data.isoU = 2;
  solid->data.isoV = 5;
  RoundTrip();
  const std::vector<EntData*> faces = Entities(EntKind::kKernelSurface);
  ASSERT_FALSE(faces.empty());
  for (EntData* face : faces) {
    EXPECT_EQ(static_cast<ASurfClass*>(face)->IsoU, 2);
    EXPECT_EQ(static_cast<ASurfClass*>(face)->IsoV, 5);
  }
  int boundaries = 0;
  for (EntData* e : Entities())
    if (!e->Header.Owner && e->HasCurveBlock() == 1) {
      EXPECT_EQ(e->Header.Shown, 0);
      EntData* face = nullptr;
      EXPECT_TRUE(LINK_GetPLink(e->Links, LINK_PROFILE, 1, &face) || LINK_GetCLink(e->Links, LINK_PROFILE, 1, &face));
      ++boundaries;
    }
  EXPECT_EQ(boundaries, 12);
}

TEST_F(OldProductExportTest, LinearDimensionsKeepTheirKindPointsAndStyle) {
  for (const std::uint8_t subtype : {HVPDim::kSubtypeHorizontal, HVPDim::kSubtypeVertical, HVPDim::kSubtypeOblique}) {
    SCOPED_TRACE(static_cast<int>(subtype));
    list_.Clear(true);
    auto* dimension = new HVPDim;
    dimension->Header.SetSubType(subtype);
    const Pt3D points[3] = {{0, 0, 0}, {3, 1, 0}, {1.5, 2, 0}};
    dimension->AssignPoints(points, 3);
    dimension->Style.DecimalPlaces = 2;
    dimension->Style.ArrowType = 3;
    dimension->SetToleranceType(3);
    dimension->SetStyleFlag2(true);
    dimension->SetStyleValue(6);
    Add(dimension);
    const std::vector<EntData*> back = RoundTrip();
    ASSERT_EQ(back.size(), 1u);
    auto* read = dynamic_cast<HVPDim*>(back[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Header.SubType, subtype);
    ExpectWrittenNear(*read->AccessPts(0), points[0], "first point");
    ExpectWrittenNear(*read->AccessPts(1), points[1], "second point");
    EXPECT_EQ(read->Style.DecimalPlaces, 2);
    EXPECT_EQ(read->Style.ArrowType, 3);
    EXPECT_EQ(read->GetToleranceType(), 3);
    EXPECT_FALSE(read->GetStyleFlag1());
    EXPECT_TRUE(read->GetStyleFlag2());
    EXPECT_EQ(read->GetStyleValue(), 6);
  }
}

// Radius and diameter dimensions, one off the XY plane, and an angular one
// whose lines run away from their meeting point.
TEST_F(OldProductExportTest, RadialAndAngularDimensionsKeepKindPlacementAndValue) {
  struct Case {
    std::uint8_t subtype;
    Pt3D x, y;  // the dimension's plane
    std::vector<Pt3D> points;
    double value;
  };
  const Pt3D inXY[3] = {{1, 1, 0}, {3, 1, 0}, {5, 2, 0}};
  const Case cases[] = {
      {RadialDimen::kRadialIn, {1, 0, 0}, {0, 1, 0}, {inXY, inXY + 3}, 2},
      {RadialDimen::kRadialOut, {1, 0, 0}, {0, 1, 0}, {inXY, inXY + 3}, 2},
      {RadialDimen::kDiameterIn, {1, 0, 0}, {0, 1, 0}, {inXY, inXY + 3}, 4},
      {RadialDimen::kDiameterOut, {1, 0, 0}, {0, 0, 1}, {{1, 0, 1}, {1, 0, 4}, {2, 0, 6}}, 6},
      {AngularDimen::kSubtype,
       {1, 0, 0},
       {0, 1, 0},
       {{1, 0, 0}, {4, 0, 0}, {0, 1, 0}, {0, 3, 0}, {2, 2, 0}, {2, 2, 0}},
       90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.subtype));
    list_.Clear(true);
    DimenClass* dimension = nullptr;
    if (c.subtype == AngularDimen::kSubtype)
      dimension = new AngularDimen;
    else
      dimension = new RadialDimen;
    dimension->Header.SetSubType(c.subtype);
    dimension->SetTextPlane(c.x, c.y);
    dimension->AssignPoints(c.points.data(), static_cast<int>(c.points.size()));
    dimension->Style.DecimalPlaces = 1;
    dimension->SetToleranceType(5);
    Add(dimension);
    ASSERT_NEAR(dimension->GetMeasuredValue(), c.value, 1e-9);
    const std::vector<EntData*> back = RoundTrip();
    EXPECT_EQ(leftOut_, 0);
    ASSERT_EQ(back.size(), 1u);
    auto* read = dynamic_cast<DimenClass*>(back[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Header.SubType, c.subtype);
    EXPECT_NEAR(read->GetMeasuredValue(), c.value, 1e-9);
    ExpectWrittenNear(read->Style.XAxis, c.x, "plane x");
    ExpectWrittenNear(read->Style.YAxis, c.y, "plane y");
    // A radial dimension keeps its three points, an angular one its arc point.
    if (c.subtype == AngularDimen::kSubtype) {
      ASSERT_EQ(read->GetNumDefPoints(), 6);
      ExpectWrittenNear(*read->AccessPts(4), c.points[4], "arc point");
    } else {
      for (int i = 0; i < 3; ++i) ExpectWrittenNear(*read->AccessPts(i), c.points[static_cast<std::size_t>(i)], "point");
    }
    EXPECT_EQ(read->Style.DecimalPlaces, 1);
    EXPECT_EQ(read->GetToleranceType(), 5);
  }
}

TEST_F(OldProductExportTest, LightsKeepKindPlaceColourAndIntensityAndLineLightsAreLeftOut) {
  const Pt3D position(1, 2, 5), target(1, 2, 0);
  for (const std::uint8_t kind : {LightKind::kDistant, LightKind::kPoint, LightKind::kSpot, LightKind::kAmbient,
                                  LightKind::kLine}) {
    SCOPED_TRACE(static_cast<int>(kind));
    list_.Clear(true);
    EntData* light = nullptr;
    ASSERT_EQ(EntApi::NewLight(&position, &target, kind, 1.0, 0.4, 0.2, 0.6, 0, 0, &light), EntApi::kDone);
    Add(light);
    const RGBColor colour = light->GetColor();
    const std::vector<EntData*> back = RoundTrip();
    if (kind == LightKind::kLine) {
      EXPECT_TRUE(back.empty());
      EXPECT_EQ(leftOut_, 1);
      continue;
    }
    EXPECT_EQ(leftOut_, 0);
    ASSERT_EQ(back.size(), 1u);
    auto* read = dynamic_cast<LightClass*>(back[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Kind(), kind);
    ExpectWrittenNear(*read->AccessPts(0), position, "position");
    ExpectWrittenNear(*read->AccessPts(1), target, "target");
    EXPECT_TRUE(read->GetColor() == colour);
    EXPECT_NEAR(read->Block.Intensity, 0.6, 1e-9);
  }
}

// A definition with its member and three instances of it, one turned and
// scaled, one mirrored, one turned about all three axes: the definition
// comes back once, each instance on it.
TEST_F(OldProductExportTest, SymbolsKeepTheirDefinitionMembersAndEachInstancePlacement) {
  struct Placed {
    Pt3D at, scale, degrees;
    std::uint8_t mirror;
  };
  const Placed placed[] = {{{5, 0, 0}, {2, 2, 2}, {0, 0, 90}, 0},
                           {{0, 4, 0}, {1, 1, 1}, {0, 0, 0}, 1},
                           {{3, 3, 1}, {1, 2, 3}, {30, 20, 45}, 0}};
  const Pt3D base(1, 1, 0);
  EntData* definition = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&base, "Bolt", &definition), EntApi::kDone);
  Add(definition);
  EntApi::AddToSymbol(definition, Line(base, Pt3D(2, 1, 0)));
  for (const Placed& p : placed)
    Add(SymbolClass::NewInstance(static_cast<SymbolClass*>(definition), 1, &p.at, p.mirror, p.scale,
                                 p.degrees));
  const std::vector<EntData*> back = RoundTrip();
  EXPECT_EQ(leftOut_, 0);
  std::vector<SymbolClass*> definitions, instances;
  // The sheet view's copies are owned by the view.
  for (EntData* e : Entities(EntKind::kSymbol)) {
    auto* symbol = static_cast<SymbolClass*>(e);
    if (symbol->Header.Owner) continue;
    (symbol->IsDefinition() ? definitions : instances).push_back(symbol);
  }
  ASSERT_EQ(definitions.size(), 1u);
  EXPECT_STREQ(definitions[0]->SymbolName(), "Bolt");
  ExpectWrittenNear(*definitions[0]->AccessPts(0), base, "base point");
  const std::vector<EntData*> members = definitions[0]->Members();
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]->Header.Kind, EntKind::kLine);
  ExpectWrittenNear(*members[0]->AccessPts(1), Pt3D(2, 1, 0), "member end");
  const std::vector<EntData*> all = Entities();
  EXPECT_NE(std::find(all.begin(), all.end(), members[0]), all.end()) << "the member is the model's, as its definition";
  ASSERT_EQ(instances.size(), std::size(placed));
  for (std::size_t i = 0; i < std::size(placed); ++i) {
    SCOPED_TRACE(i);
    SymbolClass* on = nullptr;
    ASSERT_TRUE(instances[i]->GetDefinition(&on));
    EXPECT_EQ(on, definitions[0]);
    ExpectWrittenNear(*instances[i]->AccessPts(0), placed[i].at, "instance point");
    ExpectWrittenNear(instances[i]->Data.ScaleVector, placed[i].scale, "scale");
    ExpectWrittenNear(instances[i]->Data.Rotation, placed[i].degrees, "turns");
    EXPECT_EQ(instances[i]->Data.MirrorCode, placed[i].mirror);
  }
}

// A definition holding an instance of another: the file keeps the later
// definition first, so the instance is read before the definition it names
// and is placed once the section is read.
// Seen from the front, an instance is its placed members, laid.
TEST_F(OldProductExportTest, FlattenedInstancesAreTheirPlacedMembers) {
  const FrontView front;
  const Pt3D base(0, 0, 0), at(5, 0, 2);
  EntData* definition = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&base, "Pin", &definition), EntApi::kDone);
  Add(definition);
  EntApi::AddToSymbol(definition, Line(base, Pt3D(1, 0, 1)));
  Add(SymbolClass::NewInstance(static_cast<SymbolClass*>(definition), 1, &at, 0, Pt3D(1, 1, 1), Pt3D()));
  std::vector<EntData*> lines;
  for (EntData* e : RoundTrip(ExportModeCode::kAll, 1))
    if (e->Header.Kind == EntKind::kLine) lines.push_back(e);
  EXPECT_EQ(leftOut_, 0);
  ASSERT_EQ(lines.size(), 1u);
  ExpectWrittenNear(*lines[0]->AccessPts(0), {5, 2, 0}, "placed start, laid");
  ExpectWrittenNear(*lines[0]->AccessPts(1), {6, 3, 0}, "placed end, laid");
}

// Flattened, an instance whose definition holds a group is written whole,
// and the copies made for the group leave the document as it was.
TEST_F(OldProductExportTest, FlattenedInstancesHoldingAGroupLeaveTheDocumentAsItWas) {
  const Pt3D base(0, 0, 0), at(5, 0, 0);
  EntData* definition = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&base, "Frame", &definition), EntApi::kDone);
  Add(definition);
  EntApi::AddToSymbol(definition, Group({Line(base, Pt3D(1, 0, 0)), Line(Pt3D(1, 0, 0), Pt3D(1, 1, 0))}));
  Add(SymbolClass::NewInstance(static_cast<SymbolClass*>(definition), 1, &at, 0, Pt3D(1, 1, 1), Pt3D()));
  const int held = list_.Count();
  OldExportOutcome outcome;
  ASSERT_EQ(ExportOldProduct(Path("group.qm6"), ExportModeCode::kAll, 1, &outcome), 1) << outcome.failure;
  EXPECT_EQ(outcome.leftOut, 0);
  EXPECT_EQ(list_.Count(), held);
}

// Flattened, an instance is what it places at any depth: a chain of
// definitions as deep as a file makes them is written whole, and read back
// every level is a line where the chain put it; no definition comes along,
// as nothing in the drawing names one.
TEST_F(OldProductExportTest, FlattenedChainsOfDefinitionsAreEveryLevelTheyPlace) {
  for (const int levels : {100, 100000}) {
    SCOPED_TRACE(levels);
    zoltest::MakeSymbolChain(levels, 1, 0.01, {5, 0, 0}, 0, [](const Pt3D& a, const Pt3D& b) -> EntData* {
      EntData* line = LineClass::ConstructFromTwoPoints(a, b);
      line->Regenerate();
      return line;
    });
    if (levels > 100) {
      OldExportOutcome outcome;
      EXPECT_EQ(ExportOldProduct(Path("deep.qm6"), ExportModeCode::kAll, 1, &outcome), 1) << outcome.failure;
      EXPECT_EQ(outcome.leftOut, 0);
      list_.Clear(true);
      continue;
    }
    std::set<long> heights;
    for (EntData* e : RoundTrip(ExportModeCode::kAll, 1))
      if (e->Header.Kind == EntKind::kLine) heights.insert(std::lround(e->AccessPts(0)->y * 100));
    EXPECT_EQ(leftOut_, 0);
    EXPECT_TRUE(Entities(EntKind::kSymbol).empty());
    ASSERT_EQ(heights.size(), static_cast<std::size_t>(levels));
    EXPECT_EQ(*heights.rbegin() - *heights.begin(), levels - 1);
    list_.Clear(true);
  }
}

// Drawing views are the views of the file's sheet: each comes back with
// its frame, camera and scale, so that it puts every model point where it
// did on the sheet; with the solids it showed (a solid shown by one view
// only in that view alone) as its sources, from which it draws its lines
// again; and with the dimension or text placed in it, at its place in the
// model and with the value it showed. What no view showed comes back on its
// own, once.
TEST_F(OldProductExportTest, DrawingViewsComeBackWithTheirFramesCamerasSolidsAndWhatIsPlacedInThem) {
  ASSERT_EQ(ImportKernelEntity(zoltest::RoundedUprightBlock({0, 0, 0}, {4, 2.5, 1.5}, 0.4)), 1);
  kern::BodyPtr plain;
  ASSERT_TRUE(kern::Block({6, 0, 0}, {7, 1, 1}, plain).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(plain)), 1);
  const std::vector<EntData*> solids = Entities(EntKind::kSolid);
  ASSERT_EQ(solids.size(), 2u);
  struct Made {
    Pt3D eye, target, up, frame[2];
    double scale;
    const char* name;
    bool plainBlock;  // the second block shows in this view too
  } const made[] = {
      {{2, 1.25, 10}, {2, 1.25, 0}, {0, 1, 0}, {{10, 60, 0}, {16, 54, 0}}, 0.5, "Plan", false},
      {{2, -20, 0.75}, {2, 1.25, 0.75}, {0, 0, 1}, {{20, 60, 0}, {30, 54, 0}}, 1.25, "", true},
  };
  std::vector<AuxViewClass*> views;
  for (const Made& m : made) {
    ViewClass camera;
    camera.LookAt(m.eye, m.target, m.up);
    auto* view = new AuxViewClass(camera, {-3, 3, 0}, {3, -3, 0});
    view->AssignPoints(m.frame, 2);
    view->Header.SetSubType(AuxSubType::kDrawing);
    view->SetScale(m.scale);
    view->data.ModelLeft += 0.75;
    view->data.ModelRight += 0.75;
    if (*m.name) {
      view->SetName(m.name);
      view->SetShowLabel(1);
    }
    list_.Append(view);
    views.push_back(view);
  }
  for (int i = 0; i < 2; ++i) LINK_AddLink(GetDrawingSolid(solids[0], 1), views[i], LINK_AUXVIEW_PARENT, 0, 2);
  LINK_AddLink(GetDrawingSolid(solids[1], 1), views[1], LINK_AUXVIEW_PARENT, 0, 2);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(views[i]->Regenerate());
  auto* dimension = new HVPDim;
  dimension->Header.SetSubType(HVPDim::kSubtypeHorizontal);
  const Pt3D points[3] = {{0, 0, 0}, {4, 0, 0}, {2, -0.5, 0}};
  dimension->AssignPoints(points, 3);
  Add(dimension);
  dimension->Header.Owner = views[0]->Header.EntityId;
  LINK_AddLink(views[0], dimension, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  const std::string shown = dimension->ItemText(DimenClass::kSlotValue);
  ASSERT_FALSE(shown.empty());
  auto* note = new TextClass(Pt3D(2, 0, 1.6), "Rounded");
  Add(note);
  note->Header.Owner = views[1]->Header.EntityId;
  LINK_AddLink(views[1], note, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  Line({0, 0, 0}, {17, 0, 0});  // the sheet's border
  const Pt3D probes[] = {{0, 0, 0}, {4, 2.5, 1.5}, {1, 2, 0.5}};
  const auto onSheet = [&probes](AuxViewClass* view) {
    std::vector<Pt3D> out;
    for (Pt3D p : probes) {
      ViewClass::Project(view->data.Camera, 1, &p, 0);
      out.push_back(view->ViewToSheet(p));
    }
    return out;
  };
  std::vector<std::vector<Pt3D>> where;
  for (AuxViewClass* view : views) where.push_back(onSheet(view));

  const std::vector<EntData*> back = RoundTrip();
  std::vector<EntData*> readViews = Entities(EntKind::kAuxView), dimensions = Entities(EntKind::kDimension);
  ASSERT_EQ(readViews.size(), 2u);
  ASSERT_EQ(dimensions.size(), 1u) << "no copies";
  EXPECT_EQ(Entities(EntKind::kText).size(), 1u);
  std::vector<EntData*> loose;
  for (EntData* e : back)
    if (e->Header.Kind == EntKind::kLine && e->Header.Shown) loose.push_back(e);
  ASSERT_EQ(loose.size(), 1u) << "the border, in no view";
  ExpectWrittenNear(*loose[0]->AccessPts(1), {17, 0, 0}, "the border's end");
  for (std::size_t i = 0; i < readViews.size(); ++i) {
    SCOPED_TRACE(i);
    auto* view = static_cast<AuxViewClass*>(readViews[i]);
    for (int c = 0; c < 2; ++c) ExpectWrittenNear(view->Pts[c], made[i].frame[c], "the frame's corner");
    EXPECT_NEAR(view->GetScale(), made[i].scale, kWrittenClose);
    char name[80] = {};
    view->GetName(name, sizeof name);
    EXPECT_EQ(view->data.ShowLabel != 0, *made[i].name != 0) << "a label where it showed one";
    if (*made[i].name) {
      EXPECT_STREQ(name, made[i].name);
    }
    const std::vector<Pt3D> now = onSheet(view);
    for (std::size_t k = 0; k < now.size(); ++k) ExpectWrittenNear(now[k], where[i][k], "a model point on the sheet");
    zolList sources, lines;
    view->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
    view->ForEachLink(LINK_AUXVIEW_CHILD, &lines);
    EXPECT_EQ(sources.Count(), i == 1 ? 2 : 1);
    for (int k = 0; k < sources.Count(); ++k)
      EXPECT_EQ(static_cast<EntData*>(sources.Get(k))->Header.SubType, 53) << "the drawing solid of its history";
    EXPECT_GT(lines.Count(), 4) << "its lines drawn again from its solids";
  }
  auto* read = dynamic_cast<HVPDim*>(dimensions[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Header.Owner, readViews[0]->Header.EntityId) << "placed in its view";
  ExpectWrittenNear(*read->AccessPts(1), {4, 0, 0}, "in the model, as the view holds it");
  EXPECT_EQ(read->ItemText(DimenClass::kSlotValue), shown);
  EXPECT_EQ(Entities(EntKind::kText)[0]->Header.Owner, readViews[1]->Header.EntityId);
  int solidsBack = 0;
  for (EntData* e : back) solidsBack += e->Header.Kind == EntKind::kSolid;
  EXPECT_EQ(solidsBack, 2) << "the two blocks, each once";
  for (EntData* e : Entities()) EXPECT_EQ(e->Header.OutOfDate, 0) << "kind " << int(e->Header.Kind) << " waits for a regeneration";
}

// Opened as a document the file's layers are shown as it was saved, the
// ones the document has already too; imported through the filter, the
// document's layers stay as they are.
TEST_F(OldProductExportTest, OpenedTheLayersAreShownAsSaved) {
  ASSERT_EQ(EntApi::AddLayer("Parts", 0, 0, 1), EntApi::kDone);
  EntData* line = Line({0, 0, 0}, {1, 0, 0});
  line->Header.LayerId = EntApi::LayerIdByName("Parts");
  const std::string path = Path("layers.qm6");
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  const auto parts = static_cast<LayerId>(EntApi::LayerIdByName("Parts"));
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "imported" : "opened");
    list_.Clear(true);
    layers_.SetLayerShown(parts, true);
    OldImportSettings settings;
    std::string reason;
    ASSERT_TRUE(ReadOldProduct(path, filtered ? &settings : nullptr, reason)) << reason;
    FinishOldProductImport();
    EXPECT_EQ(layers_.IsLayerShown(parts), filtered);
  }
}

// A view that shows nothing of the model keeps the lines it holds, placed
// in it where it holds them.
TEST_F(OldProductExportTest, AViewThatShowsNothingOfTheModelKeepsItsLines) {
  ViewClass camera;
  camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  auto* view = new AuxViewClass(camera, {-20, 20, 0}, {20, -20, 0});
  const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
  view->AssignPoints(frame, 2);
  view->Header.SetSubType(AuxSubType::kDrawing);
  list_.Append(view);
  EntData* content = Line({-20, 20, 3}, {20, -20, 3});
  content->Header.Owner = view->Header.EntityId;
  LINK_AddLink(view, content, LINK_AUXVIEW_CHILD, 0, 1);
  EXPECT_TRUE(RoundTrip().empty()) << "nothing outside the view";
  const std::vector<EntData*> views = Entities(EntKind::kAuxView);
  ASSERT_EQ(views.size(), 1u);
  zolList placed;
  static_cast<AuxViewClass*>(views[0])->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &placed);
  ASSERT_EQ(placed.Count(), 1);
  auto* line = static_cast<EntData*>(placed.Get(0));
  EXPECT_EQ(line->Header.Owner, views[0]->Header.EntityId);
  ExpectWrittenNear(*line->AccessPts(0), {-20, 20, 3}, "its start, in the model");
  ExpectWrittenNear(*line->AccessPts(1), {20, -20, 3}, "its end");
}

TEST_F(OldProductExportTest, AnInstanceInsideADefinitionComesBackOnItsDefinition) {
  const Pt3D origin(0, 0, 0), boltAt(2, 1, 0);
  EntData* bolt = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&origin, "Bolt", &bolt), EntApi::kDone);
  Add(bolt);
  EntApi::AddToSymbol(bolt, Line(origin, Pt3D(1, 0, 0)));
  EntData* plate = nullptr;
  ASSERT_EQ(EntApi::NewSymbol(&origin, "Plate", &plate), EntApi::kDone);
  Add(plate);
  EntApi::AddToSymbol(plate, Line(origin, Pt3D(0, 3, 0)));
  const Pt3D unit(1, 1, 1), unturned(0, 0, 0);
  EntApi::AddToSymbol(plate, Add(SymbolClass::NewInstance(static_cast<SymbolClass*>(bolt), 1, &boltAt, 0, unit,
                                                          unturned)));
  const Pt3D plateAt(10, 0, 0);
  Add(SymbolClass::NewInstance(static_cast<SymbolClass*>(plate), 1, &plateAt, 0, unit, unturned));

  RoundTrip();
  EXPECT_EQ(leftOut_, 0);
  SymbolClass *boltBack = nullptr, *plateBack = nullptr;
  for (EntData* e : Entities(EntKind::kSymbol)) {
    auto* symbol = static_cast<SymbolClass*>(e);
    if (symbol->Header.Owner || !symbol->IsDefinition()) continue;
    (std::string(symbol->SymbolName()) == "Bolt" ? boltBack : plateBack) = symbol;
  }
  ASSERT_NE(boltBack, nullptr);
  ASSERT_NE(plateBack, nullptr);
  const std::vector<EntData*> members = plateBack->Members();
  SymbolClass* nested = nullptr;
  for (EntData* m : members)
    if (auto* symbol = dynamic_cast<SymbolClass*>(m); symbol && symbol->IsInstance()) nested = symbol;
  EXPECT_EQ(members.size(), 2u);
  ASSERT_NE(nested, nullptr) << "the plate's bolt is kept";
  SymbolClass* on = nullptr;
  ASSERT_TRUE(nested->GetDefinition(&on));
  EXPECT_EQ(on, boltBack);
  ExpectWrittenNear(*nested->AccessPts(0), boltAt, "nested instance point");
  EXPECT_EQ(nested->Header.Member, 1);
}

// The drafting form seen from the front: x stays, z becomes y.
TEST_F(OldProductExportTest, FlattenedFromTheViewEverythingLiesInTheXYPlaneAsSeen) {
  const FrontView front;
  Line({0, 0, 0}, {1, 2, 3});
  Line({4, 0, 1}, {4, 5, 1});  // along the viewing axis: a point
  Add(CircleClass::ConstructCenterRadius(Pt3D(0, 0, 2), 1, Pt3D(0, 0, 1)));  // edge-on: a line
  auto* facing = new TextClass(Pt3D(1, 7, 2), "Front");
  facing->Own.Normal = Pt3D(0, -1, 0);
  facing->Own.XAxis = Pt3D(1, 0, 0);
  facing->Own.YAxis = Pt3D(0, 0, 1);
  Add(facing);
  Add(new TextClass(Pt3D(0, 0, 0), "Top"));  // faces up, not the viewer
  const std::vector<EntData*> back = RoundTrip(ExportModeCode::kAll, 1);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0]->Header.Kind, EntKind::kLine);
  ExpectWrittenNear(*back[0]->AccessPts(1), {1, 3, 0}, "line end");
  EXPECT_EQ(back[1]->Header.Kind, EntKind::kPoint);
  ExpectWrittenNear(*back[1]->AccessPts(0), {4, 1, 0}, "the line seen end-on");
  ASSERT_EQ(back[2]->Header.Kind, EntKind::kLine) << "the circle seen edge-on";
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(back[2]->AccessPts(i)->y, 2, kWrittenClose);
  EXPECT_NEAR(std::fabs(back[2]->AccessPts(0)->x - back[2]->AccessPts(1)->x), 2, kWrittenClose);
  auto* text = dynamic_cast<TextClass*>(back[3]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Front");
  ExpectWrittenNear(*text->AccessPts(0), {1, 2, 0}, "laid like the curves");
}

// Seen from the front, a block is its edges (those along the viewing axis
// vanish), a dimension facing the viewer is laid like the curves, one seen
// edge-on writes nothing; a centre mark, which has no record of its kind,
// comes as its lines in both forms.
TEST_F(OldProductExportTest, FlattenedSolidsAndDimensionsAreTheirDisplayCurvesAndLaidRecords) {
  const FrontView front;
  const Pt3D centre(10, 0, 0);
  auto dimension = [this](const Pt3D& normal, const Pt3D& y) {
    auto* d = new HVPDim;
    d->Header.SetSubType(HVPDim::kSubtypeHorizontal);
    const Pt3D points[3] = {{0, 0, 5}, {3, 0, 5}, {1.5, 0, 6}};
    d->AssignPoints(points, 3);
    d->SetTextPlane(Pt3D(1, 0, 0), y);
    d->Style.ZAxis = normal;
    Add(d);
  };
  auto build = [&] {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 3, 4}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
    dimension({0, -1, 0}, {0, 0, 1});
    dimension({0, 0, 1}, {0, 1, 0});  // edge-on
    CircleClass* circle = CircleClass::ConstructCenterRadiusXY(centre, 1);
    Add(circle);
    auto* mark = new CenterMark;
    mark->AssignPoints(&centre, 1);
    list_.Append(mark);
    LINK_AddLink(circle, mark, 11, 0, 1);
    mark->Regenerate();
  };
  for (const std::int16_t flatten : {1, 0}) {
    SCOPED_TRACE(flatten);
    list_.Clear(true);
    build();
    int blockLines = 0, markLines = 0, dimensions = 0;
    for (EntData* e : RoundTrip(ExportModeCode::kAll, flatten)) {
      if (flatten) {
        for (int i = 0; i < e->GetNumDefPoints(); ++i) EXPECT_NEAR(e->AccessPts(i)->z, 0, kWrittenClose);
      }
      if (e->Header.Kind == EntKind::kLine) ++(e->AccessPts(0)->x > 8 ? markLines : blockLines);
      if (auto* d = dynamic_cast<HVPDim*>(e)) {
        ++dimensions;
        if (flatten) ExpectWrittenNear(*d->AccessPts(2), {1.5, 6, 0}, "the dimension laid");
      }
    }
    EXPECT_GT(markLines, 0) << "the centre mark's lines";
    if (flatten) {
      EXPECT_EQ(blockLines, 8) << "the block's edges but those along the viewing axis";
      EXPECT_EQ(dimensions, 1) << "only the dimension facing the viewer";
      EXPECT_EQ(leftOut_, 0);
    }
  }
}

// A model without drawing views writes a sheet without views: a view of
// the whole model would come back as a drawing view it never had.
TEST_F(OldProductExportTest, AnEmptyModelIsAWholeFileAndAFailedWriteKeepsTheEarlierFile) {
  const std::string path = Path("empty.qm6");
  const int view = NextSheetViewNumber();
  ASSERT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0), 1);
  EXPECT_EQ(NextSheetViewNumber(), view) << "no view is written";
  EXPECT_TRUE(CheckOldProductFile(path));
  const std::string bytes = FileBytes(path);
  EXPECT_NE(bytes.find("Unknown RegCode"), bytes.rfind("Unknown RegCode")) << "the owner block twice";
  EXPECT_NE(bytes.find("Model 1"), std::string::npos);
  EXPECT_NE(bytes.find("Sheet 1"), std::string::npos);
  std::string reason;
  ASSERT_TRUE(ReadOldProduct(path, nullptr, reason)) << reason;
  FinishOldProductImport();
  EXPECT_TRUE(Entities().empty());

  // The new file cannot be written whole (the system refuses its writes past
  // a few bytes): nothing replaces the earlier file.
  Line({0, 0, 0}, {1, 0, 0});
  OldExportOutcome outcome;
  {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_EQ(ExportOldProduct(path, ExportModeCode::kAll, 0, &outcome), 0);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
  }
  EXPECT_FALSE(outcome.failure.empty());
  EXPECT_EQ(FileBytes(path), bytes);
}

}  // namespace
