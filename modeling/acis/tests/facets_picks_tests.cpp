// Faceting into a face store, ray and pick queries by persistent id, flat
// facet bodies and refused deformations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/AcisDeform.h"
#include "acis/AcisFacetBodies.h"
#include "acis/AcisFacets.h"
#include "acis/AcisPicks.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntPick.h"
#include "acis_fixture.h"
#include "base/SystemMemory.h"
#include "base/zolList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/View.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/MassProps.h"
#include "kernel/Spline.h"
#include "kernel/Topology.h"
#include "math/FaceList.h"

namespace {

// Thin unit slabs two units apart along the axis (0 x, 2 z), 2 x 2 (x) or
// 10 x 10 (z) across, united into one body.
kern::BodyPtr Slabs(int count, int axis) {
  kern::BodyPtr all;
  for (int i = 0; i < count; ++i) {
    kern::BodyPtr slab;
    // Slab i runs from 2i to 2i + 1, which leaves a gap of one unit before the next. The slabs
    // never touch, so uniting them removes no face: a line along the axis crosses two faces per
    // slab.
    const double a = i * 2.0, b = a + 1;
    const bool ok = axis == 0 ? kern::Block({a, -1, -1}, {b, 1, 1}, slab).ok()
                              : kern::Block({-5, -5, a}, {5, 5, b}, slab).ok();
    EXPECT_TRUE(ok);
    // The first slab becomes the target and later ones are united into it, the result staying in
    // the second argument. A count of 0 would return a null pointer.
    if (!all)
      all = std::move(slab);
    else
      EXPECT_TRUE(kern::Unite(*slab, *all).ok());
  }
  return all;
}

class Facets : public acistest::AcisTest {
 protected:
  // A block of 10 x 6 x 2 with a hole of radius 1 through its height. The tool runs from z = -1 to
  // 3, past both block faces, so its caps do not coincide with them. The caller owns the returned
  // body.
  static kern::Body* HoledBlock() {
    kern::BodyPtr block, hole;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 6, 2}, block).ok());
    EXPECT_TRUE(kern::CylinderCone({3, 3, -1}, {3, 3, 3}, 1, 1, 1, nullptr, hole).ok());
    EXPECT_TRUE(kern::Subtract(*hole, *block).ok());
    return block.release();
  }
};

// Sums triangle areas from corner indices. A facet has four indices, the last one negative for a
// triangle. A quadrilateral is split along the diagonal from corner 0 to corner 2, so a unit
// square gives 0.5 + 0.5.
double FacetArea(const FaceFacetList::Face& face) {
  double area = 0;
  for (const auto& f : face.facets) {
    const Pt3D& a = face.vertices[f[0]];
    const Pt3D& b = face.vertices[f[1]];
    const Pt3D& c = face.vertices[f[2]];
    area += Pt3DCross(b - a, c - a).Length() / 2;
    if (f[3] >= 0) area += Pt3DCross(face.vertices[f[3]] - c, a - c).Length() / 2;
  }
  return area;
}

TEST_F(Facets, OneRecordPerFaceWithOutwardNormals) {
  struct Case {
    const char* name;
    kern::Body* body;
    double area;
  };
  // The block has 2 x (12 + 8 + 6) = 52. The holed block has two faces of 60 less the hole's disc,
  // side walls of 2 x (20 + 12) = 64, and a hole wall of circumference 2 pi times height 2.
  const Case cases[] = {{"block", Box(4, 3, 2), 52},
                        {"holed block", HoledBlock(), 2 * (60 - M_PI) + 2 * 32 + 2 * M_PI * 2}};
  for (const Case& c : cases) {
    SolidClass solid;
    ReplaceAcisEntity(&solid, c.body, 0);
    FaceFacetList store;
    FacetSettings settings;
    settings.normalTolerance = 10;
    int nodes = 0;
    const int polygons = FacetAcisEntityInto(&solid, &settings, 0, 0, &store, &nodes);
    ASSERT_GT(polygons, 0) << c.name;
    const std::vector<kern::Ref> faces = kern::Faces(*solid.data.body);
    ASSERT_EQ(store.faces.size(), faces.size()) << c.name;
    double area = 0;
    int stored = 0, storedNodes = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
      const auto& record = store.faces[i];
      // Records are expected in the order in which the kernel lists the body's faces, so one index
      // pairs them.
      EXPECT_EQ(record.id, GetTopologyId(faces[i])) << c.name;
      area += FacetArea(record);
      stored += static_cast<int>(record.facets.size());
      storedNodes += static_cast<int>(record.vertices.size());
      for (const auto& f : record.facets) {
        // The cast keeps the comparison signed: the -1 of a triangle would turn into a huge number
        // if compared with an unsigned size.
        EXPECT_LT(f[3], static_cast<int>(record.vertices.size()));
        // The winding of the first three corners must agree with the normal stored at the first
        // one. The small negative limit allows for rounding.
        const Pt3D n = Pt3DCross(record.vertices[f[1]] - record.vertices[f[0]],
                                 record.vertices[f[2]] - record.vertices[f[0]]);
        const DPt3D& m = record.normals[f[0]];
        EXPECT_GE(n.x * m.x + n.y * m.y + n.z * m.z, -1e-9) << c.name;
      }
    }
    // The returned polygon count and the node count are totals over the records, so they must
    // match what the store really holds.
    EXPECT_EQ(stored, polygons) << c.name;
    EXPECT_EQ(storedNodes, nodes) << c.name;
    // Flat facets cut the corners of the round hole, so the area is close to the exact one but not
    // equal; 1 % covers that.
    EXPECT_NEAR(area, c.area, c.area * 0.01) << c.name;
  }
}

