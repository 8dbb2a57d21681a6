// IGES files written here through the modelling library, imported through
// the IGES filter's road: the entity kinds, subtypes, layer and colours the
// items become, with and without joining surfaces into one solid.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/ProgressReport.h"
#include "base/TranslatorLogFile.h"
#include "base/document/tests/document_fixture.h"
#include "base/tests/staged_strings.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "files/filters/IgesConversion.h"
#include "files/filters/IgesImport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Attributes.h"
#include "kernel/EdgeMakers.h"
#include "kernel/FacetBodies.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

// Bodies are built in memory, written to a file with the modelling library, and brought back by
// ImportIges or, without touching the model, by ReadIgesIntoList. The tests then compare the
// entities, their layer, and the boxes and progress messages shown on the way. Colours appear
// twice because the kernel takes fractions from 0 to 1 while entities hold bytes from 0 to 255.
// The tests at the end call the tolerance, number and log helpers directly and need no document.
constexpr kern::Rgb kRed{1.0, 0.0, 0.0};
constexpr kern::Rgb kGreen{0.0, 1.0, 0.0};
constexpr kern::Rgb kBlue{0.0, 0.0, 1.0};
constexpr RGBColor kRedBytes{255, 0, 0};
constexpr RGBColor kGreenBytes{0, 255, 0};
constexpr RGBColor kBlueBytes{0, 0, 255};

kern::BodyPtr Box() {
  kern::BodyPtr box;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  return box;
}

// The box's faces as loose one-face sheets.
std::vector<kern::BodyPtr> Faces(std::size_t count, kern::Rgb colour) {
  // The box has to live through the loop, because the faces are references into it.
  kern::BodyPtr box = Box();
  std::vector<kern::BodyPtr> faces;
  for (const kern::Ref& face : kern::Faces(*box)) {
    // Asking for more faces than the box has simply yields all six.
    if (faces.size() == count) break;
    kern::BodyPtr piece;
    EXPECT_TRUE(kern::PieceBody(face, piece).ok());
    kern::SetBodyColour(*piece, colour);
    faces.push_back(std::move(piece));
  }
  return faces;
}

// One curve for each entity kind expected from the import: the segment becomes a line, the arc a
// circle and the interpolated curve a kernel curve.
std::vector<kern::BodyPtr> Curves() {
  std::vector<kern::BodyPtr> curves(3);
  EXPECT_TRUE(kern::LineEdge({0, 0, 0}, {4, 0, 0}, curves[0]).ok());
  // The three points lie on a circle of radius 1 around (1, 1, 0), giving its upper half.
  EXPECT_TRUE(kern::ArcThroughPoints({0, 1, 0}, {1, 2, 0}, {2, 1, 0}, curves[1]).ok());
  EXPECT_TRUE(kern::InterpolatedEdge({{0, 0, 1}, {1, 2, 1}, {3, -1, 1}, {4, 1, 1}}, nullptr, nullptr, curves[2]).ok());
  for (kern::BodyPtr& c : curves) kern::SetBodyColour(*c, kBlue);
  return curves;
}

// No colour is set here, which is why the table leaves the colour of points open.
std::vector<kern::BodyPtr> Points() {
  std::vector<kern::BodyPtr> points(2);
  EXPECT_TRUE(kern::PointBody({1, 2, 3}, points[0]).ok());
  EXPECT_TRUE(kern::PointBody({-4, 0, 2}, points[1]).ok());
  return points;
}

// What one imported entity should look like. A default RGBColor{} means that the colour is not
// checked.
struct Made {
  int kind;
  int subType;  // -1: any
  RGBColor colour;
};

// One file and its expected entities, in list order, for both healing settings. The maker is a
// plain function pointer, so a lambda in the table must not capture anything.
struct Fixture {
  const char* name;
  std::vector<kern::BodyPtr> (*bodies)();
  std::vector<Made> separate;  // healing off
  std::vector<Made> healed;    // healing on
  bool notClosedBox;           // healing on warns that no solid came out
};

std::vector<kern::BodyPtr> BoxFile() {
  std::vector<kern::BodyPtr> bodies;
  bodies.push_back(Box());
  kern::SetBodyColour(*bodies[0], kRed);
  return bodies;
}

