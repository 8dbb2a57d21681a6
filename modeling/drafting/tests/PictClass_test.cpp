// Picture entities: made from bitmaps and image files, deep copies, and the
// model-file record in both stream forms, including damaged records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <FreeImage.h>

#include <algorithm>
#include <iterator>

#include "base/FileSpec.h"
#include "cad_entities/core/AppContext.h"
#include "drafting/PictClass.h"
#include "drafting/PictureDrawHooks.h"
#include "drafting/RenderImage.h"
#include "testing/test_env.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"
#include "preferences/PrefsMgr.h"

namespace {

namespace fs = std::filesystem;

struct PictClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using PictClassFilePtr = std::unique_ptr<std::FILE, PictClassFileCloser>;

BmpPicture Gradient(int w, int h) {
  BmpPicture b;
  b.width = w;
  b.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.pixels.push_back((static_cast<std::uint32_t>(x * 7 % 256) << 16) | (static_cast<std::uint32_t>(y * 5 % 256) << 8) |
                         static_cast<std::uint32_t>((x + y) % 3 == 0 ? 200 : 10));
  return b;
}

class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pict_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST(PictClassMake, FromBitmapCases) {
  struct Case {
    const char* name;
    bool hasBitmap;
    int w, h;
    bool failed;
  };
  const Case cases[] = {
      {"no bitmap", false, 0, 0, true},
      {"an empty bitmap", true, 0, 0, true},
      {"a small picture", true, 5, 3, false},
      {"2048 a side is allowed", true, 2048, 1, false},
      {"a side above 2048", true, 2049, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BmpPicture bitmap = Gradient(c.w, c.h);
    PictClass picture(c.hasBitmap ? &bitmap : nullptr);
    EXPECT_EQ(picture.Failed(), c.failed);
    EXPECT_EQ(picture.Header.Kind, kEntKindPicture);
    if (c.failed) continue;
    EXPECT_EQ(picture.Width, c.w);
    EXPECT_EQ(picture.Height, c.h);
    ASSERT_EQ(picture.Pixels.size(), static_cast<std::size_t>(c.w * c.h * 4));
    // Four bytes per pixel, red, green, blue, alpha; the bitmap's last row
    // is the buffer's first.
    const std::uint32_t last = bitmap.pixels.back();
    const std::size_t at = static_cast<std::size_t>(c.w - 1) * 4;
    EXPECT_EQ(picture.Pixels[at], last >> 16);
    EXPECT_EQ(picture.Pixels[at + 1], (last >> 8) & 0xFF);
    EXPECT_EQ(picture.Pixels[at + 2], last & 0xFF);
    EXPECT_EQ(picture.Pixels[at + 3], 255);
    EXPECT_EQ(picture.ToBitmap().pixels, bitmap.pixels);
  }
}

TEST(PictClassMake, DefaultPictureIsEmptyWithCornersAtOrigin) {
  PictClass picture;
  EXPECT_FALSE(picture.Failed());
  EXPECT_FALSE(picture.HasPixels());
  EXPECT_EQ(picture.Width, 0);
  ASSERT_EQ(picture.NumDefPts, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(picture.Pts[i].x + picture.Pts[i].y + picture.Pts[i].z, 0.0);
  EXPECT_TRUE(picture.ToBitmap().pixels.empty());
  EXPECT_EQ(picture.SaveToFile("/tmp/never-written.png"), 0);
}

TEST(PictClassMake, CopiesOwnTheirPixels) {
  const BmpPicture bitmap = Gradient(4, 4);
  PictClass original(&bitmap);
  original.FileName = "a.png";
  const Pt3D corners[4] = {{1, 2, 0}, {5, 6, 0}, {1, 6, 0}, {5, 2, 0}};
  original.AssignPoints(corners, 4);

  std::unique_ptr<PictClass> copy(PictClass::CopyConstruct(original));
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->Header.EntityId, original.Header.EntityId);
  EXPECT_EQ(copy->FileName, "a.png");
  EXPECT_EQ(copy->Pts[1].x, 5.0);

  PictClass assigned;
  const std::int32_t ownId = assigned.Header.EntityId;
  assigned = original;
  EXPECT_EQ(assigned.Header.EntityId, ownId);
  EXPECT_EQ(assigned.Pixels, original.Pixels);

  // AssignFrom makes a new entity of the picture: a fresh id, not selected.
  original.Header.Selected = 1;
  PictClass taken;
  taken.AssignFrom(original);
  EXPECT_NE(taken.Header.EntityId, original.Header.EntityId);
  EXPECT_EQ(taken.Header.Selected, 0);
  EXPECT_EQ(taken.Pixels, original.Pixels);
  EXPECT_EQ(taken.NumDefPts, 4);
  original.Header.Selected = 0;

  original.Pixels[0] ^= 0xFF;
  original.Pts[1].x = 99;
  EXPECT_NE(copy->Pixels[0], original.Pixels[0]);
  EXPECT_NE(assigned.Pixels[0], original.Pixels[0]);
  EXPECT_NE(taken.Pixels[0], original.Pixels[0]);
  EXPECT_EQ(assigned.Pts[1].x, 5.0);
  EXPECT_EQ(taken.Pts[1].x, 5.0);
}

TEST(PictClassMake, TransformedCopyMovesTheCorners) {
  const BmpPicture bitmap = Gradient(2, 2);
  PictClass original(&bitmap);
  Xform3D move;
  move.Translate(10, 0, 0);
  std::unique_ptr<EntData> copy(original.Copy(move));
  ASSERT_TRUE(copy);
  auto* picture = dynamic_cast<PictClass*>(copy.get());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Pts[1].x, 12.0);
  EXPECT_EQ(picture->Pixels, original.Pixels);
}

TEST_F(PictureFiles, SavedFilesReadBackWithTheSamePixels) {
  const BmpPicture bitmap = Gradient(23, 9);
  PictClass picture(&bitmap);
  for (const char* name : {"p.bmp", "p.png", "p.BMP", "p.tif"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(picture.SaveToFile(Path(name).c_str()), 1);
    PictClass loaded(Path(name).c_str(), 0);
    ASSERT_FALSE(loaded.Failed());
    EXPECT_EQ(loaded.Width, 23);
    EXPECT_EQ(loaded.Height, 9);
    EXPECT_EQ(loaded.Pixels, picture.Pixels);
    EXPECT_EQ(loaded.FileName, name);
    EXPECT_EQ(loaded.Pts[1].x, 23.0);
  }
}

TEST_F(PictureFiles, UnreadableFilesAndUnknownFormatsFail) {
  const BmpPicture bitmap = Gradient(3, 3);
  PictClass picture(&bitmap);
  // A name the image library does not know goes to the renderer's writer,
  // which reports a file it cannot open.
  EXPECT_EQ(picture.SaveToFile(Path("missing-folder/p.nosuchformat").c_str()), 0);
  EXPECT_EQ(picture.SaveToFile(Path("missing-folder/p.bmp").c_str()), 0);
  EXPECT_FALSE(fs::exists(Path("missing-folder")));

  {
    PictClassFilePtr f(std::fopen(Path("junk.png").c_str(), "wb"));
    std::fputs("not a picture at all", f.get());
  }
  {
    PictClassFilePtr f(std::fopen(Path("cut.bmp").c_str(), "wb"));
    std::fputs("BM\x10\x00", f.get());
  }
  for (const char* name : {"junk.png", "cut.bmp", "absent.png"}) {
    SCOPED_TRACE(name);
    PictClass loaded(Path(name).c_str(), 0);
    EXPECT_TRUE(loaded.Failed());
    EXPECT_FALSE(loaded.HasPixels());
  }
  PictClass none(nullptr, 0);
  EXPECT_TRUE(none.Failed());
}

TEST_F(PictureFiles, LargeImagesAreScaledDownToFit) {
  BmpPicture wide;
  wide.width = 4100;
  wide.height = 10;
  wide.pixels.assign(4100 * 10, 0x00123456);
  ASSERT_TRUE(SaveBitmapToImageFile(Path("wide.png").c_str(), wide));
  PictClass loaded(Path("wide.png").c_str(), 0);
  ASSERT_FALSE(loaded.Failed());
  EXPECT_EQ(loaded.Width, 2048);
  EXPECT_EQ(loaded.Height, 4);
  EXPECT_EQ(loaded.Pixels[0], 0x12);
}

// Records: written with SaveData and read back with LoadData from the same
// position of one stream.
class PictureRecord : public ::testing::Test {
 protected:
  void SetUp() override { stream_.reset(std::tmpfile()); }

  std::vector<std::uint8_t> Write(PictClass& picture, short mode, short fileVersion) {
    std::FILE* f = stream_.get();
    std::rewind(f);
    picture.SaveData(f, mode, fileVersion);
    std::fputs("AFTER\n", f);
    const long size = std::ftell(f);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::rewind(f);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::rewind(f);
    ModelTextResetLevel();
    return bytes;
  }

  // A fresh stream holding exactly these bytes, positioned at its start.
  std::FILE* Holding(const std::vector<std::uint8_t>& bytes) {
    stream_.reset(std::tmpfile());
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream_.get());
    std::rewind(stream_.get());
    ModelTextResetLevel();
    return stream_.get();
  }

  PictClassFilePtr stream_;
};

TEST_F(PictureRecord, RoundTripsInBothFormsAndRecordVersions) {
  struct Case {
    const char* name;
    short mode;
    short fileVersion;
    bool keepsOffset;
  };
  const Case cases[] = {
      {"binary, planes only", kModelStreamBinary, 8, false},
      {"binary, with corners", kModelStreamBinary, 10, true},
      {"text, planes only", kModelStreamText, 8, false},
      {"text, with corners", kModelStreamText, 10, true},
  };
  // Long runs code, noise stays raw: both plane forms travel.
  BmpPicture bitmap = Gradient(40, 30);
  for (int i = 0; i < 600; ++i) bitmap.pixels[static_cast<std::size_t>(i)] = 0x00FF0000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictClass picture(&bitmap);
    picture.FileName = "photo.png";
    picture.FileFolder = "/home/user/pictures/";
    picture.DisplayStyle = PictClass::kStyleIcon;
    picture.OffsetX = 0.25;
    const Pt3D corners[4] = {{1, 2, 3}, {41, 32, 3}, {1, 32, 3}, {41, 2, 3}};
    picture.AssignPoints(corners, 4);
    Write(picture, c.mode, c.fileVersion);

    PictClass loaded;
    ASSERT_EQ(loaded.LoadData(stream_.get(), c.mode), kEntKeep);
    EXPECT_FALSE(loaded.Failed());
    EXPECT_EQ(loaded.Width, 40);
    EXPECT_EQ(loaded.Height, 30);
    EXPECT_EQ(loaded.Pixels, picture.Pixels);
    EXPECT_EQ(loaded.FileName, "photo.png");
    EXPECT_EQ(loaded.FileFolder, "/home/user/pictures/");
    EXPECT_EQ(loaded.DisplayStyle, PictClass::kStyleIcon);
    EXPECT_EQ(loaded.OffsetX, c.keepsOffset ? 0.25 : 0.0);
    // Without corners in the record they come from the common header.
    EXPECT_EQ(loaded.Pts[1].x, c.keepsOffset ? 41.0 : 0.0);
    char after[8] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, stream_.get()));
    EXPECT_STREQ(after, "AFTER\n");
  }
}

