// The orientation of selected edges: head to tail face by face, the face
// with most selected edges first, loops and closed edges left alone; and the
// same on the edges of a block's face.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/tools/EdgeOrientation.h"
#include "kernel/FaceQueries.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"

namespace {

// Ids tie the tables together: faces list edges by id, and the selected and reversed sets hold the
// same ids. The stored start and end give the direction the edge has before orientation.
struct E {
  int id;
  Pt3D start, end;
};
struct F {
  int id;
  std::vector<int> edges;
};
// One table row: reversed holds the full expected answer, so a selected edge missing from it must
// come out unreversed. The name becomes part of the test's name, so it must be unique and use only
// letters, digits and underscores.
struct Row {
  const char* name;
  std::vector<E> edges;
  std::vector<F> faces;
  std::set<int> selected;
  std::set<int> reversed;
};

class Orientation : public testing::TestWithParam<Row> {};

TEST_P(Orientation, ReversesExactlyTheEdgesAgainstTheChain) {
  const Row& row = GetParam();
  EdgeOrientationInput input;
  for (const E& e : row.edges) input.edges[e.id] = EdgeInfo{e.start, e.end, 0, 0, false};
  for (const F& f : row.faces) input.faceEdges[f.id] = f.edges;
  std::map<int, bool> result;
  OrientEdgeChains(row.selected, input, result);
  // Edges left alone still need an entry, so the result has as many entries as there are selected
  // edges.
  ASSERT_EQ(result.size(), row.selected.size());
  for (const auto& [id, reversed] : result) EXPECT_EQ(reversed, row.reversed.count(id) == 1) << "edge " << id;
}

// The digits give x and y, with z at 0: p21 is (2, 1, 0).
const Pt3D p00{0, 0, 0}, p10{1, 0, 0}, p11{1, 1, 0}, p01{0, 1, 0}, p20{2, 0, 0}, p21{2, 1, 0};

// In rectangle, 11 ends at p10, where 12 also ends, so 12 is reversed to run on to p11; 13 then
// reaches p01, where 14 ends, so 14 is reversed too. In two_faces, the first face fixes 12 as
// leaving p10, so 21 must arrive there and is reversed. The ends_just_apart and ends_touching rows
// bracket the joining tolerance: a gap of 0.0001 keeps the edges separate, while 0.00005 joins
// them.
INSTANTIATE_TEST_SUITE_P(
    Chains, Orientation,
    testing::Values(
        Row{"one_edge", {{1, p10, p00}, {2, p00, p01}}, {{1, {1, 2}}}, {1}, {}},
        Row{"rectangle",
            {{11, p00, p10}, {12, p11, p10}, {13, p11, p01}, {14, p00, p01}},
            {{1, {11, 12, 13, 14}}},
            {11, 12, 13, 14},
            {12, 14}},
        // The face with three selected edges goes first; the second face's
        // first edge turns to agree with the shared edge the first fixed.
        Row{"two_faces",
            {{11, p00, p10}, {12, p10, p11}, {13, p11, p01}, {14, p01, p00}, {21, p10, p20}, {22, p20, p21},
             {23, p21, p11}},
            {{1, {11, 12, 13, 14}}, {2, {21, 22, 23, 12}}},
            {11, 12, 13, 21},
            {21}},
        Row{"face_with_a_hole",
            {{11, p00, p10}, {12, p10, p11}, {13, p11, p01}, {14, p01, p00}, {31, {0.4, 0.4, 0}, {0.6, 0.4, 0}},
             {32, {0.6, 0.6, 0}, {0.6, 0.4, 0}}},
            {{1, {11, 12, 13, 14, 31, 32}}},
            {11, 12, 31, 32},
            {32}},
        Row{"closed_edges",
            {{41, p10, p10}, {42, {1, 0, 1}, {1, 0, 1}}},
            {{10, {41, 42}}, {20, {41}}, {30, {42}}},
            {41, 42},
            {}},
        Row{"ends_just_apart",
            {{51, p10, p00}, {52, {0.5, 1, 0}, {0.0001, 0, 0}}},
            {{1, {51, 52}}},
            {51, 52},
            {}},
        Row{"ends_touching",
            {{51, p10, p00}, {52, {0.5, 1, 0}, {0.00005, 0, 0}}},
            {{1, {51, 52}}},
            {51, 52},
            {52}},
        Row{"faces_without_edges_skipped",
            {{11, p00, p10}, {12, p11, p10}},
            {{0, {}}, {1, {11, 12}}, {7, {}}},
            {11, 12},
            {12}}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

class BlockOrientation : public zoltest::KernelDocumentTest {};

TEST_F(BlockOrientation, TheEdgesOfAFaceRunHeadToTail) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  kern::Body* body = GetAcisEntity(block);
  for (const kern::Ref& face : kern::Faces(*body)) {
    std::set<int> selected;
    std::map<int, std::pair<kern::Pt, kern::Pt>> ends;
    for (const kern::Ref& edge : kern::FaceEdges(face)) {
      const int id = GetTopologyId(edge);
      selected.insert(id);
      ASSERT_TRUE(kern::EdgePointAt(edge, 0, ends[id].first).ok());
      ASSERT_TRUE(kern::EdgePointAt(edge, 1, ends[id].second).ok());
    }
    // Each face needs a fresh map, because a block's edge bounds two faces and may have to run the
    // other way round the second one.
    std::map<int, bool> result;
    ASSERT_EQ(OrientFeatureEdges(block, selected, result), 1);
    ASSERT_EQ(result.size(), 4u);
    // Every directed end is the directed start of exactly one other edge.
    for (const auto& [id, reversed] : result) {
      // A reversed edge is followed from its second point to its first, so its directed end is the
      // stored first point.
      const kern::Pt end = reversed ? ends[id].first : ends[id].second;
      int starts = 0;
      for (const auto& [other, otherReversed] : result) {
        const kern::Pt start = otherReversed ? ends[other].second : ends[other].first;
        // The comparison adds 0 or 1. If two neighbours both ran into the same corner, no edge
        // would start there and the count would be 0 instead of 1.
        starts += other != id && std::hypot(start.x - end.x, start.y - end.y, start.z - end.z) < 1e-9;
      }
      EXPECT_EQ(starts, 1) << "edge " << id;
    }
  }
  std::map<int, bool> none;
  EXPECT_EQ(OrientFeatureEdges(block, {987654, 987655}, none), 1) << "ids the body lacks orient nothing";
  // Unknown ids still get their entries in the result, as edges left alone do.
  EXPECT_EQ(none.size(), 2u);
}

TEST_F(BlockOrientation, PickedFacesStandForTheirEdgesUnlessEdgesOnly) {
  SolidClass* block = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  SolidClass* other = BlockSolid({20, 0, 0}, {30, 10, 10}, 120);
  kern::Body* body = GetAcisEntity(block);
  const kern::Ref face = kern::Faces(*body)[0];
  const int edge = GetTopologyId(kern::Edges(*body)[0]);
  auto pick = [](EntData* e, std::uint8_t kind, int hit) {
    PickRecord r;
    r.Entity = e;
    r.Kind = kind;
    r.Hits[0] = hit;
    r.HitCount = 1;
    return r;
  };
  // Expected from these four picks are the face's edges and the picked edge; the face id 987654
  // contributes nothing.
  const std::vector<PickRecord> picks{pick(block, 6, GetTopologyId(face)), pick(block, 5, edge),
                                      pick(other, 5, edge), pick(block, 6, 987654)};
  // A set absorbs the duplicate if the picked edge also bounds the picked face, so the test holds
  // in either case.
  std::set<int> faceEdges{edge};
  for (const kern::Ref& e : kern::FaceEdges(face)) faceEdges.insert(GetTopologyId(e));
  // The set starts filled to show that the call replaces its contents; the second call must
  // likewise drop the face edges left by the first.
  std::set<int> ids{1, 2, 3};
  CollectPickedEdgeIds(picks, block, ids, false);
  EXPECT_EQ(ids, faceEdges);
  CollectPickedEdgeIds(picks, block, ids, true);
  EXPECT_EQ(ids, std::set<int>{edge});
}

}  // namespace
