// The equation dependencies travel with their document's model file, in
// both forms: only the saved document's pairs are written, and reading
// them again adds none twice.
#include <string>

#include "base/DocumentVariables.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/NativeModel.h"
#include "files/tests/native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

class EquationTableFile : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    gVarList = &saved_;
  }
  void TearDown() override {
    gVarList = nullptr;
    NativeFileTest::TearDown();
  }
  EquationList saved_, other_, read_;
};

TEST_F(EquationTableFile, TheSavedDocumentsPairsComeBack) {
  saved_.Dependencies().Add("Width", "Base");
  saved_.Dependencies().Add("Height", "Width");
  other_.Dependencies().Add("Elsewhere", "Base");
  MakeDocument();
  for (const short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    gVarList = &saved_;
    ASSERT_EQ(FILE_SaveFile(Spec("model"), type, kWholeModel), 1);
    ClearDocument();
    read_.Dependencies().Clear();
    read_.Dependencies().Add("Width", "Base");
    gVarList = &read_;
    FileSpec spec = Spec("model");
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenNewDocument), 1);
    EXPECT_EQ(read_.Dependencies().All(), saved_.Dependencies().All());
    EXPECT_EQ(other_.Dependencies().Count(), 1u);
    MakeDocument();
  }
}

}  // namespace
