// Sound entities: their record in both stream forms with and without a
// picture, damaged pictures and later versions stepped over, copies and
// undo sharing one picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/BmpStream.h"
#include "cad_entities/core/EntList.h"
#include "drafting/SoundClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"
#include "undo/UndoManager.h"

namespace {

// Writes sound entities to temporary files, reads them back, and follows one picture through
// copies and undo. MakeSound fills the fields with distinct values, Written saves the record with
// a marker line behind it, and SoundClassAtMarker tells whether the reader stopped exactly there.
// The picture bytes are held by a shared pointer to constant data, so copies and snapshots can use
// the same bytes and keep them alive when the sound lets go.
struct SoundClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using SoundClassFilePtr = std::unique_ptr<std::FILE, SoundClassFileCloser>;

// Stopping too early leaves record bytes in front of the marker and stopping too late cuts into
// it, so either fails the comparison. At the end of the file the answer is false.
bool SoundClassAtMarker(std::FILE* f) {
  char line[16] = {};
  if (!std::fgets(line, sizeof line, f)) return false;
  return std::strncmp(line, "AFTER", 5) == 0;
}

SoundClass::PictureBytes SmallPicture() {
  BmpPicture picture;
  picture.width = 3, picture.height = 2;
  // Six values for 3 by 2 pixels; the count has to match the width and height set above.
  picture.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x101010, 0x202020, 0x303030};
  return std::make_shared<const std::vector<std::uint8_t>>(EncodeBmp(picture));
}

std::unique_ptr<SoundClass> MakeSound(SoundClass::PictureBytes picture) {
  // The 1234 is the stored PictureSize. It is unrelated to the real byte count and has to survive
  // even when there is no picture.
  auto sound = std::make_unique<SoundClass>(std::move(picture), 1234);
  const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
  sound->AssignPoints(points, 2);
  sound->Own.SoundFile = FileSpec("/sounds/", "bell.wav");
  sound->Own.SoundFile.volumeCode = -3;
  sound->Own.SoundFile.folderCode = 77;
  sound->Own.SoundFileWord = 99;
  sound->Own.SoundFlag = 5;
  return sound;
}

// The record, then a marker line the reader must stop right before.
SoundClassFilePtr Written(SoundClass& sound, short mode) {
  SoundClassFilePtr f(std::tmpfile());
  // The text codec keeps its level between calls, so it is reset before writing and again before
  // reading; a level left over from one would carry into the other.
  ModelTextResetLevel();
  EXPECT_EQ(sound.SaveData(f.get(), mode, 10), kEntKeep);
  std::fputs("AFTER\n", f.get());
  // Going back to the start is also what C requires between writing to a stream and reading from
  // it.
  std::rewind(f.get());
  ModelTextResetLevel();
  return f;
}

TEST(SoundRecord, RoundTripsInBothFormsWithAndWithoutAPicture) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    for (bool withPicture : {true, false}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " picture " << withPicture);
      auto written = MakeSound(withPicture ? SmallPicture() : nullptr);
      SoundClassFilePtr f = Written(*written, mode);
      SoundClass read;
      ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
      EXPECT_EQ(read.Own.SoundFile.Name(), "bell.wav");
      EXPECT_EQ(read.Own.SoundFile.volumeCode, -3);
      EXPECT_EQ(read.Own.SoundFile.folderCode, 77);
      EXPECT_EQ(read.Own.SoundFileWord, 99);
      EXPECT_EQ(read.Own.SoundFlag, 5);
      EXPECT_EQ(read.Own.PictureSize, 1234);
      if (withPicture) {
        ASSERT_NE(read.Own.Picture, nullptr);
        // Compares the bytes, not the pointers: the loaded sound has its own copy of the picture.
        EXPECT_EQ(*read.Own.Picture, *written->Own.Picture);
      } else {
        EXPECT_EQ(read.Own.Picture, nullptr);
      }
      EXPECT_TRUE(SoundClassAtMarker(f.get()));
    }
  }
}