TEST_F(Facets, FacesSharingAnIdKeepTheirOwnFacets) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(2, 2, 2), 0);
  const std::vector<kern::Ref> faces = kern::Faces(*solid.data.body);
  // Faces 0 and 1 now share an id, and faces 3 and 4 share -1. Records merged by id would be fewer
  // than six and would show areas of 8 where 4 is expected.
  ASSERT_TRUE(kern::SetId(faces[1], GetTopologyId(faces[0])).ok());
  ASSERT_TRUE(kern::SetId(faces[3], -1).ok());
  ASSERT_TRUE(kern::SetId(faces[4], -1).ok());
  FaceFacetList store;
  ASSERT_GT(FacetAcisEntityInto(&solid, nullptr, 0, 0, &store, nullptr), 0);
  ASSERT_EQ(store.faces.size(), 6u);
  for (const auto& record : store.faces) EXPECT_NEAR(FacetArea(record), 4, 1e-9);
  EXPECT_EQ(store.faces[0].id, store.faces[1].id);
}

TEST_F(Facets, CountingOnlyAndRefusals) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, HoledBlock(), 0);
  FaceFacetList store;
  int nodes = 0, countedNodes = 0;
  const int polygons = FacetAcisEntityInto(&solid, nullptr, 0, 0, &store, &nodes);
  ASSERT_GT(polygons, 0);
  // The third argument asks for counts only. Polygons and nodes must equal those of the full run,
  // while nothing is put in the store.
  EXPECT_EQ(FacetAcisEntityInto(&solid, nullptr, 1, 0, &store, &countedNodes), polygons);
  EXPECT_EQ(countedNodes, nodes);
  EXPECT_TRUE(store.faces.empty());  // the earlier facets are dropped too

  SolidClass empty;
  EXPECT_EQ(FacetAcisEntityInto(&empty, nullptr, 0, 0, &store, nullptr), 0);
  EXPECT_EQ(FacetAcisEntityInto(&solid, nullptr, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(FacetAcisEntity(&solid, nullptr, 0, 0, nullptr), 0);  // no store installed

  // The probe reports too little free memory for faceting to begin. The planted record must
  // survive, which shows that the refusal comes before the store is cleared, unlike the counting
  // run above.
  SetAvailableMemoryProbe([](std::uint64_t*) -> std::uint64_t { return 99999; });
  store.faces.resize(1);
  EXPECT_EQ(FacetAcisEntityInto(&solid, nullptr, 0, 0, &store, nullptr), 0);
  EXPECT_EQ(store.faces.size(), 1u);  // untouched
  // The probe stays installed until it is replaced, so it is taken out before other tests facet
  // anything.
  SetAvailableMemoryProbe(nullptr);
}

// Polygon counts and shapes by the refinement's settings: without
// triangulation grid cells come as quadrilaterals and the grid aspect ratio
// is the kernel's; with it, triangles only and cells no longer than the
// ratio allows.
TEST_F(Facets, RefinementSettingsGiveTheirPolygons) {
  struct Case {
    const char* name;
    bool cylinder;  // else a 4 x 3 x 2 block
    short triangulate;
    double grid;
    int polygons;  // exact, or -1
    bool quads;    // some quadrilaterals (all of them for the block)
  };
  const Case cases[] = {
      {"block", false, 0, 0, 6, true},
      {"block, triangulated", false, 1, 0, 12, false},
      {"block, grid 6 without triangulation", false, 0, 6, 6, true},
      {"cylinder", true, 0, 0, -1, true},
      {"cylinder, triangulated", true, 1, 0, -1, false},
      {"cylinder, triangulated, grid 4", true, 1, 4, -1, false},
      {"cylinder, grid 4 without triangulation", true, 0, 4, -1, true},
  };
  // Counts are kept by row name for the comparisons after the loop. The names used there must
  // match the table exactly, since a missing key would quietly read as 0.
  std::map<std::string, int> counts;
  for (const Case& c : cases) {
    kern::BodyPtr body;
    if (c.cylinder)
      ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 20}, 1, 1, 1, nullptr, body).ok());
    else
      ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 2}, body).ok());
    SolidClass solid;
    ReplaceAcisEntity(&solid, body.release(), 0);
    FacetSettings settings;
    settings.normalTolerance = 15;
    settings.gridAspectRatio = c.grid;
    FaceFacetList store;
    const int polygons = FacetAcisEntityInto(&solid, &settings, 0, c.triangulate, &store, nullptr);
    ASSERT_GT(polygons, 0) << c.name;
    counts[c.name] = polygons;
    if (c.polygons >= 0) {
      EXPECT_EQ(polygons, c.polygons) << c.name;
    }
    int quads = 0;
    double area = 0;
    for (const auto& face : store.faces) {
      area += FacetArea(face);
      for (const auto& f : face.facets) quads += f[3] >= 0;
    }
    // The flag must hold both ways: rows without triangulation need at least one quadrilateral,
    // and triangulated rows must have none.
    EXPECT_EQ(quads > 0, c.quads) << c.name;
    if (!c.cylinder && c.quads) {
      EXPECT_EQ(quads, polygons) << c.name;
    }
    // The cylinder has radius 1 and height 20, so its side is 40 pi and its two caps 2 pi
    // together, about 131.9. The block has 52.
    const double exact = c.cylinder ? 2 * M_PI * 20 + 2 * M_PI : 52;
    EXPECT_NEAR(area, exact, exact * 0.02) << c.name;
  }
  // A cylinder of height 20 has long, narrow cells. A ratio of 4 cuts them along the axis, which
  // more than doubles the triangles. Without triangulation the same setting changes nothing, as
  // the next check shows.
  EXPECT_GT(counts["cylinder, triangulated, grid 4"], 2 * counts["cylinder, triangulated"]);
  EXPECT_EQ(counts["cylinder, grid 4 without triangulation"], counts["cylinder"]);
}

