// The one box a DXF import ends with: none for a drawing that came in whole,
// whatever its log notes beside it; otherwise one box that says what was
// left out or came in otherwise, counted, with where the log is.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/LanguageTextWith.h"
#include "base/DataFolders.h"
#include "base/document/tests/document_fixture.h"
#include "drafting/LinePattern.h"
#include "files/filters/tests/dxf_drawing_text.h"
#include "files/filters/zolAutocadFilterC.h"

namespace {

// Numbers of the texts a box can begin with; the test fills in the drawing's name and expects the
// result at the very start of the box. The in-part heading goes with content left out (a refused
// entity, a dropped pattern, shapes in a line type), the other with content brought in changed.
constexpr std::uint32_t kReadInPart = 6394, kReadOtherwise = 8188;
// Counted from 0, so this is the sixth units entry, the one that follows the drawing's $INSUNITS.
// The other cases pass 0, as their units do not matter.
constexpr std::int16_t kUnitOfTheDrawingEntry = 5;

class DxfImportBox : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LinePattern::Load(dir + "no-such.lin");
  }
  void TearDown() override {
    LinePattern::Free();
    DocumentTest::TearDown();
  }
  std::int16_t Import(const std::string& name, const std::string& text, std::int16_t unitsEntry) {
    // The temporary stream closes at the end of this statement, so the whole drawing is on disk
    // before the filter opens it.
    std::ofstream(dir + name, std::ios::binary) << text;
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    filter.Units = unitsEntry;
    FileSpec file(dir.c_str(), name.c_str());
    return filter.Import(&file);
  }
  static std::string Log() {
    std::ifstream in(FILE_GetTempFilePath("Import.txt"), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

// The box's text with its sentences unbroken.
std::string Flat(std::string text) {
  // A break becomes one space, so a heading or path broken across lines can be found whole.
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// An object the reader does not know. It must reach the log and never the box, so most cases carry
// it beside what they test.
const std::string kDetailStyle = "0\nACDBDETAILVIEWSTYLE\n5\n2A\n330\n0\n";
const std::string kBlockB = "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n" + dxftext::Line("0", 0, 1) + "0\nENDBLK\n";
const std::string kDenseHatch =
    "0\nHATCH\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n70\n0\n91\n1\n92\n3\n72\n0\n"
    "73\n1\n93\n4\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n100\n10\n0\n20\n100\n97\n0\n"
    "75\n0\n76\n1\n78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n0.001\n79\n0\n98\n0\n";

TEST_F(DxfImportBox, AWholeDrawingShowsNoBoxAndAnyOtherOneBoxThatCountsWhatItSays) {
  struct Case {
    const char* name;
    std::string drawing;
    std::int16_t unitsEntry;
    std::uint32_t heading;  // 0: no box
    std::vector<std::string> lines;
    std::string logged;  // a line of the log besides the unknown object's
  };
  const Case cases[] = {
      {"objects beside the entities", dxftext::DrawingOf("", "", "", dxftext::Line("0", 0, 1), kDetailStyle), 0, 0,
       {}},
      {"a block placed out of the plane",
       dxftext::DrawingOf("", "", kBlockB, "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n210\n1\n220\n0\n230\n0\n", kDetailStyle),
       0, 0, {}, "1 block reference lies out of the XY plane"},
      {"a unit the program has not",
       dxftext::DrawingOf("9\n$INSUNITS\n70\n11\n", "", "", dxftext::Line("0", 0, 1), kDetailStyle),
       kUnitOfTheDrawingEntry, kReadOtherwise, {LanguageTextWith(8187, "Angstrom units are read as meters")}},
      {"a layer's line type not defined",
       dxftext::DrawingOf("", dxftext::LayerTable("0\nLAYER\n2\nL1\n62\n5\n6\nNOSUCH\n"), "",
                          dxftext::Line("L1", 0, 1), ""),
       0, kReadOtherwise, {LanguageTextWith(8191, "1")}},
      {"a block defined twice",
       dxftext::DrawingOf("", "", kBlockB + kBlockB, "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n", kDetailStyle), 0,
       kReadOtherwise, {LanguageTextWith(8192, "1")}},
      {"a line type of shapes",
       dxftext::DrawingOf("", dxftext::LtypeTable("0\nLTYPE\n2\nSHAPES\n73\n2\n49\n0.5\n74\n4\n75\n131\n49\n-0.2\n"),
                          "", dxftext::Line("0", 0, 1), ""),
       0, kReadInPart, {LanguageTextWith(8190, "1")}},
      {"a dense pattern", dxftext::DrawingOf("", "", "", kDenseHatch, kDetailStyle), 0, kReadInPart,
       {LanguageTextWith(8186, "1")}},
      {"an entity refused beside an object",
       dxftext::DrawingOf("", "", "", "0\nARC\n8\n0\n10\n0\n20\n0\n40\nnan\n50\n0\n51\n90\n" + dxftext::Line("0", 0, 1),
                          kDetailStyle),
       0, kReadInPart, {LanguageTextWith(6399, "1"), "    ARC: 1"}},
  };
  const std::string log = FILE_GetTempFilePath("Import.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one document and one list of boxes; without this, a box from the case before
    // would be counted again.
    gEntList->DeleteAll();
    boxes.clear();
    // Losses do not make an import fail: it still returns 1, even with an entity refused.
    ASSERT_EQ(Import("drawing.dxf", c.drawing, c.unitsEntry), 1);
    if (c.drawing.find(kDetailStyle) != std::string::npos) {
      EXPECT_NE(Log().find("1 unknown object ACDBDETAILVIEWSTYLE not imported."), std::string::npos) << Log();
    }
    // A case that names no log line leaves this string empty, and an empty string is found at 0,
    // so the check then passes.
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    if (!c.heading) {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    const std::string box = Flat(boxes.front());
    // Searching backwards from 0 can match only at 0, so this asks whether the box starts with the
    // heading.
    EXPECT_EQ(box.rfind(LanguageTextWith(c.heading, "drawing.dxf"), 0), 0u) << box;
    // Searched in the box as shown, not the flattened text, so a line break inside one of these
    // lines fails the case.
    for (const std::string& line : c.lines) EXPECT_NE(boxes.front().find(line), std::string::npos) << box;
    EXPECT_NE(box.find(log), std::string::npos) << box;
    EXPECT_EQ(box.find("ACDBDETAILVIEWSTYLE"), std::string::npos) << box;
  }
}

}  // namespace
