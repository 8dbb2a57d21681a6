// The linear parse of STEP text loads every file to the model the library's
// own parser loads: the same entities, the same checks, the same text when
// written again.
#include <gtest/gtest.h>

#include <IFSelect_WorkLibrary.hxx>
#include <Interface_Check.hxx>
#include <STEPControl_Controller.hxx>
#include <StepData_StepWriter.hxx>
#include <StepSelect_WorkLibrary.hxx>
#include <XSControl_Controller.hxx>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/StepScan.h"
#include "kernel/src/Guard.h"
#include "kernel/src/StepModelRead.h"
#include "kernel/src/StepRecords.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using kern::detail::ReadStepRecords;
using kern::detail::StepRecords;

// What a load leaves: its status, and per entity its kind, its state and
// its checks, then (when asked and every entity was read) the model written
// as text.
void LoadInto(std::ostringstream& out, const Handle(IFSelect_WorkLibrary) & library, const std::string& path,
              const Handle(StepData_Protocol) & protocol, bool write) {
  Handle(Interface_InterfaceModel) model;
  // The status is written before the model is looked at, so loads that give no STEP model can
  // still be compared by it.
  out << "status " << library->ReadFile(path.c_str(), model, protocol) << "\n";
  // DownCast gives a null handle both for no model and for one of another kind.
  const Handle(StepData_StepModel) step = Handle(StepData_StepModel)::DownCast(model);
  if (step.IsNull()) return;
  // The library counts fails and warnings from 1, not from 0. They are written in its order, so
  // the same messages in another order count as a difference.
  auto checks = [&](const Handle(Interface_Check) & check) {
    for (int i = 1; i <= check->NbFails(); ++i) out << " fail " << check->CFail(i) << "\n";
    for (int i = 1; i <= check->NbWarnings(); ++i) out << " warning " << check->CWarning(i) << "\n";
  };
  out << "code page " << static_cast<int>(step->SourceCodePage()) << "\n";
  // True asks for the checks made on the syntax, the ones a parse fills in.
  checks(step->GlobalCheck(true));
  bool damaged = false;
  for (int i = 1; i <= step->NbEntities(); ++i) {
    // The flag stays set once one entity is found damaged, and the loop still goes on to list the
    // rest.
    damaged = damaged || step->IsErrorEntity(i) || step->IsRedefinedContent(i);
    out << i << " " << step->Value(i)->DynamicType()->Name() << " " << step->IsErrorEntity(i)
        << step->IsRedefinedContent(i) << step->IsUnknownEntity(i) << "\n";
    checks(step->Check(i, true));
  }
  // The library's writer runs without end on some entities it could not
  // read: those are compared by their kinds and checks alone.
  if (!write || damaged) return;
  StepData_StepWriter writer(step);
  // SendModel builds the text inside the writer and Print then puts it out, so the order of the
  // two matters.
  writer.SendModel(protocol);
  writer.Print(out);
}

// The library faults on some damaged files: the fault is part of the load.
std::string Loaded(const Handle(IFSelect_WorkLibrary) & library, const std::string& path,
                   const Handle(StepData_Protocol) & protocol, bool write) {
  // The stream lives outside the guarded call, so what was written before a fault is kept. Two
  // loads that both stop are equal just when they got equally far.
  std::ostringstream out;
  const kern::Outcome outcome = kern::detail::Guard([&]() -> kern::Outcome {
    LoadInto(out, library, path, protocol, write);
    return {};
  });
  if (!outcome.ok()) out << "stopped\n";
  return out.str();
}

