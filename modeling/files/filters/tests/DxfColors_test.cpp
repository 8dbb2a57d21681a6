// A drawing's colours come back as the drawing gave them — by layer, by
// block, an index (also one equal to its layer's), a true colour with the
// index beside it, and a layer's true colour with its index — through the
// import, the model file and the export, as ezdxf reads the export.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/GivenColor.h"
#include "cad_entities/core/LayerClass.h"
#include "files/NativeModel.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "files/filters/zolAutocadFilterC.h"
#include "test_paths.h"
#include "testing/ModelSaveTypes.h"
#include "testing/ezdxf_present.h"

namespace {

// Layer L1 in index 1, layer LT in a true colour with index 5 beside it;
// six lines, each giving its colour another way.
const char* const kDrawing =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
    "0\nLAYER\n2\nL1\n70\n0\n62\n1\n6\nContinuous\n"
    "0\nLAYER\n2\nLT\n70\n0\n62\n5\n420\n3368601\n6\nContinuous\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nL1\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nLINE\n8\nL1\n62\n1\n10\n0\n20\n1\n11\n1\n21\n1\n"
    "0\nLINE\n8\nL1\n62\n0\n10\n0\n20\n2\n11\n1\n21\n2\n"
    "0\nLINE\n8\nL1\n62\n3\n10\n0\n20\n3\n11\n1\n21\n3\n"
    "0\nLINE\n8\nL1\n62\n5\n420\n1193046\n10\n0\n20\n4\n11\n1\n21\n4\n"
    "0\nLINE\n8\nLT\n10\n0\n20\n5\n11\n1\n21\n5\n"
    "0\nENDSEC\n0\nEOF\n";

class DxfColorRoundTrip : public DrawingExchangeTest {
 protected:
  std::vector<std::string> Listed(const std::string& path) {
    const std::string out = dir + "colours.txt";
    const std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR
                                "/../modeling/files/dxf/tests/list_dxf_colors.py " + path + " > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("layer L", 0) == 0 || line.rfind("LINE", 0) == 0) lines.push_back(line);
    EXPECT_EQ(status, 0) << command;
    return lines;
  }
};

TEST_F(DxfColorRoundTrip, EachWayOfGivingAColourIsKept) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  WriteFile("given.dxf", kDrawing);
  zolDXFFilterC in;
  in.modeFlag = 1;
  FileSpec drawing = Spec("given.dxf");
  ASSERT_EQ(in.Import(&drawing), 1);
  ASSERT_EQ(FILE_SaveFile(Spec("given.pn"), kBinaryType, kWholeModel), 1);
  ClearDocument();
  FileSpec model = Spec("given.pn");
  ASSERT_EQ(FILE_OpenFile(model, kBinaryType, kOpenNewDocument), 1);
  ASSERT_EQ(TopLevel().size(), 6u);

  zolDXFFilterC out;
  out.modeFlag = 0;
  out.ExportVersion = 4;
  out.Units = 0;
  FileSpec written = Spec("written.dxf");
  ASSERT_EQ(out.Export(written), 1);
  const std::vector<std::string> expected = {
      "layer L1 1 -1",         "layer LT 5 3368601",   "LINE L1 256 -1", "LINE L1 1 -1",
      "LINE L1 0 -1",          "LINE L1 3 -1",         "LINE L1 5 1193046", "LINE LT 256 -1",
  };
  EXPECT_EQ(Listed(dir + "written.dxf"), expected);

  // A colour the program gives the entity replaces the one the drawing gave.
  EntData* first = TopLevel()[1];
  first->SetColor(RGBColor{10, 20, 30});
  EXPECT_EQ(EntityGivenColor(first->Header).method, GivenColorMethod::kNone);
}

}  // namespace
