// The ClarisCAD drawing through File > Import: its filter entry, the open
// dispatcher's type, one undo step for an insert, the window fitted, and
// the boxes a refused or partly read file shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/document/FileExchangeTypes.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntList.h"
#include "files/ClarisCad/tests/ClarisCadWriter.h"
#include "files/filters/ExchangeFileTypes.h"
#include "files/filters/FilterList.h"
#include "undo/UndoManager.h"

namespace {

// Takes a ClarisCAD drawing in by two ways: the filter found in the built list, and the reader
// that FILE_TypeReader gives for the type. SetUp installs the exchange file types before either is
// used. The drawings are composed with ClarisCadWriter, written to the fixture's folder and passed
// on as a FileSpec. What happened is then read from the entity list, the undo manager, and the
// fixture's record of boxes and window fits.
class ClarisCadFilterTest : public StringsDocumentTest {
 protected:
  void SetUp() override {
    StringsDocumentTest::SetUp();
    InstallExchangeFileTypes();
  }
  FileSpec WriteDrawing(const zoltest::Bytes& bytes, const std::string& name) {
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before an import opens it.
    std::ofstream(dir + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Spec(name);
  }
  static zolFileFilterC* ClarisFilter(const FilterList& list) {
    for (zolFileFilterC* filter : FiltersFor(list, true))
      if (filter->GetTypeId() == kFileTypeClarisCad) return filter;
    // Null when the list has no such filter; the caller asserts on it before use.
    return nullptr;
  }
};

TEST_F(ClarisCadFilterTest, ImportInsertsTheDrawingAsOneUndoStep) {
  const FilterList list = BuildFilterList(nullptr);
  zolFileFilterC* filter = ClarisFilter(list);
  ASSERT_NE(filter, nullptr);
  EXPECT_STREQ(filter->GetDescription(true), "Claris CAD");
  EXPECT_EQ(filter->GetDescription(false), nullptr) << "import only";

  FileSpec file = WriteDrawing(zoltest::SampleDrawing().Write(), "sample.ccad");
  Add("already there");
  filter->modeFlag = 1;
  ASSERT_EQ(filter->Import(&file), 1);
  EXPECT_EQ(gEntList->Count(), 1 + 29);
  EXPECT_EQ(fits, 1);
  EXPECT_TRUE(boxes.empty());
  ASSERT_NE(gUndo->TopUndoCmd(), nullptr);
  // All 29 insertions belong to one command, so a single undo removes them and leaves the entity
  // that was there before.
  EXPECT_EQ(gUndo->TopUndoCmd()->CountActions(), 29);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Names(), std::vector<std::string>{"already there"});
}

TEST_F(ClarisCadFilterTest, RefusedAndPartlyReadFilesSayWhy) {
  zoltest::ClarisCadWriter damaged = zoltest::SampleDrawing();
  // Only the signature differs from the sample that imports whole, so the refusal can have no
  // other cause.
  damaged.signature = "MDCX";
  FileSpec refused = WriteDrawing(damaged.Write(), "refused.ccad");
  ASSERT_NE(FILE_TypeReader(kFileTypeClarisCad), nullptr);
  EXPECT_EQ(FILE_TypeReader(kFileTypeClarisCad)(refused, 0), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("not a Claris CAD drawing"), std::string::npos) << boxes[0];
  EXPECT_EQ(gEntList->Count(), 0);

  zoltest::ClarisCadWriter partly;
  // A sound entity beside the damaged one: the read must keep the first and count the second.
  partly.Add({{0, 0, 72, 72}, 14});
  partly.Add({{0, 0, 72, 72}, 6, 0, 0, 0, 4000});  // its handle lies outside the data heap
  FileSpec part = WriteDrawing(partly.Write(), "part.ccad");
  // Drops the refusal's box, so that the count below is of this read alone.
  boxes.clear();
  // A partial read still returns 1; only the box tells that something was left out, with its kind,
  // number and first reason.
  EXPECT_EQ(FILE_TypeReader(kFileTypeClarisCad)(part, 0), 1);
  EXPECT_EQ(gEntList->Count(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("part.ccad"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Entities left out: 1"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("    arcs: 1"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("First reason: arcs: its data block lies outside the data heap"), std::string::npos)
      << boxes[0];
}

}  // namespace
