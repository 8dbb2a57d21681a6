// The inputs of the boolean tools: feature relations, the solids of nested
// groups, and render decals that follow a solid into a result or go with it.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/core/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidBooleanInputs.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidLinkKinds.h"

namespace {

class BooleanInputsTest : public zoltest::KernelDocumentTest {
 protected:
  GroupClass* Group(const std::vector<EntData*>& members) {
    auto* group = new GroupClass;
    list_.Append(group);
    for (EntData* m : members) group->AddMember(m);
    return group;
  }
  EntData* Decal(EntData* solid) {
    EntData* container = SolidFeatureRebuild(solid, 1);
    EXPECT_NE(container, nullptr);
    auto* decal = LineClass::ConstructEmpty();
    list_.Append(decal);
    if (container) LINK_AddLink(container, decal, LINK_RENDER_DECAL, 0, 3);
    return decal;
  }
  static std::vector<EntData*> DecalsOn(EntData* solid) {
    std::vector<EntData*> out;
    EntData* container = SolidFeatureRebuild(solid, 0);
    for (const LinkRecord* r = container ? container->Links : nullptr; r; r = r->next)
      if (r->direction == LinkDirection::kToChild && r->kind == LINK_RENDER_DECAL) out.push_back(r->other);
    return out;
  }
};

TEST_F(BooleanInputsTest, FeatureRelationRunsThroughParentsEitherWay) {
  SolidClass* block = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* other = BlockSolid({2, 0, 0}, {3, 1, 1});
  auto* feature = new SolidClass;
  list_.Append(feature);
  LINK_AddLink(block, feature, LINK_SOLID_UNION, 0, 4);
  auto* later = new SolidClass;
  list_.Append(later);
  LINK_AddLink(feature, later, LINK_SOLID_SUBTRACT, 0, 4);
  struct Case {
    EntData *a, *b;
    short related;
  } const cases[] = {{block, later, 1}, {later, block, 1}, {feature, block, 1},
                     {block, other, 0}, {block, block, 0}, {nullptr, block, 0}};
  for (const Case& c : cases) EXPECT_EQ(AreSolidsFeatureRelated(c.a, c.b), c.related);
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
  EXPECT_EQ(list, (std::vector<EntData*>{s1, s2, s3}));
}

TEST_F(BooleanInputsTest, DecalsMoveToTheResultOrAreDeleted) {
  SolidClass* source = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* result = BlockSolid({0, 0, 0}, {2, 1, 1});
  SolidClass* tool = BlockSolid({2, 0, 0}, {3, 1, 1});
  EntData* first = Decal(source);
  EntData* second = Decal(source);
  EntData* tools = Decal(tool);
  ASSERT_NE(SolidFeatureRebuild(result, 1), nullptr);
  MoveRenderDecals(source, result);
  EXPECT_TRUE(DecalsOn(source).empty());
  EXPECT_EQ(DecalsOn(result), (std::vector<EntData*>{first, second}));
  MoveRenderDecals(result, result);
  EXPECT_EQ(DecalsOn(result).size(), 2u) << "nothing moves onto itself";
  DeleteRenderDecals(tool);
  EXPECT_EQ(tools->Header.Deleted, 1);
  EXPECT_EQ(first->Header.Deleted, 0);
}

}  // namespace