TEST_F(PictureRecord, PictureWithoutPixelsIsRefusedAndSteppedOver) {
  PictClass empty;
  Write(empty, kModelStreamBinary, 10);
  PictClass loaded;
  EXPECT_EQ(loaded.LoadData(stream_.get(), kModelStreamBinary), kEntSkip);
  EXPECT_TRUE(loaded.Failed());
  char after[8] = {};
  ASSERT_TRUE(std::fgets(after, sizeof after, stream_.get()));
  EXPECT_STREQ(after, "AFTER\n");
}

// Offsets of the binary record: length 4, version 2, two names of 255,
// attributes 12, size 4, flags 2, four longs 16, then the plane sizes.
constexpr std::size_t kPlaneSizesAt = 4 + 2 + 255 + 255 + 12 + 4 + 2 + 16;
constexpr std::size_t kWidthAt = 4 + 2 + 255 + 255 + 12;

void PutLong(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t v) {
  // The binary model is big-endian.
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

TEST_F(PictureRecord, DamagedSizesAreRefusedBeforeAllocating) {
  const BmpPicture bitmap = Gradient(16, 16);
  PictClass picture(&bitmap);
  const std::vector<std::uint8_t> good = Write(picture, kModelStreamBinary, 10);
  struct Case {
    const char* name;
    std::size_t at;
    std::int32_t value;
    bool shortValue;
  };
  const Case cases[] = {
      {"a plane larger than the file", kPlaneSizesAt, 0x7FFFFFF0, false},
      {"a raw plane larger than the file", kPlaneSizesAt + 4, -0x7FFFFFF0, false},
      {"the smallest length", kPlaneSizesAt + 8, INT32_MIN, false},
      {"a plane shorter than the picture", kPlaneSizesAt, -10, false},
      {"a picture larger than its planes", kWidthAt, 0x7FFF, true},
      {"a packed block larger than the file", kPlaneSizesAt - 12, 0x40000000, false},
      {"a negative packed block", kPlaneSizesAt - 12, -5, false},
      {"a bitmap that is not a BMP", kPlaneSizesAt - 4, 100, false},
      {"an unknown version", 4, 0x7F00, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    if (c.shortValue) {
      bytes[c.at] = static_cast<std::uint8_t>(c.value >> 8);
      bytes[c.at + 1] = static_cast<std::uint8_t>(c.value);
    } else {
      PutLong(bytes, c.at, c.value);
    }
    PictClass loaded;
    EXPECT_EQ(loaded.LoadData(Holding(bytes), kModelStreamBinary), kEntSkip);
    EXPECT_TRUE(loaded.Failed());
    EXPECT_FALSE(loaded.HasPixels());
  }
}

TEST_F(PictureRecord, CutAndFlippedRecordsNeverOverrun) {
  // Every cut length and a flipped byte at every position: the reader keeps
  // a consistent picture or refuses it (run under AddressSanitizer).
  const BmpPicture bitmap = Gradient(9, 7);
  PictClass picture(&bitmap);
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    const std::vector<std::uint8_t> good = Write(picture, mode, 10);
    for (std::size_t cut = 0; cut + 6 < good.size(); ++cut) {
      PictClass loaded;
      const std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(cut));
      EXPECT_EQ(loaded.LoadData(Holding(part), mode), kEntSkip) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] ^= 0xA5;
      PictClass loaded;
      if (loaded.LoadData(Holding(bytes), mode) == kEntKeep) {
        ASSERT_FALSE(loaded.Failed());
        EXPECT_EQ(loaded.Pixels.size(), static_cast<std::size_t>(loaded.Width) * loaded.Height * 4) << at;
      } else {
        EXPECT_TRUE(loaded.Failed());
      }
    }
  }
}

}  // namespace