// The display and spline refinements are shared: attached to two bodies,
// a later setting reaches both; faceting one takes them off that body alone.
TEST_F(Facets, SharedRefinementsFollowTheirLatestSettings) {
  InitFaceting(1);
  kern::BodyPtr first, second, spline;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, first).ok());
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, second).ok());
  FacetSettings settings;
  settings.normalTolerance = 15;
  SetFacetRefinement(first.get(), &settings, 0);
  // The two calls differ in the triangulation flag. As both bodies point at one refinement object,
  // this second call also changes what the first body uses.
  SetFacetRefinement(second.get(), &settings, 1);
  EXPECT_EQ(kern::AttachedRefinement(*first), DisplayRefinement());
  EXPECT_EQ(kern::AttachedRefinement(*second), DisplayRefinement());
  short triangulate = 0;
  CurrentDisplayRefinement(&triangulate);
  EXPECT_EQ(triangulate, 1) << "the last setting is the one both bodies carry";

  SolidClass solid;
  ReplaceAcisEntity(&solid, first.release(), 0);
  FaceFacetList store;
  // Faceting writes its own settings into the shared refinement, here with triangulation off, and
  // so gets the block's six quadrilaterals.
  ASSERT_EQ(FacetAcisEntityInto(&solid, &settings, 0, 0, &store, nullptr), 6);
  // The refinement comes off the faceted body, while the second body keeps its pointer. That body
  // therefore sees the settings written by the faceting of the first.
  EXPECT_EQ(kern::AttachedRefinement(*solid.data.body), nullptr);
  EXPECT_EQ(kern::AttachedRefinement(*second), DisplayRefinement());
  CurrentDisplayRefinement(&triangulate);
  EXPECT_EQ(triangulate, 0) << "the second body now carries quadrilateral settings";

  // With an edge length, free-form faces carry the spline refinement.
  ASSERT_TRUE(kern::ConvertToSpline(*second, spline).ok());
  // The spline refinement is attached to single faces, so it is looked up face by face. The plain
  // block gets none, even with the same edge length, because its faces are not free-form.
  settings.maxEdgeLength = 0.5;
  SetFacetRefinement(spline.get(), &settings, 1);
  for (const kern::Ref& face : kern::Faces(*spline)) EXPECT_EQ(kern::AttachedRefinement(face), SplineRefinement());
  SetFacetRefinement(second.get(), &settings, 1);
  for (const kern::Ref& face : kern::Faces(*second)) EXPECT_EQ(kern::AttachedRefinement(face), nullptr);
}

