// Texts in whole model files: every save version gives its own record
// version, the texts come back as texts, and saving what was read gives the
// bytes of the file it was read from.
#include <string>

#include "base/document/FileSaveDispatcher.h"
#include "drafting/TextClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

class TextRecords : public NativeFileTest {
 protected:
  void AddTexts() {
    gEntList->Append(new TextClass({1, 2, 0}, "Plain \xC3\x98 12"));
    auto* box = new TextClass({0, 0, 0}, "");
    const Pt3D corners[2] = {{0, 0, 0}, {5, 3, 0}};
    box->AssignPoints(corners, 2);
    box->Header.SubType = TextClass::kBox;
    box->SetText(std::string(400, 'x'));
    box->SetJustification(2);
    gEntList->Append(box);
  }
  TextClass* TextAt(int n) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* text = dynamic_cast<TextClass*>(e->GetEnt()); text && n-- == 0) return text;
    return nullptr;
  }
};

TEST_F(TextRecords, EverySaveVersionReadsBackAndSavesAgainToTheSameBytes) {
  const struct Case {
    short saveVersion;
    std::size_t longText;  // the box text's length read back
  } cases[] = {{kDefaultSaveVersion, 400}, {6, 400}, {5, 0}};
  for (short type : {kBinaryType, kTextType}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << type << " version " << c.saveVersion);
      // A fresh layer table, as a new document has.
      gEntList->DeleteAll();
      gLayers->Reset(true, false);
      AddTexts();
      FILE_SetSaveVersion(c.saveVersion);
      ASSERT_EQ(FILE_SaveFile(Spec("first"), type, kWholeModel), 1);
      ClearDocument();
      FileSpec spec = Spec("first");
      ASSERT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
      ASSERT_NE(TextAt(1), nullptr);
      EXPECT_EQ(TextAt(0)->GetText(), "Plain \xC3\x98 12");
      EXPECT_EQ(TextAt(1)->GetText(), std::string(255, 'x'));
      EXPECT_EQ(TextAt(1)->GetLongText().size(), c.longText);
      EXPECT_EQ(TextAt(1)->Header.SubType, TextClass::kBox);
      ASSERT_EQ(FILE_SaveFile(Spec("second"), type, kWholeModel), 1);
      EXPECT_EQ(zoltest::ReadFile(Path("second")), zoltest::ReadFile(Path("first")));
    }
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
}

}  // namespace
