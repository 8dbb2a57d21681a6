// Picture entities: made from bitmaps and image files, deep copies, and the
// model-file record in both stream forms, including damaged records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/FileSpec.h"
#include "drafting/PictClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"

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
    ASSERT_EQ(picture.Pixels.size(), static_cast<std::size_t>(c.w * c.h * 3));
    // Three bytes per pixel in the order red, green, blue.
    const std::uint32_t last = bitmap.pixels.back();
    EXPECT_EQ(picture.Pixels[picture.Pixels.size() - 3], last >> 16);
    EXPECT_EQ(picture.Pixels[picture.Pixels.size() - 2], (last >> 8) & 0xFF);
    EXPECT_EQ(picture.Pixels[picture.Pixels.size() - 1], last & 0xFF);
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

  original.Pixels[0] ^= 0xFF;
  original.Pts[1].x = 99;
  EXPECT_NE(copy->Pixels[0], original.Pixels[0]);
  EXPECT_NE(assigned.Pixels[0], original.Pixels[0]);
  EXPECT_EQ(assigned.Pts[1].x, 5.0);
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
  EXPECT_EQ(picture.SaveToFile(Path("p.nosuchformat").c_str()), 0);
  EXPECT_EQ(picture.SaveToFile(Path("missing-folder/p.bmp").c_str()), 0);
  EXPECT_FALSE(fs::exists(Path("p.nosuchformat")));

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
        EXPECT_EQ(loaded.Pixels.size(), static_cast<std::size_t>(loaded.Width) * loaded.Height * 3) << at;
      } else {
        EXPECT_TRUE(loaded.Failed());
      }
    }
  }
}

}  // namespace