TEST_F(Facets, FreeFormFacesTakeTheEdgeLengthUnclamped) {
  // A short length is raised to 0.01 on analytic faces with triangulation,
  // and kept as given on free-form faces, with or without triangulation.
  auto longest = [](const FaceFacetList& store) {
    // Measures the sides of the triangle formed by a facet's first three corners. For a
    // quadrilateral the third of these is its diagonal.
    double most = 0;
    for (const auto& face : store.faces)
      for (const auto& f : face.facets)
        for (int k = 0; k < 3; ++k)
          most = std::max(most, (face.vertices[f[(k + 1) % 3]] - face.vertices[f[k]]).Length());
    return most;
  };
  kern::BodyPtr block, spline;
  // The edges of 0.03 to 0.05 are longer than both the requested 0.004 and the raised 0.01, so
  // either limit must split the faces.
  ASSERT_TRUE(kern::Block({0, 0, 0}, {0.05, 0.04, 0.03}, block).ok());
  ASSERT_TRUE(kern::ConvertToSpline(*block, spline).ok());
  struct Case {
    const char* name;
    bool freeForm;
    short triangulate;
    double low, high;  // the longest triangle side lies within
  };
  // The first row must exceed 0.004, which shows that the length was raised, yet stay within 0.01.
  // The free-form rows must keep to the 0.004 given. In the last row the length has no effect, so
  // sides longer than 0.03 remain.
  for (const Case& c : {Case{"analytic, triangulated", false, 1, 0.004, 0.01 + 1e-9},
                        Case{"free-form, triangulated", true, 1, 0.002, 0.004 + 1e-9},
                        Case{"free-form, not triangulated", true, 0, 0.002, 0.004 + 1e-9},
                        Case{"analytic, not triangulated", false, 0, 0.03, 1}}) {
    kern::BodyPtr copy;
    // Binding gives the body away, so each row works on a copy and the two originals stay usable.
    ASSERT_TRUE(kern::Copy(c.freeForm ? *spline : *block, copy).ok());
    SolidClass solid;
    ReplaceAcisEntity(&solid, copy.release(), 0);
    FacetSettings settings;
    settings.normalTolerance = 15;
    settings.maxEdgeLength = 0.004;
    FaceFacetList store;
    ASSERT_GT(FacetAcisEntityInto(&solid, &settings, 0, c.triangulate, &store, nullptr), 0) << c.name;
    EXPECT_GT(longest(store), c.low) << c.name;
    EXPECT_LE(longest(store), c.high) << c.name;
  }
}

// A store that cannot grow past a few vertices, as when memory runs out.
class TightStore : public FaceFacetList {
 public:
  // The first ten vertices go to the base store; from the eleventh on the call returns false
  // without reaching it. The count covers the life of the store and does not start again with a
  // new face.
  bool AddVertex(const Pt3D& p, const DPt3D& n) override {
    return ++added_ <= 10 && FaceFacetList::AddVertex(p, n);
  }

 private:
  int added_ = 0;
};

TEST_F(Facets, AStoreThatCannotGrowGivesNothing) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, HoledBlock(), 0);
  TightStore store;
  // The failure sets the global error code, so the old value is kept and put back for the tests
  // that follow.
  const short before = globals->ErrorCode;
  // The holed block needs more than ten vertices, so the store refuses partway through. The result
  // must be 0 and not the number of polygons stored until then.
  EXPECT_EQ(FacetAcisEntityInto(&solid, nullptr, 0, 0, &store, nullptr), 0);
  EXPECT_EQ(globals->ErrorCode, kErrorMemoryExhausted);
  globals->ErrorCode = before;
}

TEST_F(Facets, RawFacetFileIsWrittenInTheCForm) {
  SolidClass solid;
  // A length of 1.5 about the origin puts corners at 0.75 and -0.75, so the file must contain a
  // decimal separator for the checks below.
  ReplaceAcisEntity(&solid, Box(1.5, 1, 1), 0);
  zolList list;
  list.Add(&solid);
  acistest::TempStream out;
  int bodies = 0;
  const int total = WriteRawFacetFile(&list, out.file, &bodies);
  // Six faces of two triangles each.
  EXPECT_EQ(total, 12);
  EXPECT_EQ(bodies, 1);
  // The stream was just written, so its position must go back to the start before reading.
  std::rewind(out.file);
  char text[64] = "";
  ASSERT_TRUE(std::fgets(text, sizeof text, out.file));
  EXPECT_STREQ(text, "FACETS 1\n");
  std::string all;
  // The character is held in an int because EOF lies outside the range of character values
  // returned by fgetc. Reading goes on after the first line, which fgets has already taken.
  for (int ch; (ch = std::fgetc(out.file)) != EOF;) all += static_cast<char>(ch);
  EXPECT_NE(all.find("0.75"), std::string::npos);
  EXPECT_EQ(all.find("0,75"), std::string::npos);
}

class Picks : public acistest::AcisTest {};

