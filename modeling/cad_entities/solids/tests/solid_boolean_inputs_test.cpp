// The inputs of the boolean tools: feature relations, the solids of nested
// groups, and render decals that follow a solid into a result or go with it.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidBooleanInputs.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

// Builds groups, linked solids and decals in a kernel document and checks what the helpers for
// boolean inputs make of them. A decal hangs on the container that SolidFeatureRebuild gives for a
// solid, not on the solid itself, so Decal writes and DecalsOn reads through that container. What
// the helpers create goes into list_, and a test passes the same pointers to the function it
// checks.
class BooleanInputsTest : public zoltest::KernelDocumentTest {
 protected:
  // Members are added in the order given, which the depth-first test relies on for its expected
  // list.
  GroupClass* Group(const std::vector<EntData*>& members) {
    auto* group = new GroupClass;
    list_.Append(group);
    for (EntData* m : members) group->AddMember(m);
    return group;
  }
  // Asks for the container with 1 and expects one, while DecalsOn asks with 0 and accepts null. If
  // the container is missing, the check fails without ending the test and the decal comes back
  // unlinked.
  EntData* Decal(EntData* solid) {
    EntData* container = SolidFeatureRebuild(solid, 1);
    EXPECT_NE(container, nullptr);
    auto* decal = LineClass::ConstructEmpty();
    list_.Append(decal);
    if (container) LINK_AddLink(container, decal, LINK_RENDER_DECAL, 0, 3);
    return decal;
  }
  // Follows the container's links in their own order, so a test can compare the result with the
  // order in which decals were added. A solid without a container gives an empty list, the same as
  // a container without decals.
  static std::vector<EntData*> DecalsOn(EntData* solid) {
    std::vector<EntData*> out;
    EntData* container = SolidFeatureRebuild(solid, 0);
    for (const LinkRecord* r = container ? container->Links : nullptr; r; r = r->next)
      if (r->direction == LinkDirection::kToChild && r->kind == LINK_RENDER_DECAL) out.push_back(r->other);
    return out;
  }
};

// Close relatives only: roots that share their first parent, or a root made
// on the other's root. A feature and the solid it was made from, when that
// has no parent, share a root but no parent and are not related.
TEST_F(BooleanInputsTest, FeatureRelationIsOneOfCloseRelatives) {
  auto* sketch = LineClass::ConstructEmpty();
  list_.Append(sketch);
  // Each solid made here gets the same unit block, so the links alone tell them apart. The new
  // solid is the child end of the link.
  auto made = [this](EntData* from, std::uint8_t kind, std::uint8_t flag) {
    SolidClass* s = BlockSolid({0, 0, 0}, {1, 1, 1});
    LINK_AddLink(from, s, kind, 0, flag);
    return s;
  };
  SolidClass* rootA = made(sketch, LINK_SOLID_UNION, 1);
  SolidClass* rootB = made(sketch, LINK_SOLID_UNION, 1);
  // Flag 4 makes a feature standing on rootA, where flag 1 makes a new root.
  SolidClass* featureA = made(rootA, LINK_SOLID_SUBTRACT, 4);
  SolidClass* onA = made(rootA, LINK_SOLID_UNION, 1);
  // This solid has no parent link, so what is made on it finds a root but no first parent to
  // share.
  SolidClass* other = BlockSolid({2, 0, 0}, {3, 1, 1});
  SolidClass* stranger = made(other, LINK_SOLID_UNION, 1);
  SolidClass* loose = BlockSolid({4, 0, 0}, {5, 1, 1});
  SolidClass* featureOfOther = made(other, LINK_SOLID_SUBTRACT, 4);
  struct Case {
    const char* name;
    EntData *a, *b;
    short related;
  } const cases[] = {{"roots of one parent", featureA, rootB, 1},
                     {"a root made on the other's", onA, featureA, 1},
                     {"either way", featureA, onA, 1},
                     {"a feature and its root without a parent", other, featureOfOther, 0},
                     {"apart", featureA, stranger, 0},
                     {"without links", loose, rootA, 0},
                     {"not a solid", featureA, sketch, 0},
                     {"none", nullptr, rootA, 0}};
  // In the first row featureA leads to rootA, which has the sketch as its parent just as rootB
  // has, so the answer is 1. The rows with a sketch and with null must answer 0 too, not fail.
  for (const Case& c : cases) EXPECT_EQ(AreSolidsFeatureRelated(c.a, c.b), c.related) << c.name;
}

TEST_F(BooleanInputsTest, GroupsGiveTheirSolidsDepthFirst) {
  SolidClass* s1 = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* s2 = BlockSolid({2, 0, 0}, {3, 1, 1});
  SolidClass* s3 = BlockSolid({4, 0, 0}, {5, 1, 1});
  auto* line = LineClass::ConstructEmpty();
  list_.Append(line);
  GroupClass* inner = Group({s2, line});
  GroupClass* outer = Group({s1, inner, s3});
  // A group inside itself (a damaged file) is walked once.
  inner->AddMember(outer);
  std::vector<EntData*> list;
  CollectGroupSolids(outer, list);
  // The walk takes s1, enters inner for s2, leaves out the line, passes over outer when it meets
  // it again, and ends with s3.
  EXPECT_EQ(list, (std::vector<EntData*>{s1, s2, s3}));
}

TEST_F(BooleanInputsTest, DecalsMoveToTheResultOrAreDeleted) {
  SolidClass* source = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* result = BlockSolid({0, 0, 0}, {2, 1, 1});
  SolidClass* tool = BlockSolid({2, 0, 0}, {3, 1, 1});
  EntData* first = Decal(source);
  // Two decals on one solid show that a move keeps their order.
  EntData* second = Decal(source);
  EntData* tools = Decal(tool);
  ASSERT_NE(SolidFeatureRebuild(result, 1), nullptr);
  MoveRenderDecals(source, result);
  EXPECT_TRUE(DecalsOn(source).empty());
  EXPECT_EQ(DecalsOn(result), (std::vector<EntData*>{first, second}));
  MoveRenderDecals(result, result);
  EXPECT_EQ(DecalsOn(result).size(), 2u) << "nothing moves onto itself";
  DeleteRenderDecals(tool);
  // A deleted decal is marked in its header and can still be read here. The first decal now
  // belongs to the result, so deleting those of the tool must not reach it.
  EXPECT_EQ(tools->Header.Deleted, 1);
  EXPECT_EQ(first->Header.Deleted, 0);
}

}  // namespace
