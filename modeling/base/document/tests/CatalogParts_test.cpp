// Catalog parts from part scripts: inserted with their texts in one undo
// group, or put in the place of the part with the same key, which hands over
// its ids, layer and pen. The script file is used up either way; a failure
// leaves the drawing as it was.
#include "base/document/CatalogParts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "base/document/PartScript.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/solids/SolidClass.h"
#include "part_script_fixture.h"

namespace {

// Writes scripts into the test's directory and looks at the resulting entities as solids.
class CatalogPartTest : public PartScriptDocumentTest {
 protected:
  // Each call counts up to a fresh name, part1.c3d, then part2.c3d, so a check that one script was
  // deleted cannot be confused by another.
  std::string Script(const std::string& text) {
    const std::string path = dir + "part" + std::to_string(++scripts) + ".c3d";
    zoltest::WriteFile(path, text);
    return path;
  }
  // True for a folder as well as a file, which the folder case below relies on.
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
  // Null when the entity is of another class, hence the assertion on the first part before its
  // fields are read.
  static SolidClass* Solid(EntData* entity) { return dynamic_cast<SolidClass*>(entity); }
  int scripts = 0;
};

TEST_F(CatalogPartTest, InsertStoresTheTextsGiven) {
  const std::string first = Script("box,1,10,10,10\n");
  ASSERT_EQ(InsertPartFromScript(first.c_str(), "DIN 933 M8", "proto", "Screw"), 1);
  EXPECT_FALSE(Exists(first));
  SolidClass* part = Solid(gEntList->LastEntity());
  ASSERT_NE(part, nullptr);
  EXPECT_STREQ(part->Name, "Screw");
  EXPECT_EQ(part->Header.SubType, 250);
  EXPECT_EQ(part->catalogKey(), "DIN 933 M8");
  EXPECT_EQ(part->catalogProtocol(), "proto");
  EXPECT_EQ(FindCatalogSolid("DIN 933 M8"), part);
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_EQ(fits, 1);

  // Null key and protocol are stored as empty texts. The part then has no key, and looking up an
  // empty or null key must not find it.
  const std::string second = Script("sphere,1,5\n");
  ASSERT_EQ(InsertPartFromScript(second.c_str(), nullptr, nullptr, "Ball"), 1);
  EXPECT_TRUE(Solid(gEntList->LastEntity())->catalogKey().empty());
  EXPECT_TRUE(Solid(gEntList->LastEntity())->catalogProtocol().empty());
  EXPECT_EQ(FindCatalogSolid(""), nullptr);
  EXPECT_EQ(FindCatalogSolid(nullptr), nullptr);
}

TEST_F(CatalogPartTest, AFailureLeavesTheDrawingAsItWas) {
  Add("mine");
  const std::string inserted = Script("box,1,1,1,1\n");
  ASSERT_EQ(InsertPartFromScript(inserted.c_str(), "K", "", "Old"), 1);
  // Counted after the part "Old" is in, so each failing call below must add no group of its own.
  const short groups = gUndo->CountUndoGroups();
  struct Case {
    bool change;
    const char* key;
    const char* script;
  };
  // Each case fails for one reason. The sphere names the existing key K, so only its negative
  // radius can stop it; the last script is sound, so only the unknown key can.
  const Case cases[] = {
      {false, "N", "box,1,1,1,1\nbox,2,1,1,1\n"},  // two objects
      {false, "N", "turn,1\n"},
      {true, "K", "sphere,1,-1\n"},               // nothing made
      {true, "other", "box,1,2,2,2\n"},          // no part with that key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string path = Script(c.script);
    // The script must be gone after a failure too, so every case writes its own.
    const short result = c.change ? ChangePartFromScript(path.c_str(), c.key, "p", "New")
                                  : InsertPartFromScript(path.c_str(), c.key, "p", "New");
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(Names(), (std::vector<std::string>{"mine", "Old"}));
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  }
  // Paths that give no readable script: null, a folder bearing the script extension, and a missing
  // file.
  EXPECT_EQ(InsertPartFromScript(nullptr, "K", "p", "New"), 0);
  const std::string folder = dir + "folder.c3d";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(InsertPartFromScript(folder.c_str(), "K", "p", "New"), 0);
  EXPECT_TRUE(Exists(folder)) << "a folder is never deleted";
  EXPECT_EQ(InsertPartFromScript((dir + "missing.c3d").c_str(), "K", "p", "New"), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"mine", "Old"}));
}

TEST_F(CatalogPartTest, ChangeTakesTheOldPartsPlace) {
  const std::string inserted = Script("box,1,10,10,10\n");
  ASSERT_EQ(InsertPartFromScript(inserted.c_str(), "K", "first", "Old"), 1);
  EntData* old = gEntList->LastEntity();
  // The old body gets its ids before the change, so there are ids for the new one to take over.
  AssignEntityIds(GetAcisEntity(old), 1);
  std::vector<int> faceIds, edgeIds;
  GetEntityTopologyIds(old, kIdFaces, faceIds);
  GetEntityTopologyIds(old, kIdEdges, edgeIds);
  // Set directly on the old part; the replacement must show the same two values.
  old->Header.LayerId = 3;
  old->Header.Shown = 0;

  // Only one side grows, from 10 to 20. Both boxes have six faces and twelve edges, so the id
  // lists can match exactly.
  const std::string changed = Script("box,1,20,10,10\n");
  ASSERT_EQ(ChangePartFromScript(changed.c_str(), "K", "second", "New"), 1);
  EXPECT_FALSE(Exists(changed));
  SolidClass* made = Solid(gEntList->LastEntity());
  // The old entity is marked deleted but stays in memory, so its pointer can still be read here
  // and after the undo.
  ASSERT_NE(made, old);
  EXPECT_TRUE(old->Header.Deleted);
  EXPECT_STREQ(made->Name, "New");
  EXPECT_EQ(made->catalogProtocol(), "second");
  EXPECT_EQ(FindCatalogSolid("K"), made);
  EXPECT_EQ(made->Header.LayerId, 3);
  EXPECT_EQ(made->Header.Shown, 0);
  std::vector<int> madeFaces, madeEdges;
  GetEntityTopologyIds(made, kIdFaces, madeFaces);
  GetEntityTopologyIds(made, kIdEdges, madeEdges);
  EXPECT_EQ(madeFaces, faceIds);
  EXPECT_EQ(madeEdges, edgeIds);
  // One group from the insert and one from the change.
  EXPECT_EQ(gUndo->CountUndoGroups(), 2);

  // Takes back the change alone, since the insert has its own group.
  gUndo->PerformUndo(0);
  EXPECT_FALSE(old->Header.Deleted);
  EXPECT_EQ(FindCatalogSolid("K"), old) << "the old part is found again after an undo";
}

}  // namespace