TEST_F(Picks, RaysAndClosestPointsOnABlock) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(10, 10, 10), 0);  // centred at the origin
  const std::vector<int> ids = FaceIds(solid.data.body);
  struct Ray {
    const char* name;
    short mode;
    Pt3D point, direction;
    short result;
    Pt3D hit, normal;
  };
  // Directions need not have unit length, as the (3, 0, 0) row shows. The straight-edge ray passes
  // at x = 5.01, which is 0.01 outside the block but within the 0.1 passed to the call, so it
  // finds the edge at x = 5, z = 5.
  const Ray rays[] = {
      {"first face from above", 1, {1, 2, 50}, {0, 0, -1}, 1, {1, 2, 5}, {0, 0, 1}},
      {"first face from the side", 1, {-50, 1, 1}, {3, 0, 0}, 1, {-5, 1, 1}, {-1, 0, 0}},
      {"miss keeps the default normal", 1, {50, 50, 50}, {0, 0, -1}, 0, {}, {0, 0, 1}},
      {"no direction", 1, {0, 0, 50}, {0, 0, 0}, 0, {}, {0, 0, 1}},
      {"straight edge", 2, {5.01, 0, 50}, {0, 0, -1}, 2, {5, 0, 5}, {0, 0, 1}},
      {"unknown mode", 4, {0, 0, 50}, {0, 0, -1}, 0, {}, {0, 0, 1}},
  };
  for (const Ray& r : rays) {
    // The nines must be replaced even on a miss, where the normal becomes (0, 0, 1).
    Pt3D out[2], normal(9, 9, 9);
    double u = 0, v = 0;
    int id = -1;
    const short result = RayTestAcisEntity(&solid, r.mode, r.direction.x, r.direction.y, r.direction.z, r.point,
                                           0.1, out, &normal, &u, &v, &id);
    ASSERT_EQ(result, r.result) << r.name;
    EXPECT_NEAR(normal.x, r.normal.x, 1e-9) << r.name;
    EXPECT_NEAR(normal.y, r.normal.y, 1e-9) << r.name;
    EXPECT_NEAR(normal.z, r.normal.z, 1e-9) << r.name;
    // On a miss the hit point and id carry no result to compare; the normal has been checked
    // already.
    if (result == 0) continue;
    EXPECT_NEAR(out[0].x, r.hit.x, 1e-6) << r.name;
    EXPECT_NEAR(out[0].y, r.hit.y, 1e-6) << r.name;
    EXPECT_NEAR(out[0].z, r.hit.z, 1e-6) << r.name;
    if (r.mode == 1) {
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << r.name;
    }
    if (r.mode == 2) {
      // In mode 2 the id belongs to an edge, so it is looked up among the edge ids and not in the
      // list of faces.
      EXPECT_TRUE(EntityHasTopologyId(&solid, id, false, kIdEdges)) << r.name;
      EXPECT_NEAR(out[1].x, 5, 1e-9);
      EXPECT_NEAR(out[1].z, 5, 1e-9);
    }
  }
  // Mode 3 on a named face: the far side of the block along the ray.
  int top = -1;
  Pt3D out[2], normal;
  double u = 0, v = 0;
  // This ray travels upward from z = -50, so the first face it meets is the one at z = -5. The
  // variable top therefore holds the id of the face with the lowest z.
  ASSERT_EQ(RayTestAcisEntity(&solid, 1, 0, 0, 1, Pt3D(0, 0, -50), 0, out, &normal, &u, &v, &top), 1);
  // The id argument is passed by address, so a copy is used and top stays valid for the later
  // query.
  int named = top;
  // Coming from above, the ray crosses the face at z = 5 first. Naming the other face makes the
  // call pass over that hit and report z = -5.
  EXPECT_EQ(RayTestAcisEntity(&solid, 3, 0, 0, -1, Pt3D(0, 0, 50), 0, out, &normal, &u, &v, &named), 1);
  EXPECT_NEAR(out[0].z, -5, 1e-9);
  EXPECT_NEAR(normal.z, -1, 1e-9);
  named = 987654;
  EXPECT_EQ(RayTestAcisEntity(&solid, 3, 0, 0, -1, Pt3D(0, 0, 50), 0, out, &normal, &u, &v, &named), 0);

  Pt3D foot;
  // With -1 the whole body is searched, and from (1, 1, 9) the nearest face is the one at z = 5.
  int face = -1;
  ASSERT_EQ(ClosestPointOnEntityFaces(&solid, Pt3D(1, 1, 9), &foot, &u, &v, &face), 1);
  EXPECT_NEAR(foot.z, 5, 1e-9);
  // An id given on entry limits the search to that face, so the foot lies at z = -5 although
  // another face is nearer.
  int onlyBottom = top;
  ASSERT_EQ(ClosestPointOnEntityFaces(&solid, Pt3D(1, 1, 9), &foot, &u, &v, &onlyBottom), 1);
  EXPECT_NEAR(foot.z, -5, 1e-9);
  int missing = 987654;
  EXPECT_EQ(ClosestPointOnEntityFaces(&solid, Pt3D(1, 1, 9), &foot, &u, &v, &missing), 0);
  EXPECT_EQ(missing, 987654);
  Pt3D vertices[20];
  int count = 0;
  ASSERT_EQ(GetBodyVertexPoints(&solid, vertices, 20, &count), 1);
  EXPECT_EQ(count, 8);
  // The third argument is the room in the array. With room for 3 of the 8 vertices the call still
  // succeeds and reports the 3 it stored.
  ASSERT_EQ(GetBodyVertexPoints(&solid, vertices, 3, &count), 1);
  EXPECT_EQ(count, 3);
}

