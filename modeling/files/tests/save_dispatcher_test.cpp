#include <string>

#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

// A table writer that fails after it has written some bytes.
short FailingEquations(ModelStream* stream, const ModelSectionWrite& context) {
  ModelWriteLong(stream, context.kind, 12345);
  return 0;
}

class SafeSave : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    AddEntity();
    zoltest::WriteFile(Path("doc"), "old contents");
  }
  bool Exists(const std::string& name) { return GetFileLength(Path(name).c_str()) >= 0; }
};

TEST_F(SafeSave, FailedWriteKeepsTheOldFileAndNoMovedCopy) {
  ModelSetSectionHandler(ModelSection::Equations, {FailingEquations, nullptr});
  EXPECT_EQ(FILE_SaveFile(Spec("doc"), kBinaryType, 1), 0);
  EXPECT_EQ(zoltest::ReadFile(Path("doc")), "old contents");
  EXPECT_FALSE(Exists("docA"));
}

TEST_F(SafeSave, SuccessReplacesTheFileAndDropsTheMovedCopy) {
  EXPECT_EQ(FILE_SaveFile(Spec("doc"), kBinaryType, 1), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("doc")).substr(0, 8), "Duzevuru");
  EXPECT_FALSE(Exists("docA"));
  EXPECT_EQ(CurrentFileSpec().Name(), "doc");
  EXPECT_EQ(CurrentFileSpec().Untitled, 0);
}

TEST_F(SafeSave, MovedCopyNeverReplacesAnUnrelatedFile) {
  zoltest::WriteFile(Path("docA"), "unrelated");
  EXPECT_EQ(FILE_SaveFile(Spec("doc"), kBinaryType, 1), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("docA")), "unrelated");
  EXPECT_FALSE(Exists("docB"));

  ModelSetSectionHandler(ModelSection::Equations, {FailingEquations, nullptr});
  const std::string saved = zoltest::ReadFile(Path("doc"));
  EXPECT_EQ(FILE_SaveFile(Spec("doc"), kBinaryType, 1), 0);
  EXPECT_EQ(zoltest::ReadFile(Path("doc")), saved);
  EXPECT_EQ(zoltest::ReadFile(Path("docA")), "unrelated");
}

TEST_F(SafeSave, ExportersThatDoNotExistAnswerFailure) {
  for (short type : {8, 11}) EXPECT_EQ(FILE_SaveFile(Spec("out"), type, -1), 0) << type;
}

TEST_F(SafeSave, SelectionSaveKeepsTheDocumentsFile) {
  CurrentFileSpec() = Spec("mine");
  EXPECT_EQ(FILE_SaveFile(Spec("sel"), kBinaryType, kSaveSelection), 1);
  EXPECT_EQ(CurrentFileSpec().Name(), "mine");
}

TEST(FileErrorText, TakingTheTextClearsTheCode) {
  AppContext* saved = globals;
  AppContext context;
  globals = &context;
  context.ErrorCode = kErrorNativeWriteFailed;
  EXPECT_NE(FILE_TakeErrorText(0), nullptr);
  EXPECT_EQ(context.ErrorCode, kErrorNone);
  EXPECT_EQ(FILE_TakeErrorText(0), nullptr);
  globals = saved;
}

}  // namespace