// The text ends with the data section open, so records can follow straight away. The doubled
// quotes inside it try the escape in the header as well.
std::string Header() {
  return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a test', 'of ''quotes'''),'2;1');\n"
         "FILE_NAME('t.stp','2027-01-02T10:00:00',('someone'),(''),'pp','os','');\n"
         "FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));\nENDSEC;\nDATA;\n";
}
// The data goes in as it stands, with nothing added between the parts, so each text brings its own
// semicolons and line ends.
std::string Wrapped(const std::string& data) { return Header() + data + "ENDSEC;\nEND-ISO-10303-21;\n"; }

// Texts of the plain form with what the parse must keep as the library does:
// nested and empty lists, typed parameters, complex entities, strings with
// quotes, escapes and line ends, enumerations, $ and *, comments, spaces.
std::vector<std::string> PlainTexts() {
  // These seven records form a consistent set: the context in #7 refers back to the units #4 and
  // #5 and the uncertainty #6. A text that extends them goes on from #8.
  const std::string shape =
      "#1=CARTESIAN_POINT('',(0.,1.5E-3,-2.));\n#2=CARTESIAN_POINT('p',(1.,0.,0.));\n"
      "#3=B_SPLINE_CURVE_WITH_KNOTS('',1,(#1,#2),.UNSPECIFIED.,.F.,.F.,(2,2),(0.,1.),.UNSPECIFIED.);\n"
      "#4=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\n"
      "#5=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));\n"
      "#6=UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#4,'distance_accuracy_value','');\n"
      "#7=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#6))"
      "GLOBAL_UNIT_ASSIGNED_CONTEXT((#4,#5))REPRESENTATION_CONTEXT('ctx','3D'));\n";
  // Plain refers to the form of the text, not to sound content. The third text has a lower-case
  // type name, an unknown type, a reference to the absent #999 and points with too few or too many
  // parameters, and the parse must still accept it. The last two carry text after the end mark,
  // which must not disturb the load.
  return {
      Wrapped(shape),
      Wrapped(shape + "#8=DIRECTION('it''s',(0.,0.,1.));\n#9=DIRECTION('',(1.,0.,0.));\n"
                      "#10 = VECTOR('line\nbreak \\X2\\00E9\\X0\\ )', #9 , 2.5 ) ;\n"
                      "/* a comment */ #11=AXIS2_PLACEMENT_3D('x' ,#1,#8,#9);\n"),
      Wrapped("#1=cartesian_point('',(1.,2.,3.));\n#2=NOT_A_KNOWN_TYPE(((((1)))),(),\"0FA3\",.T.,-,10.,.5);\n"
              "#3=VERTEX_POINT('',#999);\n#4=DIRECTION('',(1.,0.));\n#5=CARTESIAN_POINT('',(1.,2.,3.),4);\n"),
      Header() + "#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nEND-ISO-10303-21;\nanything after the end (\n",
      "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nENDSTEP; trailing\n",
  };
}

// Texts the parse leaves to the library: the load must be its own.
std::vector<std::string> OtherTexts() {
  // Among these are a missing semicolon, a stray sign, an open string, a trailing comma and an
  // open comment. A text need not be broken to belong here: 'a'',b' is one string with a quote and
  // a comma in it, yet the parse declines it.
  return {
      Wrapped("#1=CARTESIAN_POINT('',(0.,0.,0.))\n#2=DIRECTION('',(0.,0.,1.));\n"),
      Wrapped("#1=CARTESIAN_POINT('',(0.,@,0.));\n"),
      Wrapped("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('a'',b',(1.,0.,0.));\n"),
      Wrapped("#1=CARTESIAN_POINT('',(0.,0.,0.));\n#2=DIRECTION('open,(0.,0.,1.));\n"),
      Wrapped("#1=CARTESIAN_POINT('',(0.,0.,0.,));\n"),
      Wrapped("#1=CARTESIAN_POINT('',(1e5,0.,0.));\n"),
      Header() + "#1=CARTESIAN_POINT('',(0.,0.,0.));\n/* never closed",
      Header(),
  };
}

class StepRecordsRead : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(kern::Start().ok());
    // Init registers the STEP controller, so it has to run before Recorded can find it on the next
    // line.
    STEPControl_Controller::Init();
    protocol_ = Handle(StepData_Protocol)::DownCast(XSControl_Controller::Recorded("STEP")->Protocol());
  }
  void SetUp() override {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() / ("zol_step_records_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error code remove_all does not throw on a file it cannot delete, so cleaning up
    // cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    // Binary mode keeps the line ends as given. The unnamed stream closes at the end of the
    // statement, so the file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void ExpectTheLibrarysLoad(const std::string& path, bool write = true) const {
    // Both loads take the same path, protocol and recording code, so a difference in the two texts
    // comes from the library object that was passed in.
    const std::string own = Loaded(new StepSelect_WorkLibrary, path, protocol_, write);
    const std::string linear = Loaded(kern::detail::LinearStepLibrary(), path, protocol_, write);
    EXPECT_EQ(own, linear) << path;
  }

  static Handle(StepData_Protocol) protocol_;
  fs::path dir_;
};

// The handle is null until the suite's set-up fills it, and the tests then share it.
Handle(StepData_Protocol) StepRecordsRead::protocol_;

TEST_F(StepRecordsRead, PlainTextsLoadAsTheLibraryLoadsThem) {
  int n = 0;
  for (const std::string& text : PlainTexts()) {
    StepRecords records;
    // The direct call matters: the comparison alone would also pass if the parse declined the text
    // and left it to the library.
    EXPECT_TRUE(ReadStepRecords(text, records)) << text;
    ExpectTheLibrarysLoad(Write("plain" + std::to_string(++n) + ".stp", text));
  }
}

TEST_F(StepRecordsRead, TextsOfAnotherFormAreLeftToTheLibrary) {
  int n = 0;
  for (const std::string& text : OtherTexts()) {
    StepRecords records;
    EXPECT_FALSE(ReadStepRecords(text, records)) << text;
    // False leaves out the written model, so these loads are compared by status, kinds and checks.
    ExpectTheLibrarysLoad(Write("other" + std::to_string(++n) + ".stp", text), false);
  }
}

TEST_F(StepRecordsRead, ListsComeBeforeTheirEntityNumberedWithinIt) {
  StepRecords records;
  ASSERT_TRUE(ReadStepRecords(Wrapped("#7=A((1,(2)),B((3)));\n#8=(C(4)D());\n"), records));
  std::vector<std::string> seen;
  // The header's records come first in the same list, so their count is the index of the first
  // data record.
  for (std::size_t i = records.headerRecords; i < records.records.size(); ++i) {
    const auto& record = records.records[i];
    std::string line = std::string(records.Text(record.ident)) + " " + records.Text(record.type);
    // A record holds no parameters of its own, just a start and a count into one list shared by
    // the records.
    for (std::size_t p = 0; p < record.paramCount; ++p)
      line += std::string(" ") + records.Text(records.params[record.firstParam + p].text);
    seen.push_back(line);
  }
  // A list gets its number when it opens but is stored when it closes. In #7, (1,(2)) opens as $1
  // and its inner list as $2, so $2 is stored first; B opens as $3 around $4. The entity follows
  // its lists, and numbering runs on across them. In the complex #8 the first part carries the
  // ident and the next one has #0.
  const std::vector<std::string> expected = {"$2 /* (SUB) */ 2", "$1 /* (SUB) */ 1 $2", "$4 /* (SUB) */ 3",
                                             "$3 B $4", "#7 A $1 $3", "#8 C 4", "#0 D"};
  EXPECT_EQ(seen, expected);
}

TEST_F(StepRecordsRead, WrittenShapesAndDamagedFilesLoadAsTheLibraryLoadsThem) {
  kern::BodyPtr block, sphere, torus;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2, sphere).ok());
  ASSERT_TRUE(kern::Torus({0, 0, 0}, 5, 1, torus).ok());
  const std::string shapes = (dir_ / "shapes.stp").string();
  ASSERT_TRUE(kern::WriteStep({block.get(), sphere.get(), torus.get()}, shapes).ok());
  StepRecords records;
  // Text from the kernel's own writer has to be of the form the parse accepts, not merely load
  // through the library.
  EXPECT_TRUE(ReadStepRecords(Text(shapes), records));
  ExpectTheLibrarysLoad(shapes);
  const fs::path regressions = fs::path(ZOL_DATA_SOURCE_DIR) / ".." / "modeling" / "kernel" / "fuzz" / "regressions";
  int files = 0;
  // A missing folder makes the iterator throw, which fails the test instead of passing with
  // nothing compared.
  for (const auto& entry : fs::directory_iterator(regressions)) {
    if (entry.path().extension() != ".stp") continue;
    // Files the look over the text refuses reach neither parser.
    std::ifstream text(entry.path(), std::ios::binary);
    // An empty answer means no objection was found. The skip comes before the count, so refused
    // files do not add to it.
    if (!kern::StepListFault(text).empty()) continue;
    ++files;
    ExpectTheLibrarysLoad(entry.path().string());
  }
  // Without a least number the loop would pass even if the folder held no usable files.
  EXPECT_GT(files, 10);
}

}  // namespace
