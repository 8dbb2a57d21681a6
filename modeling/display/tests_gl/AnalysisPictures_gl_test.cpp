// The shaded pictures of a block with rounded edges: Phong and reflection
// stripes from the scan-line renderer, the painter's triangles printed into
// a PDF file, and a curvature layer at half weight over the window's
// environment map in OpenGL. With ZOL_PICTURE_DIR set the pictures are kept
// there for looking at.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/EntityFacets.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/BodyFacets.h"
#include "display/FalseColorAnalysis.h"
#include "display/LightClass.h"
#include "display/SoftwareShading.h"
#include "display/Win2D.h"
#include "display/ZebraSettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "drafting/PictClass.h"
#include "kernel/Blends.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "math/FaceList.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLDraw.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "plat/message_box.h"
#include "plat/print.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "test_paths.h"

namespace {

constexpr int kPictureWidth = 320, kPictureHeight = 240;

// Kept in a function static because the row sink is a plain function and has no object to write
// into.
std::vector<std::uint32_t>& Picture() {
  static std::vector<std::uint32_t> pixels;
  return pixels;
}

// Receives one run of pixels from the scan-line renderer. Parts outside the picture are dropped
// one by one, so a run that starts left of it still shows its visible end. Picture() must already
// have its full size, which SetUp sees to.
void IntoPicture(int row, int left, int count, const std::uint32_t* pixels) {
  for (int i = 0; i < count; ++i)
    if (row >= 0 && row < kPictureHeight && left + i >= 0 && left + i < kPictureWidth)
      Picture()[static_cast<std::size_t>(row) * kPictureWidth + left + i] = pixels[i];
}

// Writes a binary PPM, three bytes to a pixel with red first. Without the variable, or if the file
// cannot be opened, it does nothing, so keeping pictures never decides a test.
void Keep(const std::string& name, const std::vector<std::uint32_t>& pixels, int width, int height) {
  const char* dir = std::getenv("ZOL_PICTURE_DIR");
  if (!dir) return;
  std::FILE* f = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6 %d %d 255\n", width, height);
  for (std::uint32_t p : pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// Builds a block of 40 by 30 by 20 with all edges rounded, puts it in the document's list, and
// aims a 320 by 240 view at it. The scan-line renderer's rows are led into Picture() for as long
// as the test runs.
class AnalysisPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::test::EnsureApplication(true)) GTEST_SKIP() << "no X display";
    ASSERT_EQ(KernelStart(), 1);
    // The GL module's state is global; the copy is put back in TearDown so that changes made here
    // do not reach later tests.
    saved_ = GL_ModuleState();
    globals = &context_;
    gEntList = &list_;
    // Any message box is answered with OK at once, since nobody is there to press it.
    plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    kern::BodyPtr block, rounded;
    ASSERT_TRUE(kern::Block({-20, -15, -10}, {20, 15, 10}, block).ok());
    std::vector<kern::FilletEdge> edges;
    // Each edge gets radius 5 at both ends. The shortest side is 20, so two opposite roundings
    // still leave 10 units flat between them.
    for (const kern::Ref& edge : kern::Edges(*block)) edges.push_back({edge, 5.0, 5.0});
    ASSERT_TRUE(kern::Fillet(*block, edges, rounded).ok());
    solid_ = new SolidClass;
    solid_->Header.Pen.Color = {200, 90, 40};
    // The body's smart pointer gives up ownership here; from now on the body goes with the solid,
    // which the list clears in TearDown.
    ReplaceAcisEntity(solid_, rounded.release(), 1);
    list_.Append(solid_);
    ASSERT_NE(BodyFaces(solid_), nullptr);

    view_.screenRight = kPictureWidth - 1;
    view_.screenBottom = kPictureHeight - 1;
    view_.eye = {60, -80, 70};
    view_.target = {0, 0, 0};
    view_.up = {0, 0, 1};
    view_.depth = 200;
    // The box is 80 by 60, the same 4 to 3 shape as the picture, so a unit is about 4 pixels both
    // ways.
    ASSERT_TRUE(view_.SetWindowFromBox(-40, -30, -100, 40, 30, 100));
    gCurView = &view_;
    options_.EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    gRenderOptions = &options_;
    SetCurrentWindowData(&window_);
    Picture().assign(static_cast<std::size_t>(kPictureWidth) * kPictureHeight, 0xFFFFFF);
    previousSink_ = SetScanRowSink(IntoPicture);
  }
  void TearDown() override {
    SetScanRowSink(previousSink_);
    SetCurrentWindowData(nullptr);
    gRenderOptions = nullptr;
    gCurView = nullptr;
    list_.Clear(true);
    gEntList = nullptr;
    globals = nullptr;
    plat::SetMessageBoxAnswerer({});
    GL_ModuleState() = saved_;
  }