std::vector<Made> Times(int n, Made made) { return std::vector<Made>(static_cast<std::size_t>(n), made); }

class IgesImportTest : public StringsDocumentTest {
};

TEST_F(IgesImportTest, ItemsBecomeEntitiesOnTheFilesLayer) {
  // Healing changes just the loose faces. Six of them close into one solid of subtype 16; a single
  // one stays a surface of subtype 225 and brings a warning. Curves and points come out the same
  // either way.
  const Fixture fixtures[] = {
      {"box", BoxFile, {{EntKind::kSolid, 16, kRedBytes}}, {{EntKind::kSolid, 16, kRedBytes}}, false},
      {"sixfaces", [] { return Faces(6, kGreen); }, Times(6, {EntKind::kKernelSurface, 225, kGreenBytes}),
       {{EntKind::kSolid, 16, {}}}, false},
      {"oneface", [] { return Faces(1, kGreen); }, {{EntKind::kKernelSurface, 225, kGreenBytes}},
       {{EntKind::kKernelSurface, 225, kGreenBytes}}, true},
      {"curves", Curves,
       {{EntKind::kLine, -1, kBlueBytes}, {EntKind::kCircle, -1, kBlueBytes}, {EntKind::kKernelCurve, -1, kBlueBytes}},
       {{EntKind::kLine, -1, kBlueBytes}, {EntKind::kCircle, -1, kBlueBytes}, {EntKind::kKernelCurve, -1, kBlueBytes}},
       false},
      {"points", Points, Times(2, {EntKind::kPoint, -1, {}}), Times(2, {EntKind::kPoint, -1, {}}), false},
  };
  for (const Fixture& f : fixtures) {
    const std::string name = std::string(f.name) + ".igs";
    {
      // The written list holds bare pointers into these bodies, so they must outlive WriteIges.
      // The block then frees them, and what is imported can come from the file alone.
      const std::vector<kern::BodyPtr> bodies = f.bodies();
      std::vector<const kern::Body*> written;
      for (const kern::BodyPtr& b : bodies) written.push_back(b.get());
      kern::IgesWriteOptions options;
      // The box alone is written as a true solid; the other files hold sheets, curves or points.
      options.solidsAsBrep = std::string(f.name) == "box";
      ASSERT_TRUE(kern::WriteIges(written, dir + name, options).ok()) << f.name;
    }
    for (const std::int16_t heal : {0, 1}) {
      SCOPED_TRACE(std::string(f.name) + (heal ? " healed" : " one by one"));
      // List and boxes are emptied for each run, since the counts below cover this import alone.
      gEntList->DeleteAll();
      boxes.clear();
      zolIGSFilterC filter;
      filter.AutoHeal = heal;
      ASSERT_EQ(ImportIges(Spec(name), &filter, false), 1);
      // The layer is named after the file without its extension, so "box.igs" gives "box".
      EXPECT_EQ(GetIgesImportLayerName(), f.name);
      const std::vector<Made>& expected = heal ? f.healed : f.separate;
      std::vector<EntData*> made;
      for (EntListElement* e = gEntList->Head(); e; e = e->Next()) made.push_back(e->GetEnt());
      // An ASSERT, because the loop below indexes both lists with the same number.
      ASSERT_EQ(made.size(), expected.size());
      for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i]->Header.Kind, expected[i].kind);
        if (expected[i].subType >= 0) {
          EXPECT_EQ(made[i]->Header.SubType, expected[i].subType);
        }
        if (expected[i].colour != RGBColor{}) {
          EXPECT_EQ(made[i]->GetColor(), expected[i].colour);
        }
        char layer[64] = {};
        ASSERT_EQ(EntApi::GetLayerName(made[i], layer, sizeof layer), EntApi::kDone);
        EXPECT_STREQ(layer, f.name);
      }
      // The results box, and the warning of healing that closes nothing.
      const bool warned = heal && f.notClosedBox;
      // The warning comes first and the results last, hence front() for the one and back() for the
      // other.
      ASSERT_EQ(boxes.size(), warned ? 2u : 1u);
      if (warned) {
        EXPECT_EQ(boxes.front(), LanguageText(5113) + "\n" + LanguageTextWith(9809, "1"));
      }
      // The results box must mention the number of entities made, for instance 6 for the unhealed
      // faces.
      EXPECT_NE(boxes.back().find(std::to_string(made.size())), std::string::npos) << boxes.back();
      EXPECT_EQ(IgesTranslationStatistics().readFlag, 1);
    }
  }
}

