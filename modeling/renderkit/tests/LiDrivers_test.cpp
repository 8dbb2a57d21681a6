// Images made by the caller and the drivers that take pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "renderkit/LiKit.h"
#include "renderkit/tests/LiRenderFixture.h"
#include "testing/test_env.h"

namespace {

namespace lr = lirender;

class LiDriversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_ = LiLiveObjectCount();
    folder_ = zoltest::MakeTempFolder("lidrivers");
  }
  void TearDown() override {
    LiSystemTerminate();
    EXPECT_EQ(LiLiveObjectCount(), live_);
  }
  std::int32_t live_ = 0;
  std::string folder_;
};

// A 6 x 4 picture whose pixels say where they are.
LiImage Pattern() {
  const LiImage image = LiImageCreate();
  EXPECT_EQ(LiImageSetSize(image, 6, 4, 24), LI_OK);
  EXPECT_EQ(LiImageAllocateData(image), LI_OK);
  for (int y = 0; y < 4; ++y) {
    std::uint8_t* row = LiImageGetRowForWriting(image, y);
    for (int x = 0; x < 6; ++x) {
      row[4 * x] = static_cast<std::uint8_t>(40 * x);
      row[4 * x + 1] = static_cast<std::uint8_t>(60 * y);
      row[4 * x + 2] = 200;
    }
  }
  return image;
}

TEST_F(LiDriversTest, ImagesAreSizedAllocatedAndCopiedWithinBounds) {
  const LiImage image = LiImageCreate();
  const struct {
    std::int32_t w, h, bits;
    LiStatus status;
  } sizes[] = {{-1, 4, 24, LI_ERR_RANGE}, {4, kLiLargestImageSide + 1, 24, LI_ERR_RANGE}, {4, 4, 16, LI_ERR_RANGE},
               {0, 0, 32, LI_OK}};
  for (const auto& s : sizes) EXPECT_EQ(LiImageSetSize(image, s.w, s.h, s.bits), s.status) << s.w << "x" << s.h;
  EXPECT_EQ(LiImageAllocateData(image), LI_ERR_RANGE);  // no size yet
  EXPECT_EQ(LiImageGetRowForWriting(image, 0), nullptr);
  EXPECT_EQ(LiImageDestroy(image), LI_OK);
  EXPECT_EQ(LiImageSetSize(image, 4, 4, 24), LI_ERR_HANDLE);
  EXPECT_EQ(LiImageDup(image), nullptr);

  const LiImage pattern = Pattern();
  const LiImage copy = LiImageDup(pattern);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(LiImageDeallocateData(pattern), LI_OK);  // the copy keeps its own pixels
  EXPECT_EQ(LiImageGetRow(copy, 3)[4 * 5], 200);
  EXPECT_EQ(LiImageGetRow(copy, 3)[4 * 5 + 1], 180);
  EXPECT_EQ(LiImageGetRow(copy, 4), nullptr);
  EXPECT_EQ(LiImageDataDecode(pattern), LI_ERR_STATE);  // made here: nothing to read again
  EXPECT_EQ(LiImageDestroy(pattern), LI_OK);
  EXPECT_EQ(LiImageDestroy(copy), LI_OK);
}

TEST_F(LiDriversTest, ImagesBecomeRowsOfArgbPixels) {
  const LiImage image = Pattern();
  LiDib* info = nullptr;
  std::uint8_t* bits = nullptr;
  ASSERT_EQ(LiImageToMSDIB(image, &info, &bits), LI_OK);
  ASSERT_EQ(info->width, 6);
  ASSERT_EQ(info->height, 4);
  ASSERT_EQ(info->stride, 24);
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, bits + 2 * info->stride + 4 * 3, 4);
  EXPECT_EQ(pixel, 0xFF0000C8u | (120u << 16) | (120u << 8));  // red 3 x 40, green 2 x 60, blue 200
  EXPECT_EQ(LiDeallocate(bits), LI_OK);
  EXPECT_EQ(LiDeallocate(info), LI_OK);
  EXPECT_EQ(LiDeallocate(info), LI_ERR_HANDLE);
  LiDib* bitmap = LiImageToMSBitmap(image);
  ASSERT_NE(bitmap, nullptr);
  std::memcpy(&pixel, bitmap->bits, 4);
  EXPECT_EQ(pixel, 0xFF0000C8u);
  EXPECT_EQ(LiDeallocate(bitmap), LI_OK);
  EXPECT_EQ(LiImageToMSDIB(image, nullptr, &bits), LI_ERR_TYPE);
  LiImageDeallocateData(image);
  EXPECT_EQ(LiImageToMSBitmap(image), nullptr);
  EXPECT_EQ(LiImageDestroy(image), LI_OK);
}

