#include "undo/PurgeDeleted.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"

namespace {

// Every third of a few hundred entities deleted beyond undo, with points
// inside the entity or in a block of their own, extents, and some links
// among them: the purge gives back the room of exactly the purged ones.
TEST(PurgeDeleted, PurgedEntitiesGiveBackAllTheirRoom) {
  EntListClass list;
  gEntList = &list;
  const std::size_t entities = EntData::Live();
  const std::size_t extents = EntExtents::Live();
  constexpr int kCount = 300;
  EntData* previous = nullptr;
  for (int i = 0; i < kCount; ++i) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D points[5] = {{i * 1.0, 0, 0}, {i + 1.0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    e->AssignPoints(points, i % 2 ? 2 : 5);
    e->Extents = new EntExtents;
    e->Header.Deleted = i % 3 == 0 ? 2 : 0;
    ASSERT_TRUE(list.Append(e));
    if (previous && i % 5 == 0) LINK_AddLink(previous, e, LINK_SPATIAL, 0, LinkFlag::kDependency);
    previous = e;
  }
  ASSERT_EQ(EntData::Live(), entities + kCount);

  EXPECT_EQ(PurgeDeletedEntities(1, nullptr), kCount / 3);
  EXPECT_EQ(list.Count(), kCount - kCount / 3);
  EXPECT_EQ(EntData::Live(), entities + kCount - kCount / 3);
  EXPECT_EQ(EntExtents::Live(), extents + kCount - kCount / 3);
  for (EntListElement* e = list.Head(); e; e = e->Next())
    for (const LinkRecord* r = e->GetEnt()->Links; r; r = r->next) EXPECT_EQ(r->other->Header.Deleted, 0);

  list.Clear(true);
  EXPECT_EQ(EntData::Live(), entities);
  EXPECT_EQ(EntExtents::Live(), extents);
  gEntList = nullptr;
}

}  // namespace