TEST_F(IgesImportTest, TwoHundredWiresBecomeTheirCurvesUnderOneBox) {
  std::vector<kern::BodyPtr> wires(200);
  std::vector<const kern::Body*> written;
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const double y = static_cast<double>(i);
    // Each wire has three points and so two segments. It ends at y + 0.5 and the next starts at y
    // + 1, so neighbours never touch.
    ASSERT_TRUE(kern::PolylineWire({{0, y, 0}, {1, y, 0}, {1, y + 0.5, 0}}, wires[i]).ok());
    // Every other wire coloured: its curves come back in its colour.
    if (i % 2 == 1) kern::SetBodyColour(*wires[i], kern::Rgb{0.0, 0.0, 1.0});
    written.push_back(wires[i].get());
  }
  ASSERT_TRUE(kern::WriteIges(written, dir + "wires.igs", {}).ok());
  zolIGSFilterC filter;
  ASSERT_EQ(ImportIges(Spec("wires.igs"), &filter, false), 1);
  int lines = 0, blue = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    lines += e->GetEnt()->Header.Kind == EntKind::kLine ? 1 : 0;
    blue += e->GetEnt()->GetColor() == RGBColor{0, 0, 255} ? 1 : 0;
  }
  // 200 wires of two segments give 400 lines. The 100 coloured wires account for the 200 blue
  // ones, and the equal total below shows that no other entity was added.
  EXPECT_EQ(lines, 400);
  EXPECT_EQ(blue, 200);
  EXPECT_EQ(gEntList->Count(), 400);
  // The results alone: no box per wire.
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(IgesImportTest, AReadIntoAListLeavesModelAndLayerAlone) {
  const std::vector<kern::BodyPtr> curves = Curves();
  // The arc is left out, so the list should hold a line followed by a kernel curve.
  ASSERT_TRUE(kern::WriteIges({curves[0].get(), curves[2].get()}, dir + "two.igs", {}).ok());
  // A recognisable name set beforehand, so that a read which changes the layer name would show.
  SetIgesImportLayerName("earlier");
  zolList read;
  ASSERT_EQ(ReadIgesIntoList(Spec("two.igs"), &read), 1);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(static_cast<EntData*>(read.Get(0))->Header.Kind, EntKind::kLine);
  EXPECT_EQ(static_cast<EntData*>(read.Get(1))->Header.Kind, EntKind::kKernelCurve);
  EXPECT_EQ(gEntList->FirstEntity(), nullptr);
  EXPECT_EQ(GetIgesImportLayerName(), "earlier");
  EXPECT_TRUE(boxes.empty());
  // The entities never joined the document, so the test deletes them itself. The list holds
  // untyped pointers, and the cast is needed to run the right destructor.
  for (int i = 0; i < read.Count(); ++i) delete static_cast<EntData*>(read.Get(i));

  // A file that cannot be read adds nothing to the list.
  zoltest::WriteFile(dir + "bad.igs", "no IGES here\n");
  zolList none;
  EXPECT_EQ(ReadIgesIntoList(Spec("bad.igs"), &none), 0);
  EXPECT_EQ(none.Count(), 0);
}

struct ShownProgress {
  std::string text;
  std::int32_t total = 0, current = 0;
};
// The hook captures nothing, so it reaches its records through this static. They outlast a test
// and must be cleared before each use.
std::vector<ShownProgress>& Shown() {
  static std::vector<ShownProgress> shown;
  return shown;
}