TEST_F(LiDriversTest, FileDriversWritePicturesTheKitReadsBack) {
  const struct {
    const char* driver;
    const char* file;
    int tolerance;
  } cases[] = {{"lidrvbmp", "p.bmp", 0}, {"lidrvtga", "p.tga", 0}, {"lidrvtif", "p.tif", 0},
               {"lidrvlwi", "p.lwi", 0}, {"lidrvjpg", "p.jpg", 40}};
  const LiImage image = Pattern();
  for (const auto& c : cases) {
    const std::string path = folder_ + c.file;
    const LiDriver driver = LiDriverFindFromName(c.driver);
    ASSERT_NE(driver, nullptr) << c.driver;
    const LiFile file = LiFileOpen(path.c_str(), LI_FILE_WRITE);
    LiValue target;
    target.type = LI_TYPE_POINTER;
    target.p = file;
    ASSERT_EQ(LiDriverSetControl(driver, LI_CONTROL_FILE, &target), LI_OK);
    EXPECT_EQ(LiDriverCopyImage(driver, image), LI_OK) << c.driver;
    ASSERT_EQ(LiFileClose(file), LI_OK);
    const LiImage back = LiImageRead(path.c_str());
    ASSERT_NE(back, nullptr) << c.driver;
    std::int32_t w = 0, h = 0;
    ASSERT_EQ(LiImageGetSize(back, &w, &h, nullptr), LI_OK);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6 * 4; ++x)
        if (x % 4 != 3) {
          EXPECT_NEAR(LiImageGetRow(back, y)[x], LiImageGetRow(image, y)[x], c.tolerance) << c.driver;
        }
    // Read again from its file once its data are freed.
    ASSERT_EQ(LiImageDeallocateData(back), LI_OK);
    EXPECT_EQ(LiImageDataDecode(back), LI_OK);
    EXPECT_NE(LiImageGetRow(back, 0), nullptr);
    EXPECT_EQ(LiImageDestroy(back), LI_OK);
  }
  // A driver without its file, a closed file, and a JPEG quality out of range.
  const LiDriver bmp = LiDriverFindFromName("lidrvbmp");
  LiDriverReset(bmp);
  LiValue q;
  q.type = LI_TYPE_INT32;
  q.i32 = 101;
  EXPECT_EQ(LiDriverSetControl(LiDriverFindFromName("lidrvjpg"), LI_CONTROL_JPEG_QUALITY, &q), LI_ERR_RANGE);
  q.i32 = 95;
  EXPECT_EQ(LiDriverSetControl(LiDriverFindFromName("lidrvjpg"), LI_CONTROL_JPEG_QUALITY, &q), LI_OK);
  LiValue got;
  EXPECT_EQ(LiDriverGetControl(LiDriverFindFromName("lidrvjpg"), LI_CONTROL_JPEG_QUALITY, &got), LI_OK);
  EXPECT_EQ(got.i32, 95);
  LiSystemTerminate();  // forgets every driver control
  EXPECT_EQ(LiDriverCopyImage(bmp, image), LI_ERR_STATE);
  EXPECT_EQ(LiImageDestroy(image), LI_OK);
}

