// Damaged copies of the modelling library's sample STEP and IGES files
// through the import filters. Their readers run in a process of their own:
// a crash, a refusal or a plain failure there leaves this program and the
// current document as they were, and the message says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "acis/AcisOperation.h"
#include "base/ProgressReport.h"
#include "base/document/tests/document_fixture.h"
#include "base/tests/staged_strings.h"
#include "files/filters/FilterImport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolSTEPFilterC.h"

namespace {

constexpr const char* kSamples = "/usr/share/opencascade/data/";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

struct Damage {
  const char* name;
  const char* sample;
  std::string (*damage)(const std::string& sample);
  std::string reason;  // a part of the message
};

class DamagedImportTest : public StringsDocumentTest {};

TEST_F(DamagedImportTest, LeavesTheDocumentAsItWasAndSaysWhy) {
  const Damage damages[] = {
      {"missing entity", "step/screw.step",
       [](const std::string& s) { return Replaced(s, "#15 = FACE_BOUND('',#16,", "#15 = FACE_BOUND('',#99999,"); },
       "holds nothing that can be read: one of its entities cannot be read: #15 (FACE_BOUND)"},
      {"face bound on #0", "step/screw.step",
       [](const std::string& s) { return Replaced(s, "#15 = FACE_BOUND('',#16,", "#15 = FACE_BOUND('',#0,"); },
       "holds nothing that can be read: one of its entities cannot be read: #15 (FACE_BOUND)"},
      {"edge of itself", "step/screw.step",
       [](const std::string& s) { return Replaced(s, "#17 = ORIENTED_EDGE('',*,*,#18,", "#17 = ORIENTED_EDGE('',*,*,#17,"); },
       "The STEP file is damaged: the reader stopped while loading it."},
      {"100,000 nested parentheses", "step/screw.step",
       [](const std::string& s) {
         return Replaced(s, "#20 = CARTESIAN_POINT('',(",
                         "#20 = CARTESIAN_POINT('',(" + std::string(100000, '(') + std::string(100000, ')') + ",");
       },
       "nests lists more than"},
      {"cut short", "step/screw.step", [](const std::string& s) { return s.substr(0, 40000); },
       "cannot be read as STEP"},
      {"spline of degree 99", "iges/hammer.iges",
       [](const std::string& s) { return Replaced(s, "126,21,3,0,0,1,0,0.E+000,0.E+000,0.E+000,0.E+000,  ",
                                                  "126,21,99,0,0,1,0,0.E+000,0.E+000,0.E+000,0.E+000, "); },
       "counts more items than its parameters hold"},
      {"trimmed surface of 99,999,999 inner boundaries", "iges/hammer.iges",
       [](const std::string& s) { return Replaced(s, "144,5,1,0,7;       ", "144,5,1,99999999,7;"); },
       "counts more items than its parameters hold"},
      {"cut short", "iges/hammer.iges", [](const std::string& s) { return s.substr(0, 81 * 3); },
       "holds nothing that can be read"},
  };
  for (const Damage& d : damages) {
    const std::string sample = std::string(kSamples) + d.sample;
    if (!std::filesystem::exists(sample)) GTEST_SKIP() << "the sample files are not installed: " << sample;
    const bool iges = std::string(d.sample).rfind("iges", 0) == 0;
    const std::string name = std::string(iges ? "damaged.igs" : "damaged.stp");
    ASSERT_TRUE(zoltest::WriteFile(dir + name, d.damage(zoltest::ReadFile(sample))));
    for (const bool insert : {true, false}) {
      SCOPED_TRACE(std::string(d.sample) + ", " + d.name + (insert ? ", inserted" : ", opened"));
      boxes.clear();
      list_->DeleteAll();
      Add("kept");
      globals->Modified = 0;
      const int groups = gUndo->CountUndoGroups();
      FileSpec file(dir.c_str(), name.c_str());
      EXPECT_EQ(iges ? ImportIges(file, nullptr, insert) : ImportStep(file, nullptr, insert), 0);
      EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
      EXPECT_EQ(gUndo->CountUndoGroups(), groups);
      EXPECT_EQ(globals->Modified, 0);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(d.reason), std::string::npos) << boxes[0];
    }
  }
}

