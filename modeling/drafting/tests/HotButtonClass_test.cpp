// Hot buttons: their record in both stream forms, a later record version
// skipped whole, and copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "drafting/HotButtonClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "math/Xform3D.h"

namespace {

struct HotButtonClassFileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using HotButtonClassFilePtr = std::unique_ptr<std::FILE, HotButtonClassFileCloser>;

// What follows the record in the stream: the reader must stop right before it.
bool HotButtonClassAtMarker(std::FILE* f) {
  // Reads one line and compares only its start, so the line end does not matter. Bytes left over
  // from the record would stand before the marker and make the comparison fail, and an exhausted
  // stream gives false.
  char line[16] = {};
  if (!std::fgets(line, sizeof line, f)) return false;
  return std::strncmp(line, "AFTER", 5) == 0;
}

TEST(HotButtonRecord, RoundTripsInBothForms) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    HotButtonClass written({1, 2, 3});
    written.SetLabel("Front view, then fit all of it");  // 30 characters
    written.Own.Width = 72;
    // The top bit belongs to none of the named actions used here. It must come back too, and it
    // would show a flag word that changes on its way through a signed type.
    written.Own.ActionFlags = HotButtonClass::kStandardView | HotButtonClass::kFitAll | 0x80000000u;
    written.Own.ViewChoice = 2;
    written.SetLayerName("Layer with spaces");
    HotButtonClassFilePtr f(std::tmpfile());
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveData(f.get(), mode, 10), kEntKeep);
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    HotButtonClass read;
    ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
    EXPECT_STREQ(read.Own.Label, "Front view, then fit all of it");
    EXPECT_EQ(read.Own.Width, 72);
    EXPECT_EQ(read.Own.ActionFlags, written.Own.ActionFlags);
    EXPECT_EQ(read.Own.ViewChoice, 2);
    EXPECT_STREQ(read.Own.LayerName, "Layer with spaces");
    EXPECT_TRUE(HotButtonClassAtMarker(f.get()));
  }
}

TEST(HotButtonRecord, LabelsAreCutToTheFieldAndReadTerminated) {
  HotButtonClass button;
  button.SetLabel("A label far longer than the thirty-one characters the field holds");
  // The field has 32 characters and the last is kept for the terminator, so 31 remain.
  EXPECT_EQ(std::strlen(button.Own.Label), 31u);
  // A record whose text fields carry no terminator.
  HotButtonClassFilePtr f(std::tmpfile());
  // Written by hand, since SetLabel always leaves a terminator. The order is the version, 32 label
  // characters, the numeric fields and 32 layer characters.
  const long field = ModelWriteLengthBegin(f.get(), kModelStreamBinary);
  ModelWriteShort(f.get(), kModelStreamBinary, 1);
  for (int i = 0; i < 32; ++i) ModelWriteChar(f.get(), kModelStreamBinary, 'x');
  ModelWriteShort(f.get(), kModelStreamBinary, 0);
  ModelWriteLong(f.get(), kModelStreamBinary, 0);
  ModelWriteShort(f.get(), kModelStreamBinary, 0);
  for (int i = 0; i < 32; ++i) ModelWriteChar(f.get(), kModelStreamBinary, 'y');
  ModelWriteLengthEnd(f.get(), kModelStreamBinary, field);
  std::rewind(f.get());
  HotButtonClass read;
  ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
  // The loader must end the text itself: the last of the 32 characters gives way to the
  // terminator, and without that strlen would run on into the next field.
  EXPECT_EQ(std::strlen(read.Own.Label), 31u);
  EXPECT_EQ(std::strlen(read.Own.LayerName), 31u);
}

TEST(HotButtonRecord, ALaterVersionIsSkippedWholeInBothForms) {
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(mode);
    HotButtonClassFilePtr f(std::tmpfile());
    ModelTextResetLevel();
    const long field = ModelWriteLengthBegin(f.get(), mode);
    ModelWriteShort(f.get(), mode, 2);
    // Forty values are more than a version 1 record holds, so a reader that skipped by the known
    // layout would stop short of the marker. Only the stored length leads to the right place.
    for (int i = 0; i < 40; ++i) ModelWriteLong(f.get(), mode, 1000 + i);
    ModelWriteLengthEnd(f.get(), mode, field);
    std::fputs("AFTER\n", f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    HotButtonClass read;
    EXPECT_EQ(read.LoadData(f.get(), mode), kEntSkip);
    EXPECT_STREQ(read.Own.Label, "HOT") << "nothing of the record is taken";
    EXPECT_STREQ(read.Own.LayerName, "main");
    EXPECT_TRUE(HotButtonClassAtMarker(f.get()));
  }
}

TEST(HotButtonRecord, ACutRecordIsRefused) {
  HotButtonClass written({0, 0, 0});
  HotButtonClassFilePtr f(std::tmpfile());
  written.SaveData(f.get(), kModelStreamBinary, 10);
  // The position after writing is the record's full size in bytes.
  const long whole = std::ftell(f.get());
  HotButtonClassFilePtr cut(std::tmpfile());
  std::rewind(f.get());
  // Copies all but the last 10 bytes, so the length field still promises the whole record while
  // the stream ends early.
  for (long i = 0; i < whole - 10; ++i) std::fputc(std::fgetc(f.get()), cut.get());
  std::rewind(cut.get());
  HotButtonClass read;
  // A label other than the default, so the check below can tell an untouched button from one that
  // was reset or half filled before the failure.
  read.SetLabel("kept");
  EXPECT_EQ(read.LoadData(cut.get(), kModelStreamBinary), kEntSkip);
  EXPECT_STREQ(read.Own.Label, "kept");
}

TEST(HotButtonCopy, TakesTheMovedCentreAndTheOwnFields) {
  HotButtonClass button({1, 2, 3});
  button.SetLabel("Go");
  button.Own.ActionFlags = HotButtonClass::kNextLayer;
  button.Header.Selected = 1;
  // The centre (1, 2, 3) moves to (11, 2, 0).
  const Xform3D move = Xform3D().SetIdentity().Translate(10, 0, -3);
  std::unique_ptr<EntData> copy(button.Copy(move));
  auto* moved = dynamic_cast<HotButtonClass*>(copy.get());
  ASSERT_NE(moved, nullptr);
  ASSERT_TRUE(moved->HasCentre());
  EXPECT_DOUBLE_EQ(moved->Pts[0].x, 11);
  EXPECT_DOUBLE_EQ(moved->Pts[0].z, 0);
  EXPECT_STREQ(moved->Own.Label, "Go");
  EXPECT_EQ(moved->Own.ActionFlags, HotButtonClass::kNextLayer);
  // Selection belongs to the original and is not copied, and the copy gets an id of its own so
  // that the two can be told apart.
  EXPECT_EQ(moved->Header.Selected, 0);
  EXPECT_NE(moved->Header.EntityId, button.Header.EntityId);

  // Built without a point, so there is no centre to transform; callers of Copy have to expect
  // null.
  HotButtonClass empty;
  EXPECT_EQ(empty.Copy(move), nullptr) << "a button without its centre has no copy";
}

}  // namespace
