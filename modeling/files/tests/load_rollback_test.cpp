// Taking back a failed load: the entities it made go, with their links,
// also when a damaged file linked them one way only.
#include <gtest/gtest.h>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "files/NativeModel.h"

namespace {

EntData* Made() {
  auto* e = new EntData;
  e->Header.SetKind(EntKind::kPoint);
  return e;
}

TEST(LoadRollback, OneWayLinksBetweenNewEntitiesAreTakenDownBeforeAnyGoes) {
  EntListClass list;
  EntListClass* const saved = gEntList;
  gEntList = &list;
  EntData* marker = Made();
  ASSERT_TRUE(list.Append(marker));
  // The parent comes first and is destroyed last: its record still names the
  // child after the child's own links are gone.
  EntData* parent = Made();
  EntData* child = Made();
  ASSERT_TRUE(list.Append(parent));
  ASSERT_TRUE(list.Append(child));
  LINK_AddLink(parent, child, 1, 0, LinkFlag::kDependency);
  ASSERT_TRUE(LINK_RemoveLinkTo(parent, child));
  ASSERT_NE(parent->Links, nullptr);

  // A kept entity linked to a new one loses that link.
  LINK_AddLink(marker, parent, 2, 0, LinkFlag::kReference);

  FILE_RollbackLoad(marker);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Tail()->GetEnt(), marker);
  EXPECT_EQ(marker->Links, nullptr);
  list.Clear(true);
  gEntList = saved;
}

}  // namespace
