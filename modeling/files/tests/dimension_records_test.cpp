// Dimensions in whole model files: they come back as dimensions with their
// texts, and saving what was read gives the bytes of the file it was read
// from. A feature control frame has a record (with its frame) from file
// version 4 on and is left out below.
#include <iterator>
#include <string>
#include <vector>

#include "base/document/FileSaveDispatcher.h"
#include "dimensions/DimenClass.h"
#include "dimensions/AlignedSectionDimen.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/GDTDim.h"
#include "dimensions/SectionDimen.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

class DimensionRecords : public NativeFileTest {
 protected:
  void AddDimensions() {
    const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}};
    for (std::uint8_t subType : {std::uint8_t{77}, std::uint8_t{90}, DimenClass::kSubtypeFrame}) {
      auto* d = subType == DimenClass::kSubtypeFrame ? new GDTDim : new DimenClass;
      d->Header.SetSubType(subType);
      if (d->FrameData) {
        d->FrameData->Rows[0].Characteristic = 8;
        d->FrameData->Rows[0].Datums[0].Kind = 1;
        d->FrameData->Rows[0].Datums[0].FirstLetters = {'A', 0, 0, 0};
      }
      d->AssignPoints(pts, 3);
      d->Style.ToleranceType = 3;
      // Records of file versions up to 4 keep no zero flags: they read as kept.
      d->Style.DimTrailingZeros = d->Style.TolTrailingZeros = 1;
      d->SetText(subType == 90 ? "12|B" : "2X # THRU");
      // As the program saves them: built, with their display.
      d->Regenerate();
      gEntList->Append(d);
    }
  }
  std::vector<DimenClass*> Dimensions() {
    std::vector<DimenClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* d = dynamic_cast<DimenClass*>(e->GetEnt())) out.push_back(d);
    return out;
  }
};

TEST_F(DimensionRecords, EverySaveVersionReadsBackAndSavesAgainToTheSameBytes) {
  const struct Case {
    short saveVersion;
    std::size_t dimensions;
  } cases[] = {{kDefaultSaveVersion, 3}, {6, 3}, {5, 3}, {4, 3}, {2, 2}};
  for (short type : {kBinaryType, kTextType}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << type << " version " << c.saveVersion);
      gEntList->DeleteAll();
      gLayers->Reset(true, false);
      AddDimensions();
      FILE_SetSaveVersion(c.saveVersion);
      ASSERT_EQ(FILE_SaveFile(Spec("first"), type, kWholeModel), 1);
      ClearDocument();
      FileSpec spec = Spec("first");
      ASSERT_EQ(FILE_ReadModel(&spec, type, kOpenNewDocument), 1);
      const std::vector<DimenClass*> read = Dimensions();
      ASSERT_EQ(read.size(), c.dimensions);
      EXPECT_EQ(read[0]->Header.SubType, 77);
      EXPECT_EQ(read[0]->GetText(), "2X # THRU");
      EXPECT_EQ(read[0]->Style.ToleranceType, c.saveVersion <= 7 ? 1 : 3);
      EXPECT_EQ(read[1]->GetText(), "12|B");
      if (c.dimensions == 3) {
        ASSERT_NE(read[2]->FrameData, nullptr);
        EXPECT_EQ(read[2]->FrameData->Rows[0].Characteristic, 8);
        EXPECT_STREQ(read[2]->FrameData->Rows[0].Datums[0].FirstLetters.data(), "A");
      }
      ASSERT_EQ(FILE_SaveFile(Spec("second"), type, kWholeModel), 1);
      if (c.saveVersion > 7) {
        EXPECT_EQ(zoltest::ReadFile(Path("second")), zoltest::ReadFile(Path("first")));
        continue;
      }
      // Older records hold no tolerance type: the dimensions read back are
      // built without their tolerances, and from then on they save alike.
      ClearDocument();
      FileSpec again = Spec("second");
      ASSERT_EQ(FILE_ReadModel(&again, type, kOpenNewDocument), 1);
      ASSERT_EQ(FILE_SaveFile(Spec("third"), type, kWholeModel), 1);
      EXPECT_EQ(zoltest::ReadFile(Path("third")), zoltest::ReadFile(Path("second")));
    }
  }
  FILE_SetSaveVersion(kDefaultSaveVersion);
}

// Section, detail and aligned section labels come back as dimensions of
// their subtypes that build the same geometry again.
TEST_F(DimensionRecords, SectionAndDetailLabelsComeBackWithTheirGeometry) {
  struct Label {
    std::uint8_t subType;
    std::vector<Pt3D> points;
  };
  const Label labels[] = {
      {99, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
      {101, {{0, 0, 0}, {2, 2, 0}, {4, 4, 0}}},
      {102, {{1, 1, 0}, {3, 1, 0}}},
      {106, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {8, 4, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  std::vector<std::vector<Pt3D>> shown;
  for (const Label& l : labels) {
    auto* d = new DimenClass;
    d->Header.SetSubType(l.subType);
    d->Style.ValueIsMeasured = 0;
    d->Style.FirstOffset = 1;
    d->Style.ToleranceType = 1;
    d->AssignPoints(l.points.data(), static_cast<int>(l.points.size()));
    d->SetItem(0, "A");
    if (l.subType != 102) d->SetItem(1, "A");
    ASSERT_TRUE(d->Regenerate());
    gEntList->Append(d);
    shown.emplace_back();
    for (int i = 0; i < d->NumDispPts; ++i) shown.back().emplace_back(&d->DispPts[i]);
  }
  ASSERT_EQ(FILE_SaveFile(Spec("labels"), kBinaryType, kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("labels");
  ASSERT_EQ(FILE_ReadModel(&spec, kBinaryType, kOpenNewDocument), 1);
  const std::vector<DimenClass*> read = Dimensions();
  ASSERT_EQ(read.size(), std::size(labels));
  for (std::size_t k = 0; k < read.size(); ++k) {
    DimenClass* d = read[k];
    SCOPED_TRACE(static_cast<int>(labels[k].subType));
    EXPECT_EQ(d->Header.SubType, labels[k].subType);
    EXPECT_EQ(d->Style.ToleranceType, 1) << "the reversed flag";
    ASSERT_TRUE(d->Regenerate());
    ASSERT_EQ(static_cast<std::size_t>(d->NumDispPts), shown[k].size());
    for (int i = 0; i < d->NumDispPts; ++i) {
      const Pt3D p(&d->DispPts[i]);
      EXPECT_NEAR((p - shown[k][static_cast<std::size_t>(i)]).Length(), 0, 1e-6) << i;
    }
  }
}

}  // namespace
