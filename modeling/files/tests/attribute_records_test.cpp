// Attribute sets and bill-of-materials tables in whole model files of both
// forms: sets, their links and the table's layout come back, and a second
// save gives the same bytes; a record the class refuses is kept as read.
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

struct AttributeRecordsForm {
  short type;
  const char* name;
};

class AttributeRecords : public NativeFileTest, public ::testing::WithParamInterface<AttributeRecordsForm> {
 protected:
  void SaveAndRead(const char* name) {
    ASSERT_EQ(FILE_SaveFile(Spec(name), GetParam().type, kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec(name);
    ASSERT_EQ(FILE_ReadModel(&spec, GetParam().type, kOpenNewDocument), 1);
  }
};

TEST_P(AttributeRecords, SetsAndTablesComeBackAndSaveToTheSameBytes) {
  LineClass* part = LineClass::ConstructFromTwoPoints({0, 0, 0}, {2, 0, 0});
  gEntList->Append(part);
  auto* set = new AttributeClass;
  set->SetSetName("Parts List");
  set->AddItem("Description", AttrType::kString);
  set->AddItem("Qty", AttrType::kQty);
  set->SetItemText(0, "Rod \xC3\x98 6");
  set->Item(1).Value = 3;
  gEntList->Append(set);
  LINK_AddLink(part, set, LINK_ATT_BOM, 0, LinkFlag::kDependency);
  auto* table = new AttributeClass;
  table->AssignFrom(*set);
  table->Header.SetSubType(AttributeClass::kSubtypeTable);
  for (double v : {0.0, 0.0, 0.0, 1.0, 3.0, 0.2, 2.1, 0.0}) table->AppendItem({"", AttrType::kString, v, ""});
  gEntList->Append(table);
  LINK_AddLink(part, table, LINK_ATT_BOM_TABLE, 0, LinkFlag::kDependency);
  SaveAndRead("one");

  AttributeClass* readSet = nullptr;
  AttributeClass* readTable = nullptr;
  LineClass* readPart = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    if (auto* a = dynamic_cast<AttributeClass*>(e->GetEnt())) (a->Header.SubType == 2 ? readTable : readSet) = a;
    if (auto* l = dynamic_cast<LineClass*>(e->GetEnt())) readPart = l;
  }
  ASSERT_NE(readSet, nullptr);
  ASSERT_NE(readTable, nullptr);
  ASSERT_NE(readPart, nullptr);
  EXPECT_EQ(readSet->GetSetName(), "Parts List");
  EXPECT_EQ(readSet->Item(0).Text, "Rod \xC3\x98 6");
  EXPECT_EQ(readSet->Item(1).Value, 3);
  ASSERT_EQ(readTable->GetItemCount(), 10);
  EXPECT_EQ(readTable->Item(6).Value, 3.0) << "the corner mode";
  EXPECT_EQ(readTable->Item(8).Value, 2.1) << "the first width";
  EntData* linked = nullptr;
  ASSERT_TRUE(LINK_GetCLink(readPart->Links, LINK_ATT_BOM, 1, &linked));
  EXPECT_EQ(linked, readSet);
  ASSERT_TRUE(LINK_GetCLink(readPart->Links, LINK_ATT_BOM_TABLE, 1, &linked));
  EXPECT_EQ(linked, readTable);

  ASSERT_EQ(FILE_SaveFile(Spec("two"), GetParam().type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
}

// A kind-40 record of another version: kept as read, written back unchanged.
TEST_P(AttributeRecords, ARecordTheSetRefusesIsKeptAsRead) {
  class OtherVersion : public EntData {
   public:
    OtherVersion() { Header.SetKind(EntKind::kAttribute); }
    short SaveData(ModelStream* stream, short mode, short) override {
      const long field = ModelWriteLengthBegin(stream, mode);
      ModelWriteShort(stream, mode, 7);
      ModelWriteDouble(stream, mode, 0.5);
      ModelWriteLengthEnd(stream, mode, field);
      return kEntKeep;
    }
  };
  gEntList->Append(new OtherVersion);
  AddEntity(EntKind::kUnclassed, "after");
  SaveAndRead("refused");
  ASSERT_EQ(Count(), 2);
  EXPECT_NE(dynamic_cast<GenericClass*>(gEntList->FirstEntity()), nullptr);
  ASSERT_EQ(FILE_SaveFile(Spec("again"), GetParam().type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("again")), zoltest::ReadFile(Path("refused")));
}

INSTANTIATE_TEST_SUITE_P(Forms, AttributeRecords,
                         ::testing::Values(AttributeRecordsForm{kBinaryType, "Binary"},
                                           AttributeRecordsForm{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