// The PostScript driver writes one page of the picture: each pixel row a
// line of hexadecimal RGB, top row first.
TEST_F(LiDriversTest, ThePostScriptDriverWritesTheRowsAsHexadecimal) {
  const LiImage image = Pattern();
  const std::string path = folder_ + "p.eps";
  const LiDriver driver = LiDriverFindFromName("lidrvps");
  const LiFile file = LiFileOpen(path.c_str(), LI_FILE_WRITE);
  LiValue target;
  target.type = LI_TYPE_POINTER;
  target.p = file;
  ASSERT_EQ(LiDriverSetControl(driver, LI_CONTROL_FILE, &target), LI_OK);
  EXPECT_EQ(LiDriverCopyImage(driver, image), LI_OK);
  ASSERT_EQ(LiFileClose(file), LI_OK);
  const std::string eps = zoltest::ReadFile(path);
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 6 4\n", 0), 0u) << eps.substr(0, 80);
  std::size_t at = eps.find("colorimage\n");
  ASSERT_NE(at, std::string::npos);
  at += 11;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int y = 0; y < 4; ++y) {
    std::string row;
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::uint8_t v = LiImageGetRow(image, y)[4 * x + c];
        row += kHex[v >> 4];
        row += kHex[v & 15];
      }
    EXPECT_EQ(eps.substr(at, row.size() + 1), row + "\n") << y;
    at += row.size() + 1;
  }
  EXPECT_EQ(eps.substr(at), "grestore\nshowpage\n%%EOF\n");
  // Without a file it writes nothing.
  LiValue none;
  none.type = LI_TYPE_POINTER;
  none.p = nullptr;
  ASSERT_EQ(LiDriverSetControl(driver, LI_CONTROL_FILE, &none), LI_OK);
  EXPECT_NE(LiDriverCopyImage(driver, image), LI_OK);
  EXPECT_EQ(LiImageDestroy(image), LI_OK);
}

TEST_F(LiDriversTest, DriversAreFoundByNameAndStaleHandlesRefused) {
  for (const char* name :
       {"lidrvimg", "lidrvbmp", "lidrvjpg", "lidrvtga", "lidrvtif", "lidrvlwi", "lidrvwin", "lidrvps"})
    EXPECT_NE(LiDriverFindFromName(name), nullptr) << name;
  EXPECT_EQ(LiDriverFindFromName("lidrvgif"), nullptr);
  EXPECT_EQ(LiDriverRefresh(LiDriverFindFromName("lidrvwin")), LI_ERR_UNAVAILABLE) << "no picture yet";
  EXPECT_EQ(LiDriverFindFromName(nullptr), nullptr);
  const LiDriver bogus = reinterpret_cast<LiDriver>(std::uintptr_t{77});
  LiValue v;
  v.type = LI_TYPE_BOOLEAN;
  EXPECT_EQ(LiDriverSet(bogus), LI_ERR_HANDLE);
  EXPECT_EQ(LiDriverSetControl(bogus, LI_CONTROL_DIRECT, &v), LI_ERR_HANDLE);
  EXPECT_EQ(LiDriverCopyImage(bogus, nullptr), LI_ERR_HANDLE);
  EXPECT_EQ(LiDriverRefresh(LiDriverFindFromName("lidrvimg")), LI_ERR_UNAVAILABLE);
  const LiDriver img = LiDriverFindFromName("lidrvimg");
  ASSERT_EQ(LiDriverSet(img), LI_OK);
  EXPECT_EQ(LiDriverGet(), img);
  EXPECT_EQ(LiDriverLineThickness(nullptr, 2), LI_OK);  // the current driver
  EXPECT_EQ(LiDriverLineThickness(img, 0), LI_ERR_RANGE);
  // The image driver without its image: the render says so.
  lr::LiRenderScene scene;
  scene.TopView(8, 8);
  ASSERT_EQ(LiDriverSet(img), LI_OK);
  EXPECT_EQ(LiRenderStyleExecute(nullptr), LI_ERR_STATE);
}

TEST_F(LiDriversTest, TheImageDriverWritesAlphaOnlyWhenAsked) {
  for (bool alpha : {false, true}) {
    lr::LiRenderScene scene;
    const float centre[3] = {0, 0, 0};
    scene.Add(LiPrimitiveCreateSphere(centre, 3), scene.Material("constant", {{"diffuse factor", lr::Float(1)}}));
    scene.TopView(16, 16);  // no background: clear around the sphere
    LiValue on;
    on.type = LI_TYPE_BOOLEAN;
    on.i16 = alpha ? 1 : 0;
    ASSERT_EQ(LiDriverSetControl(LiDriverFindFromName("lidrvimg"), LI_CONTROL_IMAGE_ALPHA, &on), LI_OK);
    lr::Picture p;
    ASSERT_EQ(scene.Render(p), LI_OK);
    EXPECT_EQ(p.At(8, 8)[3], 255);
    EXPECT_EQ(p.At(0, 0)[3], alpha ? 0 : 255);
    EXPECT_EQ(p.At(0, 0)[0], 0);
  }
}

}  // namespace