TEST_F(IgesImportTest, ProgressShowsThePercentageOnABarOfAThousand) {
  ProgressHooks hooks;
  hooks.show = [](std::int16_t, const char* message, std::int32_t total, std::int32_t, std::int32_t current) {
    // A null message is stored as empty text, since a std::string cannot be built from a null
    // pointer.
    Shown().push_back({message ? message : "", total, current});
  };
  SetProgressHooks(hooks);
  struct Case {
    double fraction;
    const char* percent;
    std::int32_t bar;
  };
  // The text keeps six significant digits while the bar is cut to a whole number: 0.4567 shows as
  // 45.67% but fills 456 of 1000, not 457.
  for (const Case c : {Case{1.0, "100%", 1000}, Case{0.5, "50%", 500}, Case{0.4567, "45.67%", 456},
                       Case{1.0 / 3.0, "33.3333%", 333}, Case{0.0, "0%", 0}}) {
    Shown().clear();
    // Starts at an odd value so that the check for 0 proves the callback wrote to it.
    int stop = 7;
    IgesProgressCallback(c.fraction, stop);
    EXPECT_EQ(stop, 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, LanguageText(820) + c.percent);
    EXPECT_EQ(Shown()[0].total, 1000);
    EXPECT_EQ(Shown()[0].current, c.bar);
  }
  // An import goes through its phases in order: reading, then adding.
  ASSERT_TRUE(kern::WriteIges({BoxFile()[0].get()}, dir + "box.igs", {}).ok());
  Shown().clear();
  zolIGSFilterC filter;
  filter.AutoHeal = 0;
  ASSERT_EQ(ImportIges(Spec("box.igs"), &filter, false), 1);
  // Puts empty hooks back, so that later imports no longer add to the records.
  SetProgressHooks(ProgressHooks{});
  // At least two messages, so that the first and the last are not the same one.
  ASSERT_GE(Shown().size(), 2u);
  EXPECT_EQ(Shown().front().text, LanguageText(817));
  EXPECT_EQ(Shown().back().text, LanguageText(822));
}

TEST(IgesStitch, TheGapFollowsTheFilesResolutionAndTheModelsSize) {
  struct Case {
    const char* name;
    double resolution, diagonal, gap;
  };
  // The gap is the smaller of ten times the resolution and a ten-thousandth of the diagonal, held
  // between the kernel's resolution and 0.1. With 0.001 and 20 these are 0.01 and 0.002, so 0.002
  // wins. A zero on one side leaves the decision to the other, and with neither usable the result
  // is 0.1.
  const Case cases[] = {
      {"ten times the resolution", 0.001, 100.0, 0.01},
      {"a ten-thousandth of a small model", 0.001, 20.0, 0.002},
      {"no resolution: the model's size", 0.0, 20.0, 0.002},
      {"no size: the resolution", 0.0001, 0.0, 0.001},
      {"neither: the widest gap", 0.0, 0.0, 0.1},
      {"a coarse resolution: the widest gap", 1.0, 1e6, 0.1},
      {"a tiny model: the kernel's resolution", 0.0001, 0.001, kern::ResAbs()},
      {"nonsense", -1.0, std::numeric_limits<double>::infinity(), 0.1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(IgesStitchTolerance(c.resolution, c.diagonal), c.gap) << c.name;
}

TEST(IgesNumbers, DoubleToTextIsTheGeneralFormInEveryLocale) {
  struct Case {
    double value;
    const char* text;
  };
  // Six significant digits without trailing zeros, turning to an exponent for very large or small
  // values: 123456789 becomes 1.23457e+08.
  for (const Case c : {Case{45.67, "45.67"}, Case{100.0, "100"}, Case{33.3333333, "33.3333"}, Case{0.0, "0"},
                       Case{-2.5, "-2.5"}, Case{1e20, "1e+20"}, Case{1e-7, "1e-07"}, Case{123456789.0, "1.23457e+08"}})
    EXPECT_EQ(DoubleToText(c.value), c.text);
}

TEST(IgesLog, ALogThatCannotBeOpenedSaysWhichAndWhy) {
  // The folder does not exist, so opening the log for writing must fail.
  const std::string path = "/nonexistent-folder-of-logs/IGSRead.LOG";
  try {
    // The constructor reports failure by throwing a std::string, which a handler for
    // std::exception would miss. The message follows the path directly, with no space or line
    // break between them.
    TranslatorLogFile log(path);
    FAIL() << "opened";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "File: " + path + "Cannot be opened for writing. Canceling logging...");
  }
}

}  // namespace
