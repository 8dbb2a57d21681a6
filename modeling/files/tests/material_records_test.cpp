// Material entities of older models in both file forms: every field comes
// back, the data bytes unchanged; a record of another version is kept as it
// is; undo puts the whole block back.
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/MaterialClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "files/stream/ModelLength.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

struct MaterialRecordsForm {
  short type;
  const char* name;
};

// A material as a later version would write it.
class LaterMaterial : public MaterialClass {
 public:
  // The length field is opened before the leading 2 and closed after the last value, so it spans
  // the whole record and a reader can carry the record along without understanding what is in it.
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, 2);
    ModelWriteDouble(stream, mode, 0.25);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

// Apart from the colours, the values are picked to expose loss: 1.0 / 3.0 has no finite decimal
// form, so the text form must write enough digits to restore the same double, and Tag is too large
// for a signed 32-bit integer.
MaterialClass::Block SampleBlock() {
  MaterialClass::Block block;
  block.Color1 = {255, 0, 0};
  block.Color2 = {0, 0, 255};
  block.Value = 0.75f;
  block.Point1 = {1, 2, 3};
  block.Point2 = {-4, 5e-7, 6e12};
  block.Point3 = {1.0 / 3.0, 0, -1};
  block.Flag1 = 0;
  block.Flag2 = 7;
  // The pattern wraps within a byte: index 36 gives 252, index 37 gives 259 % 256 = 3. Index 3
  // would hold 21 before it is set to zero below.
  for (int i = 0; i < MaterialClass::kDataBytes; ++i) block.Data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 % 256);
  block.Data[3] = 0;  // bytes after a zero survive too
  block.Tag = 0xDEADBEEF;
  return block;
}

// Numbers are compared exactly, without tolerance, so a rounding in either form fails the test.
void ExpectSameBlock(const MaterialClass::Block& a, const MaterialClass::Block& b) {
  EXPECT_EQ(a.Color1, b.Color1);
  EXPECT_EQ(a.Color2, b.Color2);
  EXPECT_EQ(a.Value, b.Value);
  // The first element spells out std::pair because the list's type is deduced from it; the bare
  // braces after it convert to that type.
  for (const auto& [p, q] : {std::pair{a.Point1, b.Point1}, {a.Point2, b.Point2}, {a.Point3, b.Point3}}) {
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.z, q.z);
  }
  EXPECT_EQ(a.Flag1, b.Flag1);
  EXPECT_EQ(a.Flag2, b.Flag2);
  EXPECT_EQ(a.Data, b.Data);
  EXPECT_EQ(a.Tag, b.Tag);
}

class MaterialRecords : public NativeFileTest, public ::testing::WithParamInterface<MaterialRecordsForm> {
 protected:
  // A failed ASSERT here leaves only this helper, and the calling test runs on. The document is
  // cleared between save and read, so callers fetch their entity pointers again afterwards.
  void SaveAndRead(const char* name) {
    ASSERT_EQ(FILE_SaveFile(Spec(name), GetParam().type, kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec(name);
    ASSERT_EQ(FILE_ReadModel(&spec, GetParam().type, kOpenNewDocument), 1);
  }
};

TEST_P(MaterialRecords, EveryFieldComesBackAndLaterVersionsStayAsTheyAre) {
  auto* material = new MaterialClass;
  material->Own = SampleBlock();
  gEntList->Append(material);
  // Appended second, so that FirstEntity and LastEntity tell the two records apart after loading.
  gEntList->Append(new LaterMaterial);
  SaveAndRead("materials");
  ASSERT_EQ(Count(), 2);
  auto* read = dynamic_cast<MaterialClass*>(gEntList->FirstEntity());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Header.Kind, EntKind::kMaterial);
  ExpectSameBlock(read->Own, SampleBlock());
  auto* kept = dynamic_cast<GenericClass*>(gEntList->LastEntity());
  ASSERT_NE(kept, nullptr) << "a record of another version is kept, not dropped";
  EXPECT_EQ(kept->SectionKind(), EntKind::kMaterial);

  // And a second round keeps both as they were.
  SaveAndRead("again");
  ASSERT_EQ(Count(), 2);
  read = dynamic_cast<MaterialClass*>(gEntList->FirstEntity());
  ASSERT_NE(read, nullptr);
  ExpectSameBlock(read->Own, SampleBlock());
  // In this round the record was saved from the GenericClass entity, no longer from LaterMaterial.
  EXPECT_NE(dynamic_cast<GenericClass*>(gEntList->LastEntity()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, MaterialRecords,
                         ::testing::Values(MaterialRecordsForm{kBinaryType, "Binary"},
                                           MaterialRecordsForm{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeFileTest, MaterialUndoPutsTheWholeBlockBack) {
  auto* material = new MaterialClass;
  gEntList->Append(material);
  EXPECT_EQ(material->Own.Flag1, 1);
  EXPECT_EQ(material->Own.Flag2, 1);
  gUndo->BeginGroup("Material", 1);
  // The undo record has to be taken inside the group and before the assignment, while the block
  // still holds its initial values; taken later, it would capture the sample block and undo would
  // change nothing.
  material->UndoAction(6, 0);
  material->Own = SampleBlock();
  gUndo->CloseGroup();
  gUndo->PerformUndo(0);
  ExpectSameBlock(material->Own, MaterialClass::Block{});
  gUndo->PerformRedo(0);
  ExpectSameBlock(material->Own, SampleBlock());
  EXPECT_TRUE(material->Regenerate());
  EXPECT_EQ(material->Header.IsOutOfDate(1), 0);
}

}  // namespace