namespace {

// A picture whose pixels differ in colour and alpha.
PictClass Translucent(int w, int h) {
  const BmpPicture bitmap = Gradient(w, h);
  PictClass picture(&bitmap);
  for (std::size_t i = 0; i < picture.Pixels.size(); i += 4) picture.Pixels[i + 3] = static_cast<std::uint8_t>(i * 13 % 256);
  return picture;
}

struct NativeOnlyScope {
  explicit NativeOnlyScope(bool on) { prefs.filePrefs.NativeOnly = on ? 1 : 0; }
  PrefsMgr prefs;
};

TEST_F(PictureRecord, RecordFormByFileVersionKeepsEveryPixel) {
  struct Case {
    const char* name;
    short mode;
    short fileVersion;
    bool nativeOnly;
    std::int16_t recordVersion;
    bool keepsAlpha;  // else every pixel comes back opaque
    bool readable;
  };
  const Case cases[] = {
      {"binary, file 8: planes", kModelStreamBinary, 8, false, 1, false, true},
      {"text, file 8: planes", kModelStreamText, 8, false, 1, false, true},
      {"binary, file 8, native only: nothing to read", kModelStreamBinary, 8, true, 1, false, false},
      {"binary, file 9: planes and buffer", kModelStreamBinary, 9, false, 3, true, true},
      {"text, file 9: planes and buffer", kModelStreamText, 9, false, 3, true, true},
      {"binary, file 9, native only: buffer", kModelStreamBinary, 9, true, 3, true, true},
      {"binary, file 10: planes and PNG", kModelStreamBinary, 10, false, 4, true, true},
      {"text, file 10: planes and PNG", kModelStreamText, 10, false, 4, true, true},
      {"binary, file 12, native only: PNG", kModelStreamBinary, 12, true, 4, true, true},
      {"text, file 12, native only: PNG", kModelStreamText, 12, true, 4, true, true},
  };
  PictClass picture = Translucent(37, 21);
  const Pt3D corners[4] = {{1, 2, 3}, {38, 23, 3}, {1, 23, 3}, {38, 2, 3}};
  picture.AssignPoints(corners, 4);
  std::vector<std::uint8_t> opaque = picture.Pixels;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NativeOnlyScope prefs(c.nativeOnly);
    const std::vector<std::uint8_t> bytes = Write(picture, c.mode, c.fileVersion);
    if (c.mode == kModelStreamBinary) {
      ASSERT_GT(bytes.size(), 6u);
      EXPECT_EQ((bytes[4] << 8) | bytes[5], c.recordVersion);
      if (c.nativeOnly) {
        for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ(bytes[kPlaneSizesAt + k], 0) << "no planes";
      }
    }
    PictClass loaded;
    if (!c.readable) {
      EXPECT_EQ(loaded.LoadData(stream_.get(), c.mode), kEntSkip);
      EXPECT_TRUE(loaded.Failed());
    } else {
      ASSERT_EQ(loaded.LoadData(stream_.get(), c.mode), kEntKeep);
      EXPECT_EQ(loaded.Width, 37);
      EXPECT_EQ(loaded.Height, 21);
      EXPECT_EQ(loaded.BitsPerPixel, 32);
      EXPECT_TRUE(loaded.Pixels == (c.keepsAlpha ? picture.Pixels : opaque)) << "pixel-exact";
      if (c.recordVersion >= 3) {
        EXPECT_EQ(loaded.Pts[1].x, 38.0);
      }
    }
    char after[8] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, stream_.get()));
    EXPECT_STREQ(after, "AFTER\n");
  }
}

