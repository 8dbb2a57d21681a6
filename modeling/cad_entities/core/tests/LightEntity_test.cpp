/*
 * Tests lights from their name tables to their stored records. The entity cases share a fixture
 * that installs a view as gCurView, because a symbol's size is worked out from the window.
 * Geometry can reach a light as a face list, a linked mesh or a linked curve; Regenerate then
 * turns it into definition points, so it has to run before those points are checked or dragged.
 * The round-trip and first-version cases put the number 777 behind the record and read it back,
 * which shows that loading ends exactly where the record does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/Memory.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LightSymbol.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

// Keeps what the light records, as the undo manager would.
class LightUndoSpy : public UndoRecorder {
 public:
  // One recorded snapshot: the spy's own copy of the bytes, with the callbacks that put it back
  // into an entity or let it go.
  struct Custom {
    void* data;
    int length;
    UndoRestoreFn restore;
    UndoReleaseFn release;
  };
  // Snapshots are released here and not after a replay, so a test can restore from the copies at
  // any time while the spy exists.
  ~LightUndoSpy() {
    for (Custom& c : customs)
      if (c.release) c.release(c.data);
  }
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return ++changes, true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn restore, UndoReleaseFn release,
                    UndoCaptureFn) override {
    // The caller's buffer need only last for the call: the bytes are copied, and restore and
    // release later get the copy.
    void* copy = MemAlloc(length, kMemTagGeneral);
    std::memcpy(copy, data, static_cast<std::size_t>(length));
    customs.push_back({copy, length, restore, release});
    return true;
  }
  void ClearAll() override {}
  // points and changes count calls; customs keeps the snapshots in the order they were recorded,
  // which is also the order of replay.
  int points = 0, changes = 0;
  std::vector<Custom> customs;
};

class LightEntityTest : public ::testing::Test {
 protected:
  // The window is 200 wide, so the symbol unit s used below is 0.025 * 200 = 5.
  void SetUp() override {
    saved_ = gCurView;
    view_.windowMin = Pt3D{-100, -100, 0};
    view_.windowMax = Pt3D{100, 100, 0};
    gCurView = &view_;
  }
  // The tests point gUndoRecorder at a spy on their own stack, so the global is cleared here as
  // the old view comes back.
  void TearDown() override {
    gCurView = saved_;
    gUndoRecorder = nullptr;
  }
  // A 10 by 10 square at height z, as one face of two triangles that share the diagonal from
  // vertex 0 to vertex 2.
  static std::unique_ptr<FaceListClass> Square(double z) {
    auto faces = std::make_unique<FaceListClass>();
    const std::size_t r = faces->AppendFace(0, 4, 4, 2);
    const float zf = static_cast<float>(z);
    // One normal goes in with each vertex, so both lists have the same indices and a facet can
    // pass one array for both.
    for (auto [x, y] : {std::pair{0.f, 0.f}, {10.f, 0.f}, {10.f, 10.f}, {0.f, 10.f}}) {
      faces->AddVertexAt(r, x, y, zf);
      faces->AddNormalAt(r, 0, 0, 1);
    }
    // The corners run counter-clockwise seen from above, in agreement with the upward normals; -1
    // fills the fourth slot of a triangle.
    const int a[4] = {0, 1, 2, -1}, b[4] = {0, 2, 3, -1};
    faces->AddFacetAt(r, a, a);
    faces->AddFacetAt(r, b, b);
    return faces;
  }
  ViewClass view_;
  ViewClass* saved_ = nullptr;
};

// Runs codes through the three name tables, then some names back. An unknown kind gives -1, as 0
// is already Distant, while an unknown attenuation or softness gives 0, a code without a name in
// those two tables.
TEST(LightCodeTables, NamesBothWays) {
  struct Row {
    std::int16_t code;
    const char* kind;         // null: not a kind
    const char* attenuation;  // null: not an attenuation
    const char* softness;
  };
  // The codes run one past the last kind, so 7 has no name in any table. The gaps differ: 3 is no
  // kind, yet it is an attenuation and a softness.
  const Row rows[] = {
      {0, "Distant", nullptr, nullptr},        {1, "Point", "None", "Hard"},
      {2, "Spot", "Clamped Linear", "Medium"}, {3, nullptr, "Clamped Quadratic", "Soft"},
      {4, "Ambient", "Unclamped Linear", "Blurry"}, {5, "Line", "Unclamped Quadratic", nullptr},
      {6, "Area", nullptr, nullptr},           {7, nullptr, nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    // A null has to be sorted out first, since a std::string cannot be built from a null pointer.
    auto same = [](const char* got, const char* want) {
      if (!want) return got == nullptr;
      return got && std::string(got) == want;
    };
    EXPECT_TRUE(same(LightKindName(r.code, nullptr, 0), r.kind));
    EXPECT_TRUE(same(AttenuationName(r.code, nullptr, 0), r.attenuation));
    EXPECT_TRUE(same(ShadowSoftnessName(r.code, nullptr, 0), r.softness));
  }
  // Starting from 7 shows that found is really written; a hit makes it 1 and a miss 0.
  short found = 7;
  EXPECT_EQ(LightKindFromName("Line", &found), 5);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(LightKindFromName("distant", &found), 0) << "without case";
  EXPECT_EQ(found, 1);
  EXPECT_EQ(LightKindFromName("Lin", &found), -1) << "whole names only";
  EXPECT_EQ(found, 0);
  EXPECT_EQ(AttenuationFromName("clamped LINEAR", &found), 2);
  EXPECT_EQ(AttenuationFromName("Bright", &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ShadowSoftnessFromName(nullptr, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ShadowSoftnessFromName("soft", nullptr), 3);
  // Five bytes leave room for four letters and the closing zero.
  char cut[5];
  EXPECT_STREQ(AttenuationName(5, cut, sizeof cut), "Uncl") << "cut to the buffer";
  LightClass light;
  EXPECT_TRUE(light.SetAttenuationByName("unclamped quadratic"));
  EXPECT_EQ(light.Block.Attenuation, 5);
  // An unknown name leaves the attenuation as it was, here 5, and does not reset it to code 0.
  EXPECT_FALSE(light.SetAttenuationByName("Strong"));
  EXPECT_EQ(light.Block.Attenuation, 5);
}

// What UndoAction records depends on command and kind. Command 6 gives one snapshot for a spot and
// two for an area light, the extra one holding the faces; command 1 gives one fewer for each kind;
// 4 and 16 record neither snapshots nor points.
TEST_F(LightEntityTest, UndoSnapshotsPerKindAndTheirReplay) {
  struct Case {
    std::uint8_t kind;
    int command;
    std::size_t customs;  // block and faces snapshots
    int points;
  };
  const Case cases[] = {{LightKind::kSpot, 6, 1, 1}, {LightKind::kArea, 6, 2, 1}, {LightKind::kArea, 1, 1, 1},
                        {LightKind::kSpot, 1, 0, 1}, {LightKind::kSpot, 4, 0, 0}, {LightKind::kSpot, 16, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " command " + std::to_string(c.command));
    LightUndoSpy spy;
    gUndoRecorder = &spy;
    LightClass light(c.kind, 0.5);
    // The spot gets faces too, so the smaller number of snapshots in its case comes from the kind
    // and not from a light without faces.
    light.Faces = Square(0);
    light.UndoAction(c.command, 0);
    EXPECT_EQ(spy.customs.size(), c.customs);
    EXPECT_EQ(spy.points, c.points);
    if (c.command == 6) {
      // Everything the snapshots hold is spoiled first, so the values seen afterwards can only
      // come from the replay.
      light.Block.Intensity = 0.9;
      light.Block.ProjectorFile = "Beam.bmp";
      light.Faces.reset();
      for (LightUndoSpy::Custom& k : spy.customs) k.restore(&light, k.data, k.length);
      EXPECT_DOUBLE_EQ(light.Block.Intensity, 0.5) << "the block comes back";
      EXPECT_EQ(light.Block.ProjectorFile, "");
      // A spot's faces were not saved, so they stay null after the reset; the comparison covers
      // both kinds.
      EXPECT_EQ(light.Faces != nullptr, c.kind == LightKind::kArea) << "and the faces of an area light";
    }
    // Cleared while the spy still exists, so nothing done by the light's destruction at the end of
    // this turn can reach it.
    gUndoRecorder = nullptr;
  }
  LightUndoSpy spy;
  gUndoRecorder = &spy;
  LightClass light(LightKind::kSpot, 0.5);
  light.UndoAction(6, 0);
  ASSERT_EQ(spy.customs.size(), 1u);
  // The block callback answers 0 to a null entity, to null data and to an entity that is not a
  // light; the faces callback turns the plain entity down as well.
  EXPECT_EQ(RestoreLightBlockCB(nullptr, spy.customs[0].data, spy.customs[0].length), 0);
  EXPECT_EQ(RestoreLightBlockCB(&light, nullptr, 0), 0);
  EntData other;
  EXPECT_EQ(RestoreLightBlockCB(&other, spy.customs[0].data, spy.customs[0].length), 0) << "not a light";
  EXPECT_EQ(RestoreLightFacesCB(&other, spy.customs[0].data, spy.customs[0].length), 0);
}

// The symbol keeps its size on the screen: its box in model units follows
// the view's width.
TEST_F(LightEntityTest, ExtentsAndPicksFollowTheZoom) {
  struct Case {
    const char* what;
    std::uint8_t kind;
    double halfWidth;  // of the box across x, per unit s
  };
  // For the spot the factor is 2 * tan(22.5 degrees), about 0.828, so at s = 5 its box reaches
  // 4.14 to either side; the point light reaches 2.5 * 5 = 12.5.
  const Case cases[] = {{"distant", LightKind::kDistant, 1}, {"spot", LightKind::kSpot, 2 * std::tan(22.5 * M_PI / 180)},
                        {"point", LightKind::kPoint, 2.5}};
  for (const Case& c : cases) {
    // Halving the window's width halves s from 5 to 2.5, and the box has to shrink with it.
    for (double width : {200.0, 100.0}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(width));
      view_.windowMin = Pt3D{-width / 2, -width / 2, 0};
      view_.windowMax = Pt3D{width / 2, width / 2, 0};
      LightClass light(c.kind, {0, 0, 50}, {0, 0, -1}, 1);
      // The box starts inside out, so the first point taken in sets both corners, and a box that
      // nothing touched still shows 1e30.
      Pt3D min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
      light.GetExtents(2, &min, &max);
      const double s = 0.025 * width;
      EXPECT_NEAR(max.x, c.halfWidth * s, 1e-9);
      EXPECT_NEAR(min.x, -c.halfWidth * s, 1e-9);
    }
  }
  view_.windowMin = Pt3D{-100, -100, 0};
  view_.windowMax = Pt3D{100, 100, 0};
  LightClass ambient(LightKind::kAmbient, {0, 0, 0}, {0, 0, -1}, 1);
  Pt3D min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
  ambient.GetExtents(2, &min, &max);
  EXPECT_EQ(min.x, 1e30) << "an ambient light takes no room";
  LightClass onePoint(LightKind::kLine, 1);
  const Pt3D p{3, 3, 3};
  onePoint.AssignPoints(&p, 1);
  // The ambient light left the box at its starting values, so it can serve again without a reset.
  onePoint.GetExtents(2, &min, &max);
  EXPECT_EQ(min.x, 1e30) << "a line light of one point has no symbol";
  EXPECT_TRUE(BuildLightSymbol(onePoint, 200).strokes.empty());

  SelectRequest request;
  PickRecord record;
  const double miss[4] = {40, 40, 50, 50};
  LightClass spot(LightKind::kSpot, {0, 0, 0}, {0, 0, -1}, 1);
  // Project works in place: q goes in as the light's position and comes out in the coordinates
  // that the pick boxes use.
  Pt3D q{0, 0, 0};
  ViewClass::Project(gCurView, 1, &q, 0);
  // The box runs from 4 to 6 beside the projected position, so its near edge lies inside the
  // distance of 5. The order is low x, low y, high x, high y.
  const double around[4] = {q.x + 4, q.y - 1, q.x + 6, q.y + 1};
  EXPECT_EQ(spot.Pick(&request, miss, &record), 0);
  EXPECT_EQ(spot.Pick(&request, around, &record), 1) << "within s = 5 of the symbol's centre";
  EXPECT_EQ(record.Kind, 2);
  EXPECT_EQ(record.Entity, &spot);
  EXPECT_EQ(record.HitCount, 1);
  PickRecord none;
  // This is the box that hit the spot, and both lights stand at the origin, so the miss is due to
  // the kind alone.
  EXPECT_EQ(ambient.Pick(&request, around, &none), 0);
}

TEST_F(LightEntityTest, CopyDropsTheRendererObjectAndKeepsTheFaces) {
  LightClass area(LightKind::kArea, 0.3);
  area.Faces = Square(0);
  // The definition points are the vertices followed by one tip per normal, so vertex i and the tip
  // of its normal are points i and 4 + i here.
  area.Regenerate();
  ASSERT_EQ(area.NumDefPts, 8) << "four vertices and four normal tips";
  int object = 0;
  // Any address that is not null will do as a handle, as the test only compares it.
  area.Block.RenderHandle = &object;
  Xform3D lift;
  // The fourth row holds the translation, so this is a lift by 5 along z.
  lift.m[3][2] = 5;
  std::unique_ptr<EntData> copy(area.Copy(lift));
  auto* light = dynamic_cast<LightClass*>(copy.get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Block.RenderHandle, nullptr);
  EXPECT_EQ(area.Block.RenderHandle, &object) << "the source keeps its own";
  ASSERT_TRUE(light->Faces);
  EXPECT_FLOAT_EQ(light->Faces->Face(0).vertices[0].z, 5.f);
  // The first vertex goes from z = 0 to 5 and its normal adds 1, which puts the tip at 6.
  EXPECT_NEAR(light->Pts[4].z, 6, 1e-6) << "the tips follow";
  // The handle is taken off before the light is destroyed, because it points at a plain int on the
  // stack.
  area.Block.RenderHandle = nullptr;
  LightClass empty;
  EXPECT_EQ(empty.Copy(lift), nullptr) << "no points and no faces";
}

TEST_F(LightEntityTest, AreaLightsFollowTheirHostAndTurnOnlyWithout) {
  MeshClass mesh;
  // The two triangles lie in one plane and share the diagonal from (0, 0, 0) to (10, 10, 0), which
  // is why a single face can cover both.
  const Pt3D a[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, b[3] = {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  ASSERT_TRUE(mesh.AddTriangle(a));
  ASSERT_TRUE(mesh.AddTriangle(b));
  LightClass area(LightKind::kArea, 1);
  LINK_AddLink(&mesh, &area, LINK_LIGHT_ATTACHED, 0, 0);
  area.Regenerate();
  ASSERT_TRUE(area.Faces);
  EXPECT_EQ(area.Faces->GetCount(), 1) << "merged into one face";
  // This reference serves only until the next Regenerate; after that the face is fetched again
  // through area.Faces, and the values needed later are copied out.
  const FaceRecord& face = area.Faces->Face(0);
  ASSERT_EQ(area.NumDefPts, static_cast<int>(face.vertices.size() + face.normals.size()));
  ASSERT_FALSE(face.normals.empty());
  const float firstNormalZ = face.normals[0].z;
  const Pt3D normal = area.Block.AreaNormal;
  // While the link to the mesh stands, the host decides the direction and the call has no effect.
  area.ReverseDirection();
  EXPECT_DOUBLE_EQ(area.Block.AreaNormal.z, normal.z) << "a hosted light does not turn";
  LINK_RemoveLinks(&area, false, false);
  area.Regenerate();
  ASSERT_TRUE(area.Faces) << "the last faces stay without the host";
  // This has to be a copy, because ReverseDirection changes the facets in place.
  const FacetRecord before = area.Faces->Face(0).facets[0];
  // Turning negates the area normal and the vertex normals and also reverses the corner order, so
  // a facet 0, 1, 2 starts at its old third corner and its winding still agrees with the normals.
  area.ReverseDirection();
  EXPECT_DOUBLE_EQ(area.Block.AreaNormal.z, -normal.z);
  EXPECT_EQ(area.Faces->Face(0).facets[0].vertex[0], before.vertex[2]) << "the facets turn round";
  EXPECT_FLOAT_EQ(area.Faces->Face(0).normals[0].z, -firstNormalZ);
}

TEST_F(LightEntityTest, DraggingANormalTipTiltsThatNormal) {
  LightClass area(LightKind::kArea, 1);
  area.Faces = Square(0);
  area.Regenerate();
  ASSERT_EQ(area.NumDefPts, 8);
  area.AddPointRef(4, 1);  // the first normal's tip
  XformRequest drag;
  drag.mode = kXformReferencedPoints;
  // Only referenced points move, so the first tip goes from (0, 0, 1) to (1, 0, 1). The new normal
  // is the tip minus its vertex at the origin, which gives x = 1; brought to unit length it would
  // be about 0.707.
  drag.xform.m[3][0] = 1;
  area.Transform(drag);
  const FaceRecord& face = area.Faces->Face(0);
  EXPECT_FLOAT_EQ(face.normals[0].x, 1.f);
  EXPECT_FLOAT_EQ(face.vertices[0].x, 0.f) << "the vertex stays";
  EXPECT_FLOAT_EQ(face.normals[1].x, 0.f);
}

TEST_F(LightEntityTest, LineLightsTakeTheirCurvesPoints) {
  EntData curve;
  const Pt3D polyline[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  curve.AssignDisplayPoints(polyline, kDispPolyline, 4);
  LightClass line(LightKind::kLine, 1);
  LINK_AddLink(&curve, &line, LINK_PATH_HOLDER_CURVE, 0, 0);
  // Regenerate takes the linked curve's display points as the light's definition points. It runs
  // again below, once the curve has been given other points.
  line.Regenerate();
  ASSERT_EQ(line.NumDefPts, 4) << "three segments";
  EXPECT_DOUBLE_EQ(line.Pts[2].y, 10);
  const Pt3D moved[2] = {{0, 0, 0}, {0, 0, 7}};
  curve.AssignDisplayPoints(moved, kDispPolyline, 2);
  line.Regenerate();
  ASSERT_EQ(line.NumDefPts, 2) << "and follow its edits";
  EXPECT_DOUBLE_EQ(line.Pts[1].z, 7);
  // The link is taken off while both entities still exist.
  LINK_RemoveLinks(&line, false, false);
}

// The parameter is the stream mode, so the same checks cover the text form and the binary form.
class LightAreaRecordTest : public StreamTest, public ::testing::WithParamInterface<short> {};

TEST_P(LightAreaRecordTest, TheShapeComesBackOnce) {
  const short mode = GetParam();
  LightClass area(LightKind::kArea, 1);
  // The three vertices lie on one line, from (0, 1, 2) to (2, 1, 2). The face only has to survive
  // the trip; it need not enclose an area.
  const std::unique_ptr<FaceListClass> square = [] {
    auto faces = std::make_unique<FaceListClass>();
    const std::size_t r = faces->AppendFace(0, 3, 3, 1);
    for (int i = 0; i < 3; ++i) {
      faces->AddVertexAt(r, static_cast<float>(i), 1, 2);
      faces->AddNormalAt(r, 0, 0, 1);
    }
    const int v[4] = {0, 1, 2, -1};
    faces->AddFacetAt(r, v, v);
    return faces;
  }();
  area.Faces = std::make_unique<FaceListClass>(*square);
  area.EdgeCurves = std::make_unique<LightOutline>();
  auto edge = std::make_unique<EntData>();
  const Pt3D pts[2] = {{0, 1, 2}, {2, 1, 2}};
  edge->AssignDisplayPoints(pts, kDispPolyline, 2);
  area.EdgeCurves->push_back(std::move(edge));
  area.Block.ProjectorFile = "C:\\dir\\Beam.bmp";
  area.Block.EmissionFile = "C:\\dir\\Wide.ies";
  // File version 5 gives an older light record without shape or emission file; 9 gives the one
  // that has both.
  for (short fileVersion : {short{5}, short{9}}) {
    SCOPED_TRACE(fileVersion);
    Replace("");
    area.SaveData(stream_, mode, fileVersion);
    ModelWriteLong(stream_, mode, 777);
    Contents();
    ModelTextResetLevel();
    LightClass loaded(LightKind::kArea, 1);
    ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, mode), 777);
    EXPECT_EQ(loaded.Block.ProjectorFile, "Beam.bmp") << "written without its folder";
    EXPECT_EQ(loaded.Block.EmissionFile, fileVersion < 9 ? "" : "Wide.ies") << "only the newest record has it";
    // The checks further down go through Faces, which is null for the older record, so this turn
    // ends here.
    if (fileVersion < 9) {
      EXPECT_FALSE(loaded.Faces) << "version 3 has no shape";
      continue;
    }
    ASSERT_TRUE(loaded.Faces);
    ASSERT_EQ(loaded.Faces->GetCount(), 1) << "the second block replaces the first";
    EXPECT_EQ(loaded.Faces->Face(0).vertices.size(), 3u);
    // Only the edge outline was set, so the other two have to come back null and not as empty
    // lists.
    EXPECT_FALSE(loaded.IsoCurves);
    EXPECT_FALSE(loaded.SilhouetteCurves);
    ASSERT_TRUE(loaded.EdgeCurves);
    ASSERT_EQ(loaded.EdgeCurves->size(), 1u);
    EXPECT_EQ((*loaded.EdgeCurves)[0]->NumDispPts, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LightAreaRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary));

}  // namespace

namespace {

class LightFirstVersionTest : public StreamTest {
 protected:
  // A record of the first version: colour, kind code, position, a dropped
  // point, direction, intensity and the shadow group.
  void Write(double red, int oldKind, const Pt3D& position, const Pt3D& direction) {
    Replace("");
    const short mode = kModelStreamBinary;
    // The length opened here is closed after the last section, so it spans the whole record but
    // not the marker written behind it.
    const long field = ModelWriteLengthBegin(stream_, mode);
    ModelWriteShort(stream_, mode, 1);
    ModelWriteSectionBegin(stream_, mode, "Light");
    ModelWriteSectionBegin(stream_, mode, "Colour");
    // Only red varies between the cases; blue lies below the range and has to load as 0.
    for (double c : {red, 0.5, -1.0}) ModelWriteDouble(stream_, mode, c);
    ModelWriteSectionEnd(stream_, mode);
    ModelWriteChar(stream_, mode, 3);  // on: any non-zero
    ModelWriteChar(stream_, mode, static_cast<char>(oldKind));
    ModelWriteSectionBegin(stream_, mode, "Points");
    // The middle point must be read and thrown away: taken for the direction, (9, 9, 9) would pull
    // the target off the z axis.
    for (const Pt3D& p : {position, Pt3D{9, 9, 9}, direction}) {
      ModelWriteSectionBegin(stream_, mode, "Point");
      ModelWriteDouble(stream_, mode, p.x);
      ModelWriteDouble(stream_, mode, p.y);
      ModelWriteDouble(stream_, mode, p.z);
      ModelWriteSectionEnd(stream_, mode);
    }
    ModelWriteDouble(stream_, mode, 0);
    ModelWriteSectionEnd(stream_, mode);
    ModelWriteDouble(stream_, mode, 0.4);
    ModelWriteSectionBegin(stream_, mode, "Shadows");
    Xform3D().Write(stream_, mode);
    ModelWriteDouble(stream_, mode, 0);
    ModelWriteDouble(stream_, mode, 0);
    ModelWriteChar(stream_, mode, 0);
    ModelWriteULong(stream_, mode, 0);
    ModelWriteSectionEnd(stream_, mode);
    ModelWriteSectionEnd(stream_, mode);
    ModelWriteLengthEnd(stream_, mode, field);
    ModelWriteLong(stream_, mode, 777);
    Contents();
  }
};

TEST_F(LightFirstVersionTest, OldKindsColoursAndTheTargetAreConverted) {
  struct Case {
    int oldKind;
    std::uint8_t kind;
    double red;
    std::uint8_t redByte;
  };
  // Colour parts are held to the range 0 to 1 and scaled by 255 with the fraction dropped: 2.0
  // gives 255, 0.5 gives 127 from 127.5, and -1 gives 0. Old codes 2 and 3 both become a spot, and
  // 7 becomes a distant light as 0 does.
  const Case cases[] = {{3, LightKind::kSpot, 2.0, 255}, {2, LightKind::kSpot, 0.5, 127},
                        {0, LightKind::kDistant, -1, 0},  {7, LightKind::kDistant, 1, 255},
                        {1, LightKind::kPoint, 0, 0},      {6, LightKind::kArea, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldKind);
    Write(c.red, c.oldKind, {1, 2, 3}, {0, 0, 5});
    LightClass light;
    const Pt3D header[2] = {{0, 0, 0}, {1, 2, 7}};  // the common header's points
    light.AssignPoints(header, 2);
    ASSERT_EQ(light.LoadData(stream_, kModelStreamBinary), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, kModelStreamBinary), 777) << "ends at the record's end";
    EXPECT_EQ(light.Kind(), c.kind);
    EXPECT_EQ(light.GetColor().r, c.redByte);
    EXPECT_EQ(light.GetColor().b, 0);
    // The switch was written as 3 and is brought down to 1.
    EXPECT_EQ(light.Block.On, 1);
    EXPECT_DOUBLE_EQ(light.Block.Intensity, 0.4);
    ASSERT_EQ(light.NumDefPts, 2);
    EXPECT_DOUBLE_EQ(light.Pts[0].x, 1);
    // The header's second point (1, 2, 7) lies 4 from the record's position (1, 2, 3). The length
    // of the direction (0, 0, 5) does not count, so the target's z is 3 + 4 = 7 and not 3 + 5.
    EXPECT_NEAR(light.Pts[1].z, 3 + 4, 1e-12) << "along the direction, at the header's distance";
  }
}

}  // namespace

namespace {

// Facets naming a vertex or a normal outside their face draw nothing of
// what they cannot reach.
TEST(LightSymbolFacets, IndicesOutsideTheFaceArePassedOver) {
  LightClass area(LightKind::kArea, 1);
  FaceRecord face;
  face.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Normals have an index range of their own: here only 0 is valid, while vertices run from 0 to
  // 2.
  face.normals = {{0, 0, 1}};
  FacetRecord good, farVertex, farNormal;
  good.vertex[0] = 0, good.vertex[1] = 1, good.vertex[2] = 2;
  good.normal[0] = good.normal[1] = good.normal[2] = 0;
  farVertex = good;
  farVertex.vertex[1] = 99;
  farNormal = good;
  farNormal.normal[2] = 7;
  face.facets = {good, farVertex, farNormal};
  area.Faces = std::make_unique<FaceListClass>();
  area.Faces->AppendRecord(face);
  const LightSymbol symbol = BuildLightSymbol(area, 200);
  int arrows = 0, edges = 0;
  // Strokes with pen 1 are the normals' arrows, and the rest are facet edges.
  for (const LightStroke& s : symbol.strokes) (s.pen == 1 ? arrows : edges) += 1;
  EXPECT_EQ(edges, 6) << "two facets of three edges; the one with vertex 99 draws none";
  // A bad vertex costs the facet all its strokes, a bad normal just the one arrow, so the three
  // facets give 3 + 0 + 2.
  EXPECT_EQ(arrows, 5) << "three normals, then two: normal 7 has no arrow";
}

class LightAreaDamageTest : public StreamTest {};

// The outline counts of an area record are held against what the record
// still holds.
TEST_F(LightAreaDamageTest, OutlineCountsAreBoundedByTheRecord) {
  // The record can honour a count of 1. The second count claims far more than the bytes that
  // follow, and the third is negative; both have to fail the load.
  for (std::int32_t count : {1, 100000000, -4}) {
    SCOPED_TRACE(count);
    Replace("");
    const short mode = kModelStreamBinary;
    const long field = ModelWriteLengthBegin(stream_, mode);
    ModelWriteShort(stream_, mode, 6);
    ModelWriteChar(stream_, mode, 1);
    ModelWriteDouble(stream_, mode, 1);
    ModelWriteShort(stream_, mode, 1);
    ModelWriteChar(stream_, mode, 1);
    for (int i = 0; i < 6; ++i) ModelWriteDouble(stream_, mode, 1);  // cone, band, beam, normal
    FaceListClass().Write(stream_, mode);
    // Only the first of these three numbers is non-zero, and a single outline count follows; in
    // the good case that outline comes back as IsoCurves.
    ModelWriteULong(stream_, mode, 1);
    ModelWriteULong(stream_, mode, 0);
    ModelWriteULong(stream_, mode, 0);
    ModelWriteLong(stream_, mode, count);
    // At most one entry is written whatever the count claims: one for 1 and for 100000000, none
    // for -4.
    for (int i = 0; i < count && i < 1; ++i) ModelWriteLong(stream_, mode, 0);
    ModelWriteLong(stream_, mode, 0);  // no second face block
    ModelWriteChar(stream_, mode, 1);
    ModelWriteChar(stream_, mode, 0);
    ModelWriteShort(stream_, mode, 1);
    ModelWriteLong(stream_, mode, 0);
    ModelWriteDouble(stream_, mode, 1);
    ModelWriteLong(stream_, mode, 4);
    ModelWriteString(stream_, mode, "Missing Image.bmp");
    ModelWriteLengthEnd(stream_, mode, field);
    Contents();
    LightClass area(LightKind::kArea, 1);
    const short got = area.LoadData(stream_, mode);
    if (count == 1) {
      ASSERT_EQ(got, kEntKeep);
      ASSERT_TRUE(area.IsoCurves);
      EXPECT_EQ(area.IsoCurves->size(), 1u);
      EXPECT_EQ(area.Block.ProjectorFile, "Missing Image.bmp") << "an image not among the textures keeps its name";
    } else {
      // A refused count fails the whole light, and no partly read outline list is left on it.
      EXPECT_EQ(got, kEntLoadFailed);
      EXPECT_FALSE(area.IsoCurves);
    }
  }
}

}  // namespace
