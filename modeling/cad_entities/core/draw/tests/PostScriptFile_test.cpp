// The EPS export of the drawing window: the view is redrawn into the file,
// the shown entities' view box is the page, and a file that cannot be made
// is reported and not left behind.
#include "cad_entities/core/draw/PostScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "display/DrawUtil.h"
#include "display/view/ShadedRenderOptions.h"

namespace {

namespace fs = std::filesystem;

// A curve that draws its points as one polyline.
class PolylineEntity : public EntData {
 public:
  void DrawGeometry(short) override { DrawUtil::DrawPolyline(NumDefPts, Pts, nullptr, DrawUtil::kModelPoints); }
};

class PostScriptFileTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    gRenderOptions = &options_;
    context_.CurDrawWindow = 0;
    dir_ = fs::temp_directory_path() / ("ps_file_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++boxes_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    fs::remove_all(dir_);
    gRenderOptions = nullptr;
    DisplayTest::TearDown();
  }
  ShadedRenderOptions options_;
  fs::path dir_;
  int boxes_ = 0;
};

TEST_F(PostScriptFileTest, TheRedrawnViewLandsInTheFile) {
  auto* line = new PolylineEntity;
  line->Header.SetKind(EntKind::kLine);
  const Pt3D pts[2] = {{-5, -5, 0}, {5, 5, 0}};
  line->AssignPoints(pts, 2);
  list_.Append(line);
  line->ComputeExtents(17);

  const FileSpec file((dir_.string() + "/").c_str(), "view.eps");
  ASSERT_TRUE(PS_WriteFile(file));
  std::ifstream in(dir_ / "view.eps");
  std::stringstream text;
  text << in.rdbuf();
  // The 10 x 10 box padded by 1 on each side, at 10 pixels a unit.
  EXPECT_NE(text.str().find("%%BoundingBox:  0 0 120 120\n"), std::string::npos) << text.str().substr(0, 300);
  EXPECT_NE(text.str().find(" 10.000000 10.000000 moveto\n 110.000000 110.000000 lineto\n"), std::string::npos)
      << text.str().substr(text.str().find("4 setmiterlimit"));
  EXPECT_EQ(globals->PostScriptOutput, 0);
  EXPECT_EQ(boxes_, 0);

  EXPECT_FALSE(PS_WriteFile(FileSpec((dir_.string() + "/missing/").c_str(), "view.eps")));
  EXPECT_EQ(boxes_, 1) << "the user is told";
}

}  // namespace
