// Groups, calculations and records of unknown kinds in both file forms.
#include <cstring>
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/calculation/CalculationClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

// The old-file test saves at one below this, version 2, and there the group's texts, layer check,
// value and transform read back as defaults.
constexpr short kOldestWithTexts = 3;

struct GroupRecordsForm {
  short type;
  const char* name;
};

class GroupRecords : public NativeFileTest, public ::testing::WithParamInterface<GroupRecordsForm> {
 protected:
  // Builds three unit lines end to end along x, from 0 to 3, and puts them in the entity list
  // ahead of the group that holds them. Text2 stays unset so that a test can see an absent text
  // come back absent.
  GroupClass* AddGroup() {
    auto* group = new GroupClass;
    group->Header.SubType = GroupClass::kPlain;
    std::strcpy(group->GroupName, "Frame");
    group->Extra[5] = 7;
    group->ReferencePoints[3] = Pt3D{1, 2, 3};
    // This and the next four values differ from what a group without them reads back as (0, no
    // text, identity), so a lost one shows.
    group->LayerCheck = 1;
    group->Text1 = "catalog";
    group->Value = -5;
    group->StoredXform.Translate(1, 0, 0);
    for (double x : {0.0, 1.0, 2.0}) {
      LineClass* line = LineClass::ConstructFromTwoPoints({x, 0, 0}, {x + 1, 0, 0});
      gEntList->Append(line);
      group->AddMember(line);
    }
    group->Regenerate();
    gEntList->Append(group);
    return group;
  }

  template <class T>
  T* Find() {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* found = dynamic_cast<T*>(e->GetEnt())) return found;
    return nullptr;
  }

  // An ASSERT failing in here leaves only this helper and the test runs on, so callers check what
  // Find returns for null. Clearing the document between save and read means that whatever is
  // found came from the file.
  void SaveAndRead(const char* name) {
    ASSERT_EQ(FILE_SaveFile(Spec(name), GetParam().type, kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec(name);
    ASSERT_EQ(FILE_ReadModel(&spec, GetParam().type, kOpenNewDocument), 1);
  }
};

TEST_P(GroupRecords, GroupsAndCalculationsComeBackAndSaveToTheSameBytes) {
  AddGroup();
  // The null second argument must come back as no text rather than an empty one.
  gEntList->Append(new CalculationClass("abc", nullptr, "part"));
  SaveAndRead("one");

  auto* group = Find<GroupClass>();
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->GroupName, "Frame");
  EXPECT_EQ(group->Extra[5], 7);
  EXPECT_EQ(group->ReferencePoints[3].z, 3.0);
  EXPECT_EQ(group->LayerCheck, 1);
  EXPECT_EQ(group->Text1, "catalog");
  EXPECT_FALSE(group->Text2.has_value());
  EXPECT_EQ(group->Value, -5);
  // Row 3 of the matrix holds the translation, here the 1 along x.
  EXPECT_EQ(group->StoredXform.m[3][0], 1.0);
  ASSERT_EQ(group->Members().size(), 3u);
  EXPECT_EQ(group->Members()[0]->Header.Member, GroupClass::kMemberMark);
  auto* calculation = Find<CalculationClass>();
  ASSERT_NE(calculation, nullptr);
  EXPECT_EQ(calculation->Text1, "abc");
  EXPECT_FALSE(calculation->Text2.has_value());

  // Saves the document as read, so a value the reader drops or changes shows as differing bytes
  // even if no check above names it.
  ASSERT_EQ(FILE_SaveFile(Spec("two"), GetParam().type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
}

TEST_P(GroupRecords, AnOldFileKeepsOnlyTheFirstVersionOfTheGroup) {
  AddGroup();
  // Has to come before the save, which writes in the version set here.
  FILE_SetSaveVersion(kOldestWithTexts - 1);
  SaveAndRead("old");
  auto* group = Find<GroupClass>();
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->GroupName, "Frame");
  EXPECT_EQ(group->LayerCheck, 0);
  EXPECT_FALSE(group->Text1.has_value());
  EXPECT_EQ(group->Value, 0);
  EXPECT_TRUE(IsIdentityXform(group->StoredXform));
}

INSTANTIATE_TEST_SUITE_P(Forms, GroupRecords, ::testing::Values(GroupRecordsForm{kBinaryType, "Binary"}, GroupRecordsForm{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A binary record of an unknown kind whose length field holds 0 has an
// empty block, and the records after it are read.
TEST_F(NativeFileTest, AnUnknownRecordWithAnEmptyLengthFieldIsKept) {
  class EmptyRecord : public EntData {
   public:
    EmptyRecord() { Header.SetKind(EntKind::kSound); }
    // Writes the length field alone, as 0, with no block after it.
    short SaveData(ModelStream* stream, short mode, short) override {
      ModelWriteLong(stream, mode, 0);
      return kEntKeep;
    }
  };
  gEntList->Append(new EmptyRecord);
  // Shows that reading resumes at the right byte: a reader that took more or less than the length
  // field would miss this record.
  AddEntity(EntKind::kUnclassed, "after");
  ASSERT_EQ(FILE_SaveFile(Spec("empty"), kBinaryType, kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("empty");
  ASSERT_EQ(FILE_ReadModel(&spec, kBinaryType, kOpenNewDocument), 1);
  ASSERT_EQ(Count(), 2);
  auto* generic = dynamic_cast<GenericClass*>(gEntList->FirstEntity());
  ASSERT_NE(generic, nullptr);
  EXPECT_TRUE(generic->RecordBytes().empty());
}

}  // namespace