TEST(SoundRecord, DamagedPicturesAndLaterVersionsLeaveTheFileReadable) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> picture;  // raw bytes where the picture goes
    std::int16_t version;
    short expected;
  };
  std::vector<std::uint8_t> badHeader = *SmallPicture();
  // Bytes 2 to 5 of a BMP file hold its size with the lowest byte first, so these give 0x7FFFFFFF,
  // far more than the record contains.
  badHeader[2] = 0xFF, badHeader[3] = 0xFF, badHeader[4] = 0xFF, badHeader[5] = 0x7F;  // size past the record
  badHeader[14] = 0x99;                                                              // no known header size
  std::vector<std::uint8_t> notBmp(40, 'x');
  const Case cases[] = {{"a damaged header", badHeader, 1, kEntKeep},
                        {"bytes that are no picture", notBmp, 1, kEntKeep},
                        {"a later record version", *SmallPicture(), 2, kEntSkip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundClassFilePtr f(std::tmpfile());
    const short mode = kModelStreamBinary;
    // The record is put together field by field so that the version and the picture bytes can be
    // chosen freely. The length opened here is closed just before the marker, so it spans the
    // whole record.
    const long field = ModelWriteLengthBegin(f.get(), mode);
    ModelWriteShort(f.get(), mode, c.version);
    std::vector<char> name(255, 0);
    ModelWriteBytes(f.get(), mode, name.data(), 255);
    ModelWriteBytes(f.get(), mode, name.data(), 255);
    ModelWriteShort(f.get(), mode, 0), ModelWriteLong(f.get(), mode, 0);
    ModelWriteShort(f.get(), mode, 0), ModelWriteLong(f.get(), mode, 0);
    ModelWriteChar(f.get(), mode, 1);
    ModelWriteLong(f.get(), mode, 8);
    ModelWriteBlock(f.get(), mode, c.picture.data(), static_cast<int>(c.picture.size()));
    ModelWriteLong(f.get(), mode, 0);
    ModelWriteLengthEnd(f.get(), mode, field);
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    SoundClass read;
    // A picture that cannot be read costs only the picture, and the sound itself is kept. A later
    // version makes the whole record be skipped. In both cases reading ends at the marker.
    EXPECT_EQ(read.LoadData(f.get(), mode), c.expected);
    EXPECT_EQ(read.Own.Picture, nullptr);
    EXPECT_TRUE(SoundClassAtMarker(f.get()));
  }
}

TEST(SoundCopies, ShareThePictureWhichOutlivesTheSound) {
  auto sound = MakeSound(SmallPicture());
  // Taken by value, so the last check still has something to compare with after the sound is gone.
  const std::vector<std::uint8_t> bytes = *sound->Own.Picture;
  std::unique_ptr<EntData> copy(sound->Copy(Xform3D().Translate(10, 0, 0)));
  auto* twin = dynamic_cast<SoundClass*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->NumDefPts, 2);
  EXPECT_DOUBLE_EQ(twin->Pts[1].x, 14);
  // Equal pointers, not just equal bytes: the copy shares the picture instead of duplicating it.
  EXPECT_EQ(twin->Own.Picture, sound->Own.Picture);
  EXPECT_EQ(twin->Own.SoundFile.Name(), "bell.wav");
  EXPECT_EQ(twin->Header.Selected, 0);
  sound.reset();
  EXPECT_EQ(*twin->Own.Picture, bytes);
}

TEST(SoundUndo, ASnapshotPutsTheFieldsBackAndKeepsThePictureAlive) {
  EntListClass list;
  UndoManager undo;
  gEntList = &list;
  gUndo = &undo;
  // Released from its unique_ptr because the list takes the sound over; keeping both would free it
  // twice.
  SoundClass* sound = MakeSound(SmallPicture()).release();
  list.Append(sound);
  const std::vector<std::uint8_t> bytes = *sound->Own.Picture;
  ASSERT_TRUE(undo.BeginGroup("Change ", 1));
  // The snapshot must be taken before the fields change, and inside the open group, for undo to
  // have the old values.
  sound->UndoAction(6, 0);
  // Drops the sound's own reference. After this the snapshot's reference keeps the bytes alive
  // until undo puts them back.
  sound->Own.Picture.reset();
  sound->Own.SoundFlag = 9;
  sound->Own.SoundFile = FileSpec("/other/", "horn.wav");
  ASSERT_TRUE(undo.CloseGroup());
  DoUndoCommand(0);
  ASSERT_NE(sound->Own.Picture, nullptr);
  EXPECT_EQ(*sound->Own.Picture, bytes);
  EXPECT_EQ(sound->Own.SoundFlag, 5);
  EXPECT_EQ(sound->Own.SoundFile.Name(), "bell.wav");
  DoRedoCommand(0);
  EXPECT_EQ(sound->Own.Picture, nullptr);
  EXPECT_EQ(sound->Own.SoundFlag, 9);
  EntData other;
  // A snapshot fits only a sound; given a plain entity, the call returns 0.
  EXPECT_EQ(SoundClass::RestoreSnapshot(&other, sound->Own), 0);
  // Undo is emptied while the sound still exists, then the list. The globals are cleared as well,
  // because both objects are locals that end with this test.
  undo.ClearAll();
  list.Clear(true);
  gUndo = nullptr;
  gEntList = nullptr;
}

TEST(SoundSymbol, SubtypesOneAndThreeShowTheSpeaker) {
  SoundClass sound;
  for (int subType : {0, 1, 2, 3, 4}) {
    sound.Header.SetSubType(static_cast<std::uint8_t>(subType));
    // The comparison with 1 or 3 as a whole chooses the number, so subtypes 0, 2 and 4 give 150.
    EXPECT_EQ(sound.SymbolPicture(), subType == 1 || subType == 3 ? 152 : 150) << subType;
  }
}

}  // namespace