TEST_F(PictureRecord, PixelsThatCannotBecomeAnImageFailTheSave) {
  PictClass picture = Translucent(8, 8);
  picture.Pixels.resize(picture.Pixels.size() - 4);
  EXPECT_EQ(picture.SaveData(stream_.get(), kModelStreamBinary, 10), 0);
  PictClass empty;
  EXPECT_EQ(empty.SaveData(stream_.get(), kModelStreamBinary, 10), kEntKeep) << "an empty picture has nothing to lose";
}

TEST_F(PictureRecord, UndecodablePngKeepsThePlanes) {
  PictClass picture = Translucent(6, 5);
  std::vector<std::uint8_t> bytes = Write(picture, kModelStreamBinary, 10);
  // The IDAT chunk's data is the first byte after the PNG header chunk.
  const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(idat), std::end(idat));
  ASSERT_NE(at, bytes.end());
  for (int k = 4; k < 12; ++k) *(at + k) ^= 0x5A;
  PictClass loaded;
  ASSERT_EQ(loaded.LoadData(Holding(bytes), kModelStreamBinary), kEntKeep);
  EXPECT_EQ(loaded.Width, 6);
  EXPECT_EQ(loaded.ToBitmap().pixels, picture.ToBitmap().pixels);
}

TEST(PictClassMake, ColourPictureAndPixelRows) {
  PictClass colour(10, 20, 30);
  ASSERT_FALSE(colour.Failed());
  EXPECT_EQ(colour.Width, 256);
  EXPECT_EQ(colour.Height, 256);
  EXPECT_EQ(colour.Pixels.size(), 262144u);
  const std::uint8_t* p = colour.PixelAt(255, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0] + p[1] * 256 + p[2] * 65536 + p[3] * 16777216u, 10u + 20 * 256 + 30 * 65536 + 255u * 16777216u);
  EXPECT_EQ(colour.PixelAt(256, 0), nullptr);

  // The bitmap's top row is the buffer's last.
  BmpPicture bitmap;
  bitmap.width = 2;
  bitmap.height = 2;
  bitmap.pixels = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
  PictClass picture(&bitmap);
  const std::vector<std::uint8_t> expected = {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255};
  EXPECT_EQ(picture.Pixels, expected);
}