  AppContext context_;
  EntListClass list_;
  SolidClass* solid_ = nullptr;
  ViewClass view_;
  ShadedRenderOptions options_;
  WindowModelData window_;
  ScanRowSink previousSink_ = nullptr;
  GLContextState saved_;
};

// The top byte is masked off before the test, so the predicates can compare with 0xFFFFFF
// directly. They are plain function pointers, so lambdas passed here cannot capture.
int Count(const std::vector<std::uint32_t>& pixels, bool (*pick)(std::uint32_t)) {
  int n = 0;
  for (std::uint32_t p : pixels) n += pick(p & 0xFFFFFF);
  return n;
}

TEST_F(AnalysisPictures, PhongAndReflectionLinesOfARoundedBlock) {
  ASSERT_EQ(ScanRenderView(5), 1);
  Keep("phong", Picture(), kPictureWidth, kPictureHeight);
  const int body = Count(Picture(), [](std::uint32_t p) { return p != 0xFFFFFF; });
  // White is the background, so any other colour counts as body. A fifth of 320 by 240 is 15360
  // pixels.
  EXPECT_GT(body, kPictureWidth * kPictureHeight / 5) << "the block fills a good part of the view";
  // Lit orange: red above green above blue everywhere on the body.
  const int orange = Count(Picture(), [](std::uint32_t p) {
    return p != 0xFFFFFF && (p >> 16 & 0xFF) > (p >> 8 & 0xFF) && (p >> 8 & 0xFF) >= (p & 0xFF);
  });
  EXPECT_GT(orange, body * 9 / 10);

  // The renderer's rows just overwrite what they cover, so the Phong picture must be wiped or its
  // pixels would be counted again.
  Picture().assign(Picture().size(), 0xFFFFFF);
  gZebraSettings.Center = {0, 0, 0};
  gZebraSettings.SetAxis(2);
  ASSERT_EQ(ScanRenderView(33), 1);
  Keep("reflection-lines", Picture(), kPictureWidth, kPictureHeight);
  // Lit dark stripes stay dark, lit light ones light: both show.
  const int dark = Count(Picture(), [](std::uint32_t p) { return p != 0xFFFFFF && (p >> 8 & 0xFF) < 60; });
  const int light = Count(Picture(), [](std::uint32_t p) { return p != 0xFFFFFF && (p >> 8 & 0xFF) > 120; });
  EXPECT_GT(dark, body / 10);
  EXPECT_GT(light, body / 10);
}

TEST_F(AnalysisPictures, ThePaintersTrianglesPrintIntoAPdfFile) {
  const char* dir = std::getenv("ZOL_PICTURE_DIR");
  const std::string file =
      (dir ? std::string(dir) : std::filesystem::temp_directory_path().string()) + "/shaded-print.pdf";
  std::filesystem::remove(file);
  // The print settings are shared by the process; the copy is put back once the job is closed.
  plat::PrintSettings kept = plat::CurrentPrintSettings();
  plat::CurrentPrintSettings().outputFile = file;
  plat::CurrentPrintSettings().resolution = 150;
  const plat::PrintJob job = plat::OpenPrintJob("shaded", true);
  ASSERT_NE(job, 0) << plat::LastPrintError();
  plat::PrintMetrics metrics;
  ASSERT_TRUE(plat::GetPrintMetrics(job, &metrics));
  const plat::Dc page = plat::StartPrintPage(job);
  ASSERT_NE(page, 0);
  // The page area is given a height of three quarters of its width to match the 80 by 60 box. The
  // box is set again afterwards because it depends on the screen's shape.
  view_.SetScreenRect(0, static_cast<short>(metrics.width - 1), 0, static_cast<short>(metrics.width * 3 / 4));
  ASSERT_TRUE(view_.SetWindowFromBox(-40, -30, -100, 40, 30, 100));
  const plat::Dc previous = SetCurrentDC(page);
  // A coarse display level is faceted finer for the print, and keeps its
  // level.
  solid_->Header.DisplayLevel = 1;
  // Facets made at the earlier level are thrown away; otherwise BodyFaces could hand them back and
  // the coarse count would be wrong.
  solid_->data.faceList.Free();
  ASSERT_NE(BodyFaces(solid_), nullptr);
  const std::size_t coarse = BodyFaces(solid_)->FacetCount();
  // The flag is raised around the painting alone. It is what asks for the finer facets, so the
  // count must grow while the solid's own DisplayLevel stays 1.
  context_.Printing = 1;
  EXPECT_EQ(PaintTrianglesView(5), 1);
  context_.Printing = 0;
  EXPECT_GT(BodyFaces(solid_)->FacetCount(), coarse);
  EXPECT_EQ(solid_->Header.DisplayLevel, 1);
  SetCurrentDC(previous);
  ASSERT_TRUE(plat::EndPrintPage(job));
  ASSERT_TRUE(plat::ClosePrintJob(job, true));
  plat::CurrentPrintSettings() = kept;
  // The file is looked at after the job is closed, when the output has been finished.
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 5000U);
  if (!dir) std::filesystem::remove(file);
}