// A STEP file with a line doubled inside one face: the rest is read and
// placed, and the box says which file was read only in part and how many of
// its entities were left out, as the reader's own log counts them.
TEST_F(DamagedImportTest, APartialReadSaysSoAndCountsWhatWasLeftOut) {
  const std::string sample = std::string(kSamples) + "step/screw.step";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "the sample files are not installed: " << sample;
  const std::string face = "#257 = ADVANCED_FACE('',(#258),#272,.F.);";
  const std::string split = "#257 = ADVANCED_FACE('',(#258),\n";
  ASSERT_TRUE(zoltest::WriteFile(dir + "whole.stp", zoltest::ReadFile(sample)));
  ASSERT_TRUE(zoltest::WriteFile(dir + "doubled.stp",
                                 Replaced(zoltest::ReadFile(sample), face, split + split + "#272,.F.);")));
  Add("kept");
  FileSpec whole(dir.c_str(), "whole.stp");
  ASSERT_EQ(ImportStep(whole, nullptr, true), 1);
  EXPECT_EQ(boxes, std::vector<std::string>{}) << "a whole file says nothing";
  list_->DeleteAll();
  Add("kept");
  FileSpec doubled(dir.c_str(), "doubled.stp");
  ASSERT_EQ(ImportStep(doubled, nullptr, true), 1);
  EXPECT_EQ(Names().front(), "kept");
  EXPECT_GT(Names().size(), 1u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("The file doubled.stp was read only in part"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Entities left out: 1"), std::string::npos) << boxes[0];
}

// The box breaks its lines only at line feeds: the first sentence, a long
// file name in it, is broken so that no line runs past the box's edge, and
// the name is whole when the breaks are taken out.
TEST_F(DamagedImportTest, APartialImportsBoxKeepsALongFileNameWithinItsWidth) {
  const std::string name = "a-drawing-of-the-north-wing-with-every-door-and-window-" + std::string(40, 'x') + ".cob";
  ImportLosses losses;
  losses.Add("objects", "the file ends within its chunk");
  ReportPartialImport(FileSpec(dir.c_str(), name.c_str()), losses);
  ASSERT_EQ(boxes.size(), 1u);
  const std::string first = boxes[0].substr(0, boxes[0].find("Entities left out"));
  std::size_t start = 0;
  while (start < first.size()) {
    const std::size_t end = std::min(first.find('\n', start), first.size());
    EXPECT_LE(end - start, 70u) << first.substr(start, end - start);
    start = end + 1;
  }
  std::string joined = first;
  std::erase(joined, '\n');
  EXPECT_NE(joined.find(name), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Entities left out: 1"), std::string::npos) << boxes[0];
}

// A STEP read shows the seconds it has taken of those the reader program
// may take, and that Esc stops it; Esc stops it, the document stays as it
// was and the box says why.
TEST_F(DamagedImportTest, AStepReadShowsItsSecondsAndEscStopsIt) {
  const std::string sample = std::string(kSamples) + "step/screw.step";
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "the sample files are not installed: " << sample;
  ASSERT_TRUE(zoltest::WriteFile(dir + "screw.stp", zoltest::ReadFile(sample)));
  static std::vector<std::string> reports;
  reports.clear();
  ProgressHooks hooks;
  // The seconds stand on the box's second line, under the one bar.
  hooks.showLines = [](const char*, double, const char* subMessage, double subProgress) {
    reports.emplace_back(subMessage && subProgress < 0 ? subMessage : "");
  };
  SetProgressHooks(hooks);
  SetAcisInterruptPeek([] { return true; });
  Add("kept");
  FileSpec file(dir.c_str(), "screw.stp");
  EXPECT_EQ(ImportStep(file, nullptr, true), 0);
  SetAcisInterruptPeek(nullptr);
  SetProgressHooks({});
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("it was stopped with Esc."), std::string::npos) << boxes[0];
  bool told = false;
  for (const std::string& r : reports) told = told || r.find("Seconds: 0 / ") != std::string::npos;
  EXPECT_TRUE(told) << "the reading told its seconds";
  ASSERT_FALSE(reports.empty());
  EXPECT_NE(reports.back().find("Esc stops the reading."), std::string::npos) << reports.back();
}

}  // namespace