// Renderer images run from the top row down; a picture of one keeps the
// bottom row first, makes only the exact transparent colour clear, and
// gives the same image back.
TEST(PictClassMake, RendererImagesBothWays) {
  RenderImage image(3, 2);
  ASSERT_FALSE(image.Empty());
  image.SetPixel(0, 0, 251, 252, 253);
  image.SetPixel(1, 0, 251, 252, 254);
  image.SetPixel(2, 1, 9, 8, 7);
  PictClass picture(image);
  ASSERT_FALSE(picture.Failed());
  EXPECT_EQ(picture.Width, 3);
  EXPECT_EQ(picture.Height, 2);
  EXPECT_EQ(picture.PixelAt(0, 0)[3], 0) << "the transparent colour is clear";
  EXPECT_EQ(picture.PixelAt(1, 0)[3], 255) << "a near colour is not";
  EXPECT_EQ(picture.Pixels[8], 9) << "the image's bottom row starts the buffer";
  EXPECT_EQ(picture.Pixels[8 + 3], 255);
  ASSERT_TRUE(picture.BuildRendererImage());
  const RenderImage* back = picture.GetRendererImage();
  ASSERT_NE(back, nullptr);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t a[3], b[3];
      ASSERT_TRUE(image.GetPixel(x, y, &a[0], &a[1], &a[2]));
      ASSERT_TRUE(back->GetPixel(x, y, &b[0], &b[1], &b[2]));
      EXPECT_EQ(std::vector<std::uint8_t>(a, a + 3), std::vector<std::uint8_t>(b, b + 3)) << x << "," << y;
    }
  // Copies take neither the renderer's image nor its primitive.
  const PictClass copy(picture);
  EXPECT_EQ(copy.GetRendererImage(), nullptr);

  // Sides are kept in 16 bits: a wider image makes no picture.
  EXPECT_TRUE(PictClass(RenderImage(40000, 1)).Failed());
  EXPECT_TRUE(PictClass(RenderImage()).Failed());
  EXPECT_FALSE(image.SetPixel(3, 0, 1, 2, 3));
}

// The renderer's own files are read and written through the kit: a file
// that is not there makes no picture, a written one reads back as a picture
// and converts; views are not rendered yet.
TEST(PictClassMake, TheRenderersFilesReadBackAndViewsAreNotRendered) {
  EXPECT_TRUE(RendererImagesAvailable());
  const std::string folder = zoltest::MakeTempFolder("renderer-files");
  EXPECT_TRUE(RenderImage((folder + "/none.lwi").c_str()).Empty());
  EXPECT_TRUE(PictClass((folder + "/none.lwi").c_str(), 0).Failed());
  EXPECT_EQ(ConvertImageFile((folder + "/none.lwi").c_str(), (folder + "/none.png").c_str()), 0);
  RenderImage image(2, 2);
  image.SetPixel(1, 0, 200, 10, 20);
  const std::string path = folder + "/picture.lwi";
  ASSERT_TRUE(image.WriteFile(path.c_str()));
  EXPECT_FALSE(image.WriteFile((folder + "/no/such/folder/picture.lwi").c_str())) << "a failed open is reported";
  const PictClass picture(path.c_str(), 0);
  ASSERT_FALSE(picture.Failed());
  EXPECT_EQ(picture.PixelAt(1, 0)[0], 200);
  EXPECT_EQ(ConvertImageFile(path.c_str(), (folder + "/picture.png").c_str()), 1);
  EXPECT_EQ(DrawAuxViewPicture(nullptr), 0);
}

