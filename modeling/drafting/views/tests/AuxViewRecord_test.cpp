// The drawing view's record: the record version each file version takes,
// what each version keeps and how older mode codes split into the two
// passes, records that are declined whole, and a view read from a whole
// model stream that saves back the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "testing/record_stream.h"

namespace {

using zoltest::AtMarker;
using zoltest::FilePtr;
using zoltest::WriteMarker;

AuxViewClass* MakeView() {
  ViewClass source;
  source.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  source.name = "Front";
  auto* view = new AuxViewClass(source, {1, 8, 0}, {9, 2, 0});
  view->Header.SetSubType(AuxSubType::kDrawing);
  view->data.Scale = 0.5;
  view->data.ShowLabel = 1;
  view->data.ShowScale = 1;
  view->data.SheetNormal = Pt3D(0, 0.6, 0.8);
  view->data.LineStyles = {1, 2, 3, 4, 5};
  view->data.Settled = 0;
  view->data.CutOrientation = 2;
  view->data.RegenState = 1;
  return view;
}

std::string Bytes(std::FILE* f) {
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  return s;
}

class AuxViewRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = globals;
    globals = &context_;
  }
  void TearDown() override { globals = saved_; }

  // Writes the view's record in a version, then reads it into a fresh view;
  // the reader must stop right before what follows.
  static short RoundTrip(AuxViewClass& written, short mode, short fileVersion, std::int16_t version,
                         AuxViewClass& read) {
    FilePtr f(std::tmpfile());
    ModelTextResetLevel();
    EXPECT_EQ(written.SaveRecordVersion(f.get(), mode, fileVersion, version), kEntKeep);
    WriteMarker(f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    const short result = read.LoadData(f.get(), mode);
    if (result == kEntKeep) {
      EXPECT_TRUE(AtMarker(f.get()));
    }
    return result;
  }

  AppContext context_;
  AppContext* saved_ = nullptr;
};

TEST_F(AuxViewRecord, FileVersionsTakeTheirRecordVersions) {
  const struct {
    short fileVersion;
    std::int16_t record;
  } cases[] = {{1, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 7}, {12, 7}};
  for (const auto& c : cases) EXPECT_EQ(AuxViewClass::RecordVersionFor(c.fileVersion), c.record) << c.fileVersion;
}

// Each record version keeps what it holds; the older ones carry one mode
// code that splits into the two passes, and default what they lack.
TEST_F(AuxViewRecord, EachVersionReadsBackWhatItHolds) {
  const struct Case {
    std::int16_t version;
    std::int16_t mode, pass1, pass2;  // written Mode and Pass1Mode / Pass2Mode
    std::int16_t readPass1, readPass2;
    bool normalKept, stylesKept, scaleKept, pictureKept;
    std::array<std::uint8_t, 5> styles;  // read back when not kept
  } cases[] = {
      {1, 10, 0, 0, 10, 0, false, false, false, false, {255, 255, 0, 255, 0}},
      {1, 11, 0, 0, 11, 0, false, false, false, false, {255, 0, 255, 255, 0}},
      {2, 4, 0, 0, 20, 0, true, false, false, false, {255, 0, 0, 255, 0}},  // 2..6 written as 20
      {3, 18, 0, 0, 20, 18, true, true, false, false, {}},
      {3, 17, 0, 0, 0, 17, true, true, false, false, {}},
      {3, 10, 0, 0, 10, 0, true, true, false, false, {}},
      {4, 5, 0, 0, 0, 5, true, true, false, true, {}},
      {5, 19, 0, 0, 0, 19, true, true, true, true, {}},
      {6, 2, 0, 0, 0, 2, true, true, true, true, {}},
      {7, 7, 11, 19, 11, 19, true, true, true, true, {}},
  };
  for (short form : {kModelStreamBinary, kModelStreamText}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "form " << form << " record " << c.version << " mode " << c.mode);
      std::unique_ptr<AuxViewClass> written(MakeView());
      written->data.Mode = c.mode;
      written->data.Pass1Mode = c.pass1;
      written->data.Pass2Mode = c.pass2;
      if (form == kModelStreamBinary) written->data.Image = new PictClass(10, 20, 30);
      AuxViewClass read;
      ASSERT_EQ(RoundTrip(*written, form, 9, c.version, read), kEntKeep);
      EXPECT_EQ(read.data.Pass1Mode, c.readPass1);
      EXPECT_EQ(read.data.Pass2Mode, c.readPass2);
      EXPECT_EQ(read.data.Settled, 1) << "set after every load";
      EXPECT_EQ(read.data.Active, 0);
      EXPECT_DOUBLE_EQ(read.data.Scale, 0.5);
      EXPECT_DOUBLE_EQ(read.data.ModelLeft, written->data.ModelLeft);
      EXPECT_DOUBLE_EQ(read.data.ModelTop, written->data.ModelTop);
      EXPECT_EQ(read.data.CutOrientation, 2);
      EXPECT_DOUBLE_EQ(read.data.RegenState, 1);
      EXPECT_EQ(read.data.SheetNormal.y, c.normalKept ? 0.6 : 0.0);
      EXPECT_EQ(read.data.SheetNormal.z, c.normalKept ? 0.8 : 1.0);
      EXPECT_EQ(read.data.LineStyles, c.stylesKept ? written->data.LineStyles : c.styles);
      EXPECT_EQ(read.data.ShowScale, c.scaleKept ? 1 : 0);
      // A picture record inside a section of the text form does not read
      // back (the picture reader's own limit): pictures are checked in the
      // binary form.
      const bool picture = c.pictureKept && form == kModelStreamBinary;
      ASSERT_EQ(read.data.Image != nullptr, picture);
      if (read.data.Image) {
        EXPECT_EQ(read.data.Image->Width, 256);
        EXPECT_EQ(read.data.Image->Pixels, written->data.Image->Pixels);
      }
      ASSERT_NE(read.data.Camera, nullptr);
      EXPECT_EQ(read.data.Camera->auxiliary, 1) << "the drawing-view mark";
      EXPECT_EQ(read.data.Camera->name, "Front");
      EXPECT_NEAR(Pt3DDistance(read.data.Camera->eye, written->data.Camera->eye), 0, 1e-12);
    }
  }
}