TEST_F(Picks, RaysThroughManyFacesKeepTwenty) {
  // Thirty thin slabs in a row: sixty faces cross the ray.
  kern::BodyPtr all = Slabs(30, 0);
  SolidClass solid;
  ReplaceAcisEntity(&solid, all.release(), 0);
  // The arrays are exactly as long as the number of hits the query keeps, so the sixty crossings
  // must be cut off before they are written.
  Pt3D hits[kRayFaceHitsKept];
  int ids[kRayFaceHitsKept], count = 0;
  double u = 0, v = 0;
  Pt3D normal;
  ASSERT_EQ(RayTestBody(solid.data.body, Pt3D(-5, 0, 0), Pt3D(1, 0, 0), 0, hits, &u, &v, &normal, ids, &count), 1);
  EXPECT_EQ(count, kRayFaceHitsKept);
  EXPECT_NEAR(hits[0].x, 0, 1e-9);
  // The slabs start at x = 0 and put a face at each whole number, so hit k lies at x = k. The last
  // kept hit at 19 shows that the nearest ones are retained, in order.
  EXPECT_NEAR(hits[19].x, 19, 1e-9);
}

class FlatBodies : public acistest::AcisTest {};

TEST_F(FlatBodies, MeshesSewnIntoOneBody) {
  const DPt3D cube[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Quadrilaterals wound outward.
  const int closed[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  const int open[2][4] = {{0, 1, 5, -1}, {0, 5, 4, -1}};
  const int withLine[2][4] = {{0, 1, 2, -1}, {0, 0, 1, -1}};  // second facet degenerate
  struct Case {
    const char* name;
    const int (*facets)[4];
    int count;
    short result;
    int faces;
  };
  // The result is 2 for a closed body and 1 for an open one. The cube's six quadrilaterals are
  // split into triangles, so twelve faces come out.
  const Case cases[] = {{"closed cube", closed, 6, 2, 12},
                        {"open strip", open, 2, 1, 2},
                        {"degenerate facet skipped", withLine, 2, 1, 1}};
  for (const Case& c : cases) {
    SolidClass solid;
    const MeshFacets mesh{cube, 8, c.facets, c.count};
    ASSERT_EQ(BodyFromFacets(mesh, &solid), c.result) << c.name;
    ASSERT_NE(solid.data.body, nullptr) << c.name;
    EXPECT_EQ(kern::Faces(*solid.data.body).size(), size_t(c.faces)) << c.name;
  }
  SolidClass keeps;
  ReplaceAcisEntity(&keeps, Box(1, 1, 1), 0);
  kern::Body* before = keeps.data.body;
  // Index 99 is past the cube's eight points. The call must fail before it touches the entity, so
  // the pointer to the old body stays the same.
  const int bad[1][4] = {{0, 1, 99, -1}};
  EXPECT_EQ(BodyFromFacets({cube, 8, bad, 1}, &keeps), 0);
  EXPECT_EQ(keeps.data.body, before);
}

TEST_F(FlatBodies, TrianglesFollowTheirCornerOrderAndPlatesRefuseDegenerates) {
  const DPt3D ccw[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  kern::BodyPtr triangle = MakeTriangleBody(ccw);
  ASSERT_TRUE(triangle);
  ASSERT_EQ(kern::Faces(*triangle).size(), 1u);
  Pt3D hit, normal;
  double u = 0, v = 0;
  // The point (0.2, 0.2) lies inside the triangle because its coordinates sum to less than 1. The
  // corners run counterclockwise seen from above, so the normal is expected to point up, toward
  // the start of the ray.
  ASSERT_EQ(RayTestFace(triangle.get(), kern::Faces(*triangle)[0], Pt3D(0.2, 0.2, 5), Pt3D(0, 0, -1), &hit, &u, &v,
                        &normal),
            1);
  EXPECT_NEAR(normal.z, 1, 1e-9);

  ASurfClass surface;
  const DPt3D line[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  // The middle corner is off the line by just a ten-millionth, which must still count as
  // degenerate.
  const DPt3D nearLine[3] = {{0, 0, 0}, {1, 0.0000001f, 0}, {2, 0, 0}};
  EXPECT_EQ(SetTrianglePlate(&surface, line), 0);
  EXPECT_EQ(SetTrianglePlate(&surface, nearLine), 0);
  EXPECT_EQ(SetTrianglePlate(nullptr, ccw), 0);
  // After the refused calls the surface must still be without a body.
  EXPECT_EQ(GetAcisEntity(&surface), nullptr);
  ASSERT_EQ(SetTrianglePlate(&surface, ccw), 1);
  // This pointer is the reference for the quadrilaterals below: a refused one must leave this same
  // plate bound.
  kern::Body* plate = GetAcisEntity(&surface);
  ASSERT_NE(plate, nullptr);
  // Three corners lie at z = 0 and one at z = 1, so no single plane holds the four.
  const DPt3D twisted[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}};
  EXPECT_EQ(SetQuadPlate(&surface, twisted), 0);  // not flat: no body, the old one stays
  EXPECT_EQ(GetAcisEntity(&surface), plate);
  // Either half on one line is refused too.
  const DPt3D firstHalfOnALine[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
  // The halves are the triangles 0, 1, 2 and 0, 2, 3. Here corners 0, 2 and 3 lie on the x axis,
  // while the first half is a proper triangle, so a check of the first half alone would miss it.
  const DPt3D secondHalfOnALine[4] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(SetQuadPlate(&surface, firstHalfOnALine), 0);
  EXPECT_EQ(SetQuadPlate(&surface, secondHalfOnALine), 0);
  EXPECT_EQ(GetAcisEntity(&surface), plate);
  const DPt3D square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  EXPECT_EQ(SetQuadPlate(&surface, square), 1);
}

// Deformations with neighbouring faces of an unknown mode, refinements, and
// pulls without a load point or with no face by the id are refused and leave
// the body.
TEST_F(FlatBodies, DeformationsThatCannotBeMadeKeepTheBody) {
  SolidClass source, target;
  ReplaceAcisEntity(&source, Box(1, 1, 1), 0);
  ReplaceAcisEntity(&target, Box(2, 2, 2), 0);
  kern::Body* before = target.data.body;
  // The failures below are expected, so error reporting is off for them and is switched on again
  // once they have run.
  AcisSetErrorReporting(0);
  DeformRequest withNeighbours;
  // The modes 1 to 4 are the ones accepted in the next test; 5 lies just past them.
  withNeighbours.multiFace = 5;
  withNeighbours.pressure = 1e4;
  EXPECT_EQ(DeformEntityFace(&source, &target, nullptr, withNeighbours), 0);
  DeformRequest pull;
  // Mode 1 is a pull and needs a load point, but the argument before the request is null.
  pull.mode = 1;
  EXPECT_EQ(DeformEntityFace(&source, &target, nullptr, pull), 0);
  DeformRequest noSuchFace;
  noSuchFace.faceId = 987654;
  EXPECT_EQ(DeformEntityFace(&source, &target, nullptr, noSuchFace), 0);
  EXPECT_EQ(RefineSurfaceEntity(&target, 2, 0.5, 0.5), 0);
  AcisSetErrorReporting(1);
  // One comparison covers the four refusals above, since a body bound by one of them would have
  // changed the pointer.
  EXPECT_EQ(target.data.body, before);
  EXPECT_EQ(InitDeformableModeling(), 1);
  SolidClass empty;
  EXPECT_EQ(TrimEntityBodyFaces(&empty), 0);
  EXPECT_EQ(TrimEntityBodyFaces(&target), 1);
}

// A face pressed with its neighbours, in each of their modes: the target
// takes a deformed copy of the source's closed block, the source keeps its
// own, and the pressure enlarges the block.
TEST_F(FlatBodies, ADeformationWithNeighboursBindsTheDeformedBlock) {
  SolidClass source;
  ReplaceAcisEntity(&source, Box(1, 1, 1), 0);
  kern::Body* original = source.data.body;
  for (const std::int16_t multiFace : {1, 2, 3, 4}) {
    SCOPED_TRACE(multiFace);
    // Each mode gets a new target, so a body left by the previous mode cannot pass for its result.
    // The source is shared by the four passes and must come through unchanged.
    SolidClass target;
    ReplaceAcisEntity(&target, Box(2, 2, 2), 0);
    kern::Body* before = target.data.body;
    DeformRequest request;
    request.multiFace = multiFace;
    request.pressure = 1e4;
    ASSERT_EQ(DeformEntityFace(&source, &target, nullptr, request), 1);
    ASSERT_NE(target.data.body, before);
    EXPECT_EQ(source.data.body, original);
    EXPECT_TRUE(kern::IsClosed(*target.data.body));
    double volume = 0;
    ASSERT_TRUE(kern::Volume(*target.data.body, 1e-6, volume).ok());
    // The source block has volume 1, so the pressure must have enlarged it. The check that the
    // body was replaced matters here: the target's old 2 x 2 x 2 block, with volume 8, would also
    // pass this one.
    EXPECT_GT(volume, 1.0001);
  }
}

}  // namespace

namespace {

// The entity's face list gets one record per face, faces sharing an id
// included, with the facets indexing their own record.
TEST_F(Facets, FaceListGetsOneRecordPerFace) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, HoledBlock(), 0);
  const std::vector<kern::Ref> faces = kern::Faces(*solid.data.body);
  // Two faces share an id from here on, so a list that looked up records by id would end with one
  // record too few.
  ASSERT_TRUE(kern::SetId(faces[1], GetTopologyId(faces[0])).ok());
  FaceListClass list;
  list.AddFace(77, 0, 0, 0);  // stale content goes
  // The store writes through to the list it was given, so the results are read from the list
  // afterwards.
  FaceListFacetStore store(list);
  int nodes = 0;
  const int polygons = FacetAcisEntityInto(&solid, nullptr, 0, 0, &store, &nodes);
  ASSERT_GT(polygons, 0);
  ASSERT_EQ(list.GetCount(), static_cast<int>(faces.size()));
  EXPECT_EQ(list.FacetCount(), static_cast<size_t>(polygons));
  EXPECT_EQ(list.VertexCount(), static_cast<size_t>(nodes));
  // Looking up the shared id must return both records, not just the first.
  EXPECT_EQ(list.FindFaces(GetTopologyId(faces[0])).size(), 2u);
  for (int i = 0; i < list.GetCount(); ++i) {
    const FaceRecord& record = list.Face(static_cast<size_t>(i));
    EXPECT_EQ(record.faceId, GetTopologyId(faces[static_cast<size_t>(i)]));
    EXPECT_FALSE(record.facets.empty());
    // A vertex and its normal are found by the same index, so the two arrays must have equal
    // length in each record.
    EXPECT_EQ(record.normals.size(), record.vertices.size());
  }
}

}  // namespace

namespace {

// Picks through a view looking down the z axis: 40 x 40 model units on
// 400 x 400 pixels.
class ViewPicks : public acistest::AcisTest {
 protected:
  void SetUp() override {
    AcisTest::SetUp();
    // The eye is above the model, so rays run toward lower z and meet the highest face first. At
    // 10 pixels per unit, the model's z axis appears at pixel (200, 200).
    view_.eye = Pt3D(0, 0, 100);
    view_.target = Pt3D(0, 0, 0);
    view_.windowMin = Pt3D(-20, -20, 0);
    view_.windowMax = Pt3D(20, 20, 0);
    view_.SetScreenRect(0, 400, 0, 400);
    // The current view is a global pointer, and the one set here lives inside the fixture. The old
    // pointer is kept so that TearDown can put it back before the view is destroyed.
    previous_ = gCurView;
    gCurView = &view_;
  }
  void TearDown() override {
    gCurView = previous_;
    AcisTest::TearDown();
  }
  ViewClass view_;
  ViewClass* previous_ = nullptr;
};

TEST_F(ViewPicks, FacesAndVerticesIntoThePickResult) {
  SolidClass solid;
  ReplaceAcisEntity(&solid, Box(10, 10, 10), 0);
  double sx = 0, sy = 0;
  // The corner's pixel position comes from the view itself, so the table does not depend on which
  // way screen y runs.
  ViewClass::ModelToScreenPtD(&view_, Pt3D(5, 5, 5), &sx, &sy);
  struct Case {
    const char* name;
    std::uint8_t flags;
    double cx, cy;
    short picked;
    std::uint8_t kind;
    int hits;
  };
  // The middle pick has two hits because the ray crosses the block's front and back. One pixel
  // past the corner a face request finds nothing, although the pick square still overlaps the
  // block: faces are met by the ray through the square's middle.
  const Case cases[] = {
      {"face through the middle", kPickRequestFaces, 200, 200, 1, kPickFace, 2},
      {"vertex at its corner", kPickRequestPoints, sx, sy, 1, kPickVertex, 1},
      {"corner asked for faces only", kPickRequestFaces, sx + 1, sy + 1, 0, 0, 0},
      {"nothing asked", 0, 200, 200, 0, 0, 0},
      {"beside the block", kPickRequestAll, 20, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PickRecord record;
    // The pick rectangle is a square of 8 pixels around the row's position, given as two opposite
    // corners.
    const double rect[4] = {c.cx - 4, c.cy - 4, c.cx + 4, c.cy + 4};
    ASSERT_EQ(PickKernelEntity(&solid, c.flags, rect, &record, 0.001), c.picked) << c.name;
    EXPECT_EQ(record.Kind, c.kind) << c.name;
    EXPECT_EQ(record.HitCount, c.hits) << c.name;
    if (c.kind == kPickFace) {
      EXPECT_EQ(record.Entity, &solid);
      // The first hit is the face nearest the eye, at z = 5, not the one at z = -5.
      EXPECT_NEAR(record.HitPoints[0].z, 5, 1e-9);
      EXPECT_TRUE(EntityHasTopologyId(&solid, record.Hits[0], false, kIdFaces));
    }
  }
}

TEST_F(ViewPicks, ManyFacesKeepTenPointsAndEveryId) {
  // Fifteen slabs end at z = 2 x 14 + 1 = 29, which is the first face seen from above.
  kern::BodyPtr all = Slabs(15, 2);
  SolidClass solid;
  ReplaceAcisEntity(&solid, all.release(), 0);
  PickRecord record;
  const double rect[4] = {196, 196, 204, 204};
  ASSERT_EQ(PickBodyFaceByRay(&solid, rect, &record, 0), 1);
  EXPECT_EQ(record.HitCount, 20);  // 30 faces cross; the ray keeps 20
  // Just the first HitCount entries of Hits belong to this pick, so the copy stops there.
  std::vector<std::int32_t> ids(record.Hits.begin(), record.Hits.begin() + record.HitCount);
  // Sorting brings equal ids together, which std::unique needs because it compares neighbours. It
  // returns the end iterator when it finds no repeat.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "every id once";
  EXPECT_NEAR(record.HitPoints[0].z, 29, 1e-9);
  // Faces lie one unit apart, so z falls by 1 from one hit to the next and the last stored point
  // is at 20. The record holds fewer points than ids, so a point may be read for the first
  // kHitPoints hits but not for the later ones.
  EXPECT_NEAR(record.HitPoints[PickRecord::kHitPoints - 1].z, 29 - (PickRecord::kHitPoints - 1), 1e-9)
      << "the first ten hits keep their points, in ray order";
}

}  // namespace