int gTextureDraws = 0, gDeviceDraws = 0;

// Which road a picture is drawn on: the texture for four corners on the
// screen, the device while printing and for pictures of two corners; a
// window background stays in its OpenGL frame also while printing; other
// counts of corners draw nothing.
TEST(PictClassDraw, TheRoadByCornersAndPrinting) {
  const PictureDrawHooks saved = CurrentPictureDrawHooks();
  PictureDrawHooks hooks;
  hooks.drawGeometry = [](PictClass&, short) { ++gTextureDraws; };
  InstallPictureDrawHooks(hooks);
  InstallPictureDeviceDrawing([](PictClass&, short) { ++gDeviceDraws; });
  AppContext context;
  AppContext* savedContext = globals;
  globals = &context;
  const struct {
    int corners;
    bool printing, inModel;
    int texture, device;
  } cases[] = {{4, false, true, 1, 0}, {4, true, true, 0, 1}, {4, true, false, 1, 0},
               {2, false, true, 0, 1}, {2, true, true, 0, 1}, {3, false, true, 0, 0}, {1, false, true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corners << " corners, printing " << c.printing << ", in model " << c.inModel);
    PictClass picture(1, 2, 3);
    const Pt3D corners[4] = {{0, 0, 0}, {4, -3, 0}, {0, -3, 0}, {4, 0, 0}};
    picture.AssignPoints(corners, c.corners);
    picture.InModel = c.inModel ? 1 : 0;
    context.Printing = c.printing ? 1 : 0;
    gTextureDraws = gDeviceDraws = 0;
    picture.DrawGeometry(1);
    EXPECT_EQ(gTextureDraws, c.texture);
    EXPECT_EQ(gDeviceDraws, c.device);
  }
  globals = savedContext;
  InstallPictureDeviceDrawing(nullptr);
  InstallPictureDrawHooks(saved);
}

TEST(PictureFormats, ExtensionTable) {
  const struct {
    const char* name;
    int format;
  } cases[] = {
      {"Photo.JPG", FIF_JPEG}, {"photo.jpeg", FIF_JPEG}, {"photo.jpe", FIF_JPEG}, {"a.jif", FIF_JPEG},
      {"archive.tar.gz", -1},  {"png", FIF_PNG},         {"dir.v2/pic.TIFF", FIF_TIFF}, {"x.targa", FIF_TARGA},
      {"x.lbm", FIF_LBM},      {"x.iff", FIF_LBM},       {"x.g3", FIF_FAXG3},       {"x.hdr", FIF_HDR},
      {"x.sgi", FIF_SGI},      {"x.lwi", -1},            {"noextension", -1},       {"x.", -1},
      {"x.wbmp", FIF_WBMP},    {"x.bmp", FIF_BMP},       {"x.ico", FIF_ICO},        {"x.gif", FIF_GIF},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageFormatFromFileName(c.name), c.format) << c.name;
  EXPECT_EQ(ImageFormatFromFileName(nullptr), -1);
}

// Writes an image of w by h pixels in the format its name selects, straight
// through the image library.
void WriteImage(const std::string& path, int w, int h, int bpp, std::uint8_t alpha) {
  FIBITMAP* image = FreeImage_Allocate(w, h, bpp);
  ASSERT_NE(image, nullptr);
  // Large images stay black: only their size matters.
  for (int y = 0; y < h && static_cast<std::int64_t>(w) * h < 100000; ++y) {
    BYTE* line = FreeImage_GetScanLine(image, y);
    for (int x = 0; x < w; ++x) {
      BYTE* p = line + x * (bpp / 8);
      p[FI_RGBA_RED] = static_cast<BYTE>(x);
      p[FI_RGBA_GREEN] = static_cast<BYTE>(y);
      p[FI_RGBA_BLUE] = 77;
      if (bpp == 32) p[FI_RGBA_ALPHA] = alpha ? static_cast<BYTE>(x * alpha % 256) : 0;
    }
  }
  ASSERT_TRUE(FreeImage_Save(static_cast<FREE_IMAGE_FORMAT>(ImageFormatFromFileName(path.c_str())), image, path.c_str(), 0));
  FreeImage_Unload(image);
}

