/*
 * Checks how topology ids are coded, handed out, repaired and carried from one body to another.
 * The first two tests work on plain integers; the fixture tests put ids on the faces and edges of
 * real bodies and read them back. The counter behind TakeTopologyId keeps its value between calls,
 * so its test asserts lower bounds instead of exact numbers.
 */
#include <gtest/gtest.h>

#include "acis/AcisBinding.h"
#include "acis/TopologyIdCodes.h"
#include "acis/TopologyIds.h"
#include "acis_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Attributes.h"
#include "kernel/Booleans.h"

namespace {

using acistest::AcisTest;

TEST(TopologyIdCodes, BasesAndMatches) {
  struct Case {
    int id, base;
  };
  // Below 100000 an id is its own base. Up to 9999999 the base is the remainder by 100000, so
  // 100007 gives 7, and a remainder of zero gives -1. From 10000000 on, the last two digits are
  // dropped instead: 10000199 gives 10000100.
  const Case bases[] = {{-1, -1}, {7, 7},           {99999, 99999},          {100000, -1},
                        {100001, 1}, {100007, 7},   {9999999, 99999},        {200000, -1},
                        {10000000, 10000000},       {10000001, 10000000},    {10000199, 10000100}};
  for (const Case& c : bases) EXPECT_EQ(TopologyIdBase(c.id), c.base) << c.id;

  EXPECT_TRUE(TopologyIdsMatch(5, 5, false));
  EXPECT_FALSE(TopologyIdsMatch(5, 100005, false));
  EXPECT_TRUE(TopologyIdsMatch(5, 100005, true));
  // Both reduce to base 5, so two derived ids match each other as well as their plain one.
  EXPECT_TRUE(TopologyIdsMatch(100005, 300005, true));
  EXPECT_FALSE(TopologyIdsMatch(5, 6, true));
  // Values that are no id match nothing but themselves.
  EXPECT_FALSE(TopologyIdsMatch(100000, 200000, true));
  // Large bases lie 100 apart, so these are two neighbouring bases and not two generations of one.
  EXPECT_FALSE(TopologyIdsMatch(10000000, 10000100, true));
}

TEST(TopologyIdCodes, PlainIdsPastTheFirstBlockStayApartFromDerivedOnes) {
  // Brings the counter to the end of the small bases, so that the second id taken has to jump over
  // the numbers that code derived small ids.
  RaiseTopologyIdCounter(99998);
  const int last = TakeTopologyId();
  const int next = TakeTopologyId();
  EXPECT_GE(last, 99999);
  EXPECT_GE(next, kTopologyIdExtended);
  EXPECT_EQ(TopologyIdBase(next), next);
  // The derived ids of the last small base and of the first large one are
  // neither plain ids nor each other.
  const int derivedSmall = EncodeTopologyId(DecodeTopologyId(last).base, 1);
  const int derivedLarge = EncodeTopologyId(DecodeTopologyId(next).base, 1);
  EXPECT_NE(derivedSmall, derivedLarge);
  EXPECT_EQ(DecodeTopologyId(derivedLarge).generation, 1);
  EXPECT_EQ(TopologyIdBase(derivedLarge), next);
  EXPECT_GT(TakeTopologyId(), next);
  EXPECT_EQ(EncodeTopologyId(0, 0), -1);
  // Generations end at 99: with 100 the small code would be 5 + 100 * 100000 = 10000005, which
  // already reads as a large id.
  EXPECT_EQ(EncodeTopologyId(5, 100), -1);
}

class TopologyIdRepair : public AcisTest {};

TEST_F(TopologyIdRepair, LaterHoldersOfAnIdGetFreeGenerations) {
  struct Case {
    const char* name;
    std::vector<int> before, after;
  };
  // The first holder keeps its id and each later one gets the lowest generation of the same base
  // that no face holds. In {5, 5, 100005} the second 5 passes over 100005, held by the third face,
  // and becomes 200005. A repeated 100007 goes back to base 7 and becomes 200007.
  const std::vector<Case> cases = {
      {"three holders", {7, 7, 7, 11, 12, 13}, {7, 100007, 200007, 11, 12, 13}},
      {"first generation taken", {5, 5, 100005, 11, 12, 13}, {5, 200005, 100005, 11, 12, 13}},
      {"derived id split again", {100007, 100007, 11, 12, 13, 14}, {100007, 200007, 11, 12, 13, 14}},
      {"unique ids stay", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    kern::BodyPtr body(Box());
    ApplyTopologyIds(body.get(), kIdFaces, c.before);
    ApplyTopologyIds(body.get(), kIdEdges, std::vector<int>(12, 50));
    RepairEntityIds(body.get());
    EXPECT_EQ(FaceIds(body.get()), c.after) << c.name;
    EXPECT_TRUE(acistest::AllUniqueAndSet(EdgeIds(body.get()))) << c.name;
  }
}

TEST_F(TopologyIdRepair, SetTopologyIdAnswersMinusOneForNullAndStaleItems) {
  EXPECT_EQ(SetTopologyId(kern::Ref{}, 5), -1);
  kern::BodyPtr body(Box());
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  kern::BodyPtr tool;
  ASSERT_TRUE(kern::Sphere({50, 30, 20}, 10, tool).ok());
  // The cut changes the body, so refs fetched before it are stale and faces have to be fetched
  // again before they are given ids.
  ASSERT_TRUE(kern::Subtract(*tool, *body).ok());
  EXPECT_EQ(SetTopologyId(faces.front(), 5), -1);
  EXPECT_EQ(SetTopologyId(kern::Faces(*body).front(), 5), 5);
}

TEST_F(TopologyIdRepair, TransferFillsMissingIdsByPosition) {
  SolidClass source, target;
  ReplaceAcisEntity(&source, Box(), 1);
  kern::BodyPtr copy;
  ASSERT_TRUE(kern::Copy(*GetAcisEntity(&source), copy).ok());
  const std::vector<int> old = FaceIds(copy.get());
  // The new body lacks the first face id and holds the old first id on another face.
  RemoveFaceIds(copy.get());
  // Ids 0 and 2 change places and face 0 is then cleared, so the old first id is left on face 2
  // alone. The transfer puts it on face 0 too, and the repair afterwards has to separate the two
  // holders.
  ApplyTopologyIds(copy.get(), kIdFaces, {old[2], old[1], old[0], old[3], old[4], old[5]});
  ASSERT_TRUE(kern::SetId(kern::Faces(*copy)[0], kern::NoId).ok());
  TransferEntityIds(GetAcisEntity(&source), copy.get(), kTransferFillMissing);
  // Same count: the old id at the position is taken even though it occurs.
  EXPECT_EQ(FaceIds(copy.get())[0], old[0]);
  RepairEntityIds(copy.get());
  EXPECT_TRUE(acistest::AllUniqueAndSet(FaceIds(copy.get())));
}

}  // namespace