TEST_F(AuxViewRecord, AViewMarkedDeletedWritesNoPicture) {
  std::unique_ptr<AuxViewClass> written(MakeView());
  written->data.Image = new PictClass(1, 2, 3);
  written->Header.Deleted = 2;
  AuxViewClass read;
  ASSERT_EQ(RoundTrip(*written, kModelStreamBinary, 9, 7, read), kEntKeep);
  EXPECT_EQ(read.data.Image, nullptr);
}

// A later version, or a record whose camera or picture cannot be read, is
// declined whole: the view keeps what it had and the reader keeps the
// record as it stands.
TEST_F(AuxViewRecord, RecordsThatCannotBeReadWholeAreDeclined) {
  std::unique_ptr<AuxViewClass> written(MakeView());
  written->data.Image = new PictClass(1, 2, 3);
  for (short form : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(form);
    AuxViewClass read;
    read.data.Scale = 3;
    EXPECT_EQ(RoundTrip(*written, form, 9, 8, read), kEntSkip);
    EXPECT_EQ(read.data.Scale, 3);
    EXPECT_EQ(read.data.Camera, nullptr);

    // The same record cut short inside the camera, and inside the picture.
    FilePtr f(std::tmpfile());
    ModelTextResetLevel();
    written->SaveRecordVersion(f.get(), form, 9, 7);
    const std::string whole = Bytes(f.get());
    for (double part : {0.3, 0.9}) {
      FilePtr cut(std::tmpfile());
      std::fwrite(whole.data(), 1, static_cast<std::size_t>(whole.size() * part), cut.get());
      std::rewind(cut.get());
      ModelTextResetLevel();
      AuxViewClass partial;
      EXPECT_EQ(partial.LoadData(cut.get(), form), kEntSkip) << part;
      EXPECT_EQ(ModelTextSectionLevel(), 0) << "no section left open for what is read next";
      EXPECT_EQ(partial.data.Camera, nullptr);
      EXPECT_EQ(partial.data.Image, nullptr);
    }
  }
  AuxViewClass none;
  EXPECT_EQ(none.LoadData(nullptr, kModelStreamBinary), kEntSkip);
}

// A view read and saved again, with its camera untouched, gives the bytes it
// was read from.
TEST_F(AuxViewRecord, AViewReadSavesBackTheSameBytes) {
  for (short form : {kModelStreamBinary, kModelStreamText}) {
    SCOPED_TRACE(form);
    std::unique_ptr<AuxViewClass> written(MakeView());
    written->data.Settled = 1;  // a load sets it
    FilePtr first(std::tmpfile());
    ModelTextResetLevel();
    written->SaveData(first.get(), form, 9);
    const std::string bytes = Bytes(first.get());
    std::rewind(first.get());
    ModelTextResetLevel();
    AuxViewClass read;
    ASSERT_EQ(read.LoadData(first.get(), form), kEntKeep);
    read.FitCameraToFrame();  // drawing refits the camera's screen rectangle
    FilePtr second(std::tmpfile());
    ModelTextResetLevel();
    read.SaveData(second.get(), form, 9);
    EXPECT_EQ(Bytes(second.get()), bytes);
  }
}

}  // namespace