// Images of 16 bits a colour are no high dynamic range: they are cut to 8
// bits with their alpha, not tone-mapped (which washed them out and lost
// the alpha).
TEST_F(PictureFiles, SixteenBitColoursKeepTheirValuesAndAlpha) {
  FIBITMAP* wide = FreeImage_AllocateT(FIT_RGBA16, 2, 1);
  ASSERT_NE(wide, nullptr);
  auto* line = reinterpret_cast<FIRGBA16*>(FreeImage_GetScanLine(wide, 0));
  line[0] = FIRGBA16{0xFFFF, 0x0000, 0x0000, 0xFFFF};
  line[1] = FIRGBA16{0x8080, 0x4040, 0x2020, 0x0000};
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, wide, Path("wide.png").c_str(), 0));
  FreeImage_Unload(wide);
  PictClass picture(Path("wide.png").c_str(), 0);
  ASSERT_FALSE(picture.Failed());
  const std::vector<std::uint8_t> expected = {255, 0, 0, 255, 128, 64, 32, 0};
  EXPECT_EQ(picture.Pixels, expected);
  ASSERT_EQ(ConvertImageFile(Path("wide.png").c_str(), Path("narrow.png").c_str()), 1);
  EXPECT_EQ(PictClass(Path("narrow.png").c_str(), 0).Pixels, expected);
}