TEST_F(AnalysisPictures, CurvatureAtHalfWeightOverTheEnvironmentMap) {
  plat::RegisterClass("ZolAnalysisPictures", nullptr, plat::CS_OWNDC, 16, 0, 0);
  const plat::Wnd w = plat::CreateWindow("ZolAnalysisPictures", "gl", plat::WS_POPUP, 0,
                                         {0, 0, kPictureWidth, kPictureHeight}, 0, 0);
  GL_StartLibrary(nullptr);
  GL_SetStarting(0);
  ASSERT_EQ(SYS_3DLibInit(w), 1);
  GL_Control(4, &view_, 0);
  context_.CurDrawWindow = 0;  // the texture goes to the current drawing window
  auto map = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
  map->Picture =
      std::make_unique<PictClass>((std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/Textures/EnvMap/ZebraMediumV.bmp").c_str(), 1);
  ASSERT_FALSE(map->Picture->Failed());
  window_.GetDisplaySettings().EnvMap = map;
  ShadeRecord& record = solid_->data.shade;
  record.flags = {1, 0, 1};
  record.percentages = {50, 100, 100};

  // Draws one frame: GL_Control with 1 opens it and with 2 ends it, and DrawingInGL is set just
  // for the drawing between them. The analysis layer comes after the faces because it is laid over
  // them.
  auto draw = [&](bool overlay) {
    ASSERT_EQ(GL_Control(1, &view_, 1), 1);
    globals->DrawingInGL = 1;
    SetUpDisplayLights(1);
    GL_SetColor(solid_->Header.Pen.Color);
    for (const FaceRecord& face : BodyFaces(solid_)->Faces()) {
      // The drawing call gets its own copy of the normals, so the solid's stored ones stay as they
      // are whatever it does with them.
      std::vector<DPt3D> normals = face.normals;
      GL_DrawFacets(face.facets.data(), static_cast<int>(face.facets.size()), face.vertices.data(),
                    static_cast<int>(face.vertices.size()), normals.data(), 1, 0, 0, nullptr, 0);
    }
    if (overlay) {
      EXPECT_GT(DrawFalseColorAnalysis(solid_, 38), 0);
    }
    globals->DrawingInGL = 0;
    GL_Control(2, &view_, 1);
  };
  // Reads the window's surface row by row. It has to be called between two draws, as the next
  // frame replaces what is there.
  auto pixels = [&] {
    std::vector<std::uint32_t> out;
    const plat::ImageView surface = plat::GetSurface(w);
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) out.push_back(surface.Pixel(x, y) & 0xFFFFFF);
    return out;
  };
  // The plain frame comes first, from the same view and lights, so any pixel that differs in the
  // second is due to the layer.
  draw(false);
  const std::vector<std::uint32_t> plain = pixels();
  draw(true);
  const std::vector<std::uint32_t> layered = pixels();
  Keep("shaded", plain, kPictureWidth, kPictureHeight);
  Keep("curvature-over-envmap", layered, kPictureWidth, kPictureHeight);
  int changed = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) changed += plain[i] != layered[i];
  // A tenth of the window is 7680 pixels, far more than a few stray ones along the edges.
  EXPECT_GT(changed, kPictureWidth * kPictureHeight / 10) << "the layers show over the faces";
  EXPECT_FALSE(record.caches.curvatureColors.empty()) << "the colours were computed on the first draw";
  // The context is released while its window still exists; the window goes last.
  GL_ReleaseContext(w);
  plat::DestroyWindow(w);
}

}  // namespace
