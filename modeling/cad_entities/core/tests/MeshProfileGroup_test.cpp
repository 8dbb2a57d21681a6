// A mesh's arrays read in place (refusing indices out of range) and the
// group entity's members.
#include <gtest/gtest.h>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshProfile.h"

namespace {

// The four-point constructor gives one face over four vertices, so the valid vertex indices are 0
// to 3, and the refusal rows choose their bad ones around that range.
MeshClass Quad() {
  const Pt3D corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  return MeshClass(corners, 4);
}

TEST(MeshProfile, GivesTheMeshsOwnArrays) {
  MeshClass mesh = Quad();
  MeshProfileView view;
  ASSERT_TRUE(SurfToolHelper_GetProfile(&mesh, view));
  EXPECT_EQ(view.faces.size(), static_cast<std::size_t>(mesh.Data.NumFaces));
  EXPECT_EQ(view.vertices.size(), 4u);
  // Comparing addresses rather than contents shows that the view points into the mesh's own
  // storage. It is therefore usable only while the mesh lives and its vertex array is not
  // reallocated.
  EXPECT_EQ(view.vertices.data(), mesh.Data.Vertices.data());
}

struct BadRow {
  const char* name;
  int corner;  // the corner given a bad index
  int index;
};

class MeshProfileRefusals : public testing::TestWithParam<BadRow> {};

TEST_P(MeshProfileRefusals, LeaveTheViewEmpty) {
  MeshClass mesh = Quad();
  ASSERT_GT(mesh.Data.NumFaces, 0);
  // One bad corner is enough to refuse the whole mesh. Index 4 is the first past the end, and -2
  // is used because -1 marks the missing fourth corner of a triangle.
  mesh.Data.Faces[0].vertex[GetParam().corner] = GetParam().index;
  MeshProfileView view;
  EXPECT_FALSE(SurfToolHelper_GetProfile(&mesh, view));
  EXPECT_TRUE(view.faces.empty());
  EXPECT_TRUE(view.vertices.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, MeshProfileRefusals,
                         testing::Values(BadRow{"PastTheEnd", 0, 4}, BadRow{"Negative", 1, -2},
                                         BadRow{"FarAway", 2, 1 << 30}),
                         [](const testing::TestParamInfo<BadRow>& info) { return info.param.name; });

TEST(MeshProfile, RefusesWhatIsNoMeshAndCountsPastTheArrays) {
  CurveClass curve;
  MeshProfileView view;
  EXPECT_FALSE(SurfToolHelper_GetProfile(&curve, view));
  EXPECT_FALSE(SurfToolHelper_GetProfile(nullptr, view));
  MeshClass mesh = Quad();
  // The count claims five vertices while the array holds four, so the count has to be checked
  // against the array size and not only the indices against the count.
  mesh.Data.NumVertices = static_cast<std::int32_t>(mesh.Data.Vertices.size()) + 1;
  EXPECT_FALSE(SurfToolHelper_GetProfile(&mesh, view));
}

TEST(GroupClass, KeepsItsMembersInOrder) {
  CurveClass a, b;
  GroupClass group;
  EXPECT_EQ(group.Header.Kind, EntKind::kGroup);
  group.AddMember(&a);
  group.AddMember(nullptr);
  group.AddMember(&b);
  EXPECT_EQ(group.Members(), (std::vector<EntData*>{&a, &b}));
  // Removing the group's links also empties its member list, so membership does not outlive the
  // links.
  LINK_RemoveLinks(&group, false, false);
  EXPECT_TRUE(group.Members().empty());
}

}  // namespace