TEST_F(PictureFiles, AlphaOnReading) {
  WriteImage(Path("rgb.bmp"), 5, 4, 24, 0);
  WriteImage(Path("alpha.png"), 5, 4, 32, 51);
  WriteImage(Path("zero.png"), 5, 4, 32, 0);
  const struct {
    const char* name;
    bool alphaKept;
  } cases[] = {{"rgb.bmp", false}, {"alpha.png", true}, {"zero.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictClass picture(Path(c.name).c_str(), 0);
    ASSERT_FALSE(picture.Failed());
    ASSERT_EQ(picture.Width, 5);
    // Buffer row 0 is the image's bottom row, scan line 0.
    for (int x = 0; x < 5; ++x) {
      const std::uint8_t* p = &picture.Pixels[static_cast<std::size_t>(x) * 4];
      EXPECT_EQ(p[0], x);
      EXPECT_EQ(p[1], 0);
      EXPECT_EQ(p[2], 77);
      EXPECT_EQ(p[3], c.alphaKept ? x * 51 % 256 : 255);
    }
  }
}

TEST_F(PictureFiles, LargeFilesAreRescaledToTheLimit) {
  const struct {
    int w, h, expectW, expectH;
  } cases[] = {{4096, 1000, 2048, 500}, {1000, 3000, 682, 2048}, {2049, 2049, 2048, 2048},
               {6000, 2, 2048, 1},      {2048, 7, 2048, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " by " + std::to_string(c.h));
    WriteImage(Path("big.png"), c.w, c.h, 24, 0);
    PictClass picture(Path("big.png").c_str(), 0);
    ASSERT_FALSE(picture.Failed());
    EXPECT_EQ(picture.Width, c.expectW);
    EXPECT_EQ(picture.Height, c.expectH);
    EXPECT_EQ(picture.Pixels.size(), static_cast<std::size_t>(c.expectW) * c.expectH * 4);
    EXPECT_EQ(picture.Pts[1].x, c.expectW);
  }
  PictClass small(3, 3, 3);
  EXPECT_FALSE(small.Rescale(0, 5));
  EXPECT_FALSE(small.Rescale(5, 32768));
  EXPECT_EQ(small.Width, 256);
  EXPECT_TRUE(small.Rescale(3, 1));
  EXPECT_EQ(small.Pixels.size(), 12u);
}

TEST_F(PictureFiles, EachFormatGetsItsConversion) {
  PictClass picture = Translucent(40, 30);
  const struct {
    const char* name;
    unsigned bpp, width;
    FREE_IMAGE_TYPE type;
  } cases[] = {
      {"p.png", 32, 40, FIT_BITMAP}, {"p.ico", 32, 128, FIT_BITMAP}, {"p.jpg", 24, 40, FIT_BITMAP},
      {"p.ppm", 24, 40, FIT_BITMAP}, {"p.wbmp", 1, 40, FIT_BITMAP},  {"p.gif", 8, 40, FIT_BITMAP},
      {"p.hdr", 96, 40, FIT_RGBF},   {"p.tif", 32, 40, FIT_BITMAP},  {"p.tga", 32, 40, FIT_BITMAP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(picture.SaveToFile(Path(c.name).c_str()), 1);
    const auto format = static_cast<FREE_IMAGE_FORMAT>(ImageFormatFromFileName(c.name));
    FIBITMAP* saved = FreeImage_Load(format, Path(c.name).c_str(), 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(saved), c.bpp);
    EXPECT_EQ(FreeImage_GetWidth(saved), c.width);
    EXPECT_EQ(FreeImage_GetImageType(saved), c.type);
    FreeImage_Unload(saved);
    // Converting the file into another gives the same picture again.
    ASSERT_EQ(ConvertImageFile(Path(c.name).c_str(), Path("again.png").c_str()), 1);
    PictClass again(Path("again.png").c_str(), 0);
    ASSERT_FALSE(again.Failed());
    EXPECT_EQ(again.Width, static_cast<int>(c.width));
  }
  PictClass reread(Path("p.png").c_str(), 0);
  EXPECT_EQ(reread.Pixels, picture.Pixels) << "PNG keeps every colour and alpha";
  EXPECT_EQ(picture.SaveToFile(Path("p.lwi").c_str()), 1) << "the renderer's own format";
  EXPECT_EQ(ConvertImageFile(Path("absent.png").c_str(), Path("b.png").c_str()), 0);
  EXPECT_EQ(ConvertImageFile(Path("p.png").c_str(), Path("b.lwi").c_str()), 1);
  const PictClass lwi(Path("b.lwi").c_str(), 0);
  ASSERT_FALSE(lwi.Failed());
  EXPECT_EQ(lwi.Width, picture.Width);
}

}  // namespace

namespace {

TEST(PictClassTransform, StretchMovesTheCornerAndItsSides) {
  // Corners 0 (top left), 1 (bottom right), 2 (bottom left), 3 (top right).
  const Pt3D start[4] = {{0, 10, 0}, {20, 0, 0}, {0, 0, 0}, {20, 10, 0}};
  const struct {
    const char* name;
    std::vector<std::int32_t> refs;
    Pt3D shift;
    Pt3D expected[4];
  } cases[] = {
      {"corner 0 by (1, 1)", {0}, {1, 1, 0}, {{1, 11, 0}, {20, 0, 0}, {1, 0, 0}, {20, 11, 0}}},
      {"corner 1 by (2, -3)", {1}, {2, -3, 0}, {{0, 10, 0}, {22, -3, 0}, {0, -3, 0}, {22, 10, 0}}},
      {"corner 3 right by 4", {3}, {4, 0, 0}, {{0, 10, 0}, {24, 0, 0}, {0, 0, 0}, {24, 10, 0}}},
      {"a side that would close is taken back", {0}, {0, -10, 0}, {{0, 10, 0}, {20, 0, 0}, {0, 0, 0}, {20, 10, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictClass picture(4, 5, 6);
    picture.AssignPoints(start, 4);
    picture.SetPointRefs(static_cast<int>(c.refs.size()), c.refs.data(), 0);
    XformRequest request;
    request.mode = kXformReferencedPoints;
    request.xform.Translate(c.shift.x, c.shift.y, c.shift.z);
    picture.Transform(request);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(picture.Pts[i].x, c.expected[i].x, 1e-12) << "corner " << i;
      EXPECT_NEAR(picture.Pts[i].y, c.expected[i].y, 1e-12) << "corner " << i;
    }
  }
  // Without a reference list every corner moves.
  PictClass picture(4, 5, 6);
  picture.AssignPoints(start, 4);
  XformRequest request;
  request.mode = kXformReferencedPoints;
  request.xform.Translate(3, 0, 0);
  picture.Transform(request);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(picture.Pts[i].x, start[i].x + 3) << i;
}

}  // namespace

namespace {

TEST_F(PictureFiles, FileRecordsLoadToBitmaps) {
  PictClass picture(9, 8, 7);
  ASSERT_EQ(picture.SaveToFile(Path("p.png").c_str()), 1);
  ASSERT_EQ(picture.SaveToFile(Path("p.tga").c_str()), 1);
  {
    PictClassFilePtr f(std::fopen(Path("p.lwi").c_str(), "wb"));
    std::fputs("x", f.get());
  }
  const struct {
    const char* name;
    bool available;
  } cases[] = {{"p.png", true}, {"p.tga", true}, {"absent.png", false}, {"p.lwi", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileSpec file((dir_.string() + "/").c_str(), c.name);
    EXPECT_EQ(IsPictureFileAvailable(file), c.available);
    BmpPicture bitmap;
    int w = -1, h = -1;
    EXPECT_EQ(LoadImageToBitmap(file, bitmap, &w, &h), c.available ? 1 : 0);
    EXPECT_EQ(w, c.available ? 256 : 0);
    EXPECT_EQ(h, c.available ? 256 : 0);
    if (c.available) {
      ASSERT_EQ(bitmap.pixels.size(), 65536u);
      EXPECT_EQ(bitmap.pixels[0], 0x090807u);
    }
  }
}

}  // namespace
