// STEP, IGES and STL files: what is written reads back the same, and damaged
// files fail whole.
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Booleans.h"
#include "kernel/FacetBodies.h"
#include "kernel/Topology.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/IgesScan.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "kernel/StepScan.h"
#include "kernel/Stl.h"

namespace {

namespace fs = std::filesystem;

class KernelExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zol_exchange_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // A block of 1 x 2 x 3 written as STEP, as text; empty when it cannot be written.
  std::string BlockStepText() const {
    kern::BodyPtr box;
    if (!kern::Block({0, 0, 0}, {1, 2, 3}, box).ok() || !kern::WriteStep({box.get()}, Path("good.stp")).ok()) return {};
    std::ifstream in(Path("good.stp"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  fs::path dir_;
};

double ExchangeVolumeOf(const kern::Body& body) {
  double v = 0;
  EXPECT_TRUE(kern::Volume(body, 1e-6, v).ok());
  return v;
}

TEST_F(KernelExchange, BoxWithHoleKeepsItsVolumeThroughStep) {
  kern::BodyPtr box, hole;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 2}, box).ok());
  ASSERT_TRUE(kern::CylinderCone({3, 3, -1}, {3, 3, 3}, 1, 1, 1, nullptr, hole).ok());
  ASSERT_TRUE(kern::Subtract(*hole, *box).ok());
  const double before = ExchangeVolumeOf(*box);
  ASSERT_NEAR(before, 120 - 2 * 3.14159265358979, 1e-3);

  for (bool repair : {true, false}) {
    SCOPED_TRACE(repair);
    ASSERT_TRUE(kern::WriteStep({box.get()}, Path("plate.stp")).ok());
    std::vector<kern::BodyPtr> read;
    ASSERT_TRUE(kern::ReadStep(Path("plate.stp"), kern::StepReadOptions{repair}, read).ok());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NEAR(ExchangeVolumeOf(*read[0]), before, before * 1e-6);
  }
  // In inches for other programs too: the plate's top at 2.
  std::ifstream in(Path("plate.stp"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("CONVERSION_BASED_UNIT('INCH'"), std::string::npos);
  EXPECT_NE(text.find("CARTESIAN_POINT('',(0.,0.,2.))"), std::string::npos);
}

// The colours of a body, of a face of its own colour and of a wire read
// back on the same shapes (read as they stand: a repair keeps only the
// body's own colour).
TEST_F(KernelExchange, StepKeepsTheColoursOfBodiesFacesAndCurves) {
  const kern::Rgb red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
  kern::BodyPtr box, wire;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  kern::SetBodyColour(*box, red);
  ASSERT_TRUE(kern::SetColour(kern::Faces(*box)[2], blue).ok());
  ASSERT_TRUE(kern::PolylineWire({{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}, wire).ok());
  kern::SetBodyColour(*wire, green);
  ASSERT_TRUE(kern::WriteStep({box.get(), wire.get()}, Path("coloured.stp")).ok());

  std::vector<kern::BodyPtr> read;
  ASSERT_TRUE(kern::ReadStep(Path("coloured.stp"), kern::StepReadOptions{false}, read).ok());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(kern::BodyColour(*read[0]), red);
  std::vector<std::optional<kern::Rgb>> faces;
  for (const kern::Ref& face : kern::Faces(*read[0])) faces.push_back(kern::GetColour(face, true));
  ASSERT_EQ(faces.size(), 6u);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), std::optional<kern::Rgb>(blue)), 1);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), std::optional<kern::Rgb>(red)), 5);
  std::vector<std::optional<kern::Rgb>> curves;
  for (const kern::Ref& edge : kern::Edges(*read[1])) curves.push_back(kern::GetColour(edge, true));
  EXPECT_EQ(kern::BodyColour(*read[1]), green);
  EXPECT_EQ(curves, (std::vector<std::optional<kern::Rgb>>{green, green}));
}

// Model lengths are inches: whatever unit the file is written in, the
// block reads back at its own size.
TEST_F(KernelExchange, IgesFilesOfEveryUnitReadBackAtTheirSize) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  struct Case {
    kern::IgesUnit unit;
    const char* largest;  // the global section's largest coordinate
  };
  for (const Case c : {Case{kern::IgesUnit::Inch, ",3.,"}, Case{kern::IgesUnit::Millimetre, ",76.2,"},
                       Case{kern::IgesUnit::Foot, ",0.25,"}, Case{kern::IgesUnit::Metre, ",0.0762,"},
                       Case{kern::IgesUnit::Centimetre, ",7.62,"}}) {
    SCOPED_TRACE(c.largest);
    kern::IgesWriteOptions options;
    options.unit = c.unit;
    ASSERT_TRUE(kern::WriteIges({box.get()}, Path("box.igs"), options).ok());
    // Another program sees the size in the file's unit: the largest
    // coordinate of the global section is the block's 3 inches.
    std::ifstream in(Path("box.igs"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.largest), std::string::npos) << text.substr(0, 400);
    std::vector<kern::BodyPtr> read;
    ASSERT_TRUE(kern::ReadIges(Path("box.igs"), {}, read).ok());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NEAR(ExchangeVolumeOf(*read[0]), 6.0, 6e-6);
  }
}

// An empty set still gives a file that says who wrote it; read back it
// holds nothing.
TEST_F(KernelExchange, StepWritesOnlyTheHeaderWithoutShapes) {
  kern::StepWriteOptions options;
  options.header.author = "Ann";
  ASSERT_TRUE(kern::WriteStep({}, Path("none.stp"), options).ok());
  std::ifstream in(Path("none.stp"));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("FILE_NAME('none.stp'"), std::string::npos) << text;
  EXPECT_NE(text.find("('Ann')"), std::string::npos) << text;
  EXPECT_EQ(text.find("MANIFOLD_SOLID_BREP"), std::string::npos);
  std::vector<kern::BodyPtr> read;
  EXPECT_FALSE(kern::ReadStep(Path("none.stp"), {}, read).ok());
  EXPECT_TRUE(read.empty());
}

TEST_F(KernelExchange, DamagedStepFilesFailWhole) {
  const std::string good = BlockStepText();
  ASSERT_FALSE(good.empty());

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not step", "solid x\nendsolid x\n"},
      {"header only", good.substr(0, good.find("DATA;"))},
      {"cut in the data", good.substr(0, good.find("DATA;") + 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("bad.stp", c.bytes);
    std::vector<kern::BodyPtr> read;
    const kern::Outcome outcome = kern::ReadStep(Path("bad.stp"), {}, read);
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(read.empty());
  }
  std::vector<kern::BodyPtr> read;
  EXPECT_FALSE(kern::ReadStep(Path("missing.stp"), {}, read).ok());
}

// Damage the library's translation faulted on, which ended the reader
// program: refused, with what the load found damaged where it found any.
// (An edge that refers to itself runs the library out of stack, which only
// the reader program, with a stack for its signals, survives: the import
// filters' tests read one there.)
TEST_F(KernelExchange, StepFilesTheLibraryStopsOnAreRefusedWithTheirDamage) {
  ASSERT_TRUE(kern::Start().ok());
  const std::string good = BlockStepText();
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* reason;
  };
  const Case cases[] = {
      {"a line through a direction", "#27 = LINE('',#28,#29);", "#27 = LINE('',#30,#29);",
       "one of its entities cannot be read: #27 (LINE): Parameter n0.2 (pnt) : Entity has illegal type."},
      {"a face bound on a missing loop", "#18 = FACE_BOUND('',#19,.F.);", "#18 = FACE_BOUND('',#99999,.F.);",
       "one of its entities cannot be read: #18 (FACE_BOUND)"},
      {"a vertex of two coordinates", "#23 = CARTESIAN_POINT('',(0.,0.,0.));", "#23 = CARTESIAN_POINT('',(0.,0.));",
       "The STEP file holds nothing that can be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    WriteBytes("damaged.stp", text.replace(at, std::string(c.from).size(), c.to));
    std::vector<kern::BodyPtr> read;
    kern::Outcome outcome;
    {
#if defined(__SANITIZE_ADDRESS__)
      // What the library had made when it faulted is lost by design (the
      // reader program's process ends with the read): no leak of the read's.
      __lsan::ScopedDisabler faultsLeaveTheirWork;
#endif
      outcome = kern::ReadStep(Path("damaged.stp"), {}, read);
    }
    EXPECT_EQ(outcome.error, kern::err::BadData) << outcome.text;
    EXPECT_NE(outcome.text.find(c.reason), std::string::npos) << outcome.text;
    EXPECT_TRUE(read.empty());
  }
}

TEST(StepListScan, RefusesListsTooLongOrTooDeepAndSkipsStringsAndComments) {
  struct Case {
    std::string text;
    const char* fault;  // a part of the reason; empty when the text passes
  };
  // Limits of 3 items and 2 levels.
  const Case cases[] = {
      {"#1=A((1,2,3),(4,5,6));", ""},
      {"#1=A((1,2,3,4));", "more than 3 items"},
      {"#1=A(1,2,(3,(4)));", "more than 2 deep"},
      {"#1=A('((((,,,,', 'it''s ,,,,');", ""},
      {"#1=A(1,2 /* ,,,,(((( */ ,3);", ""},
      {"#1=A(1,2/,3,4);", "more than 3 items"},  // a slash that opens no comment
      {"#1=A(1,'a''b)',3);#2=B(4,5,6);", ""},  // a doubled quote in a string
      {"#1=A((1,2;#2=B((3,4,5));", ""},  // the unclosed lists end with their entity
      {"#1=A(1,2,3);#2=B(4,5,6);#3=C(7,8,9);", ""},
      {"#1=A((((", "more than 2 deep"},
      {"#1=A((1.E309,0.,0.));", "beyond the range of the reader: 1.E309"},
      {"#1=A(-1.5E+400);", "beyond the range"},
      {"#1=A((1.E-400,0.,2.5E300));", ""},  // too small a real is nought
      {"#1=A(99999999999999999999,#2,.T.);", ""},  // an integer is no real
      {"#1=A('1.E309',#1E309);", ""},  // a string, a reference
      // A quote ends a string only before a comma or a closing parenthesis.
      {"#1=A('2D ('',1.E309);", "beyond the range of the reader: 1.E309"},
      {"#1=A('it's',1.E309);", "beyond the range"},
      {"#1=A('a' \"\r\n,.9E309);", "beyond the range of the reader: .9E309"},
      {"#1=A('a' b',1,2);#2=B(1,2,3,4);", "more than 3 items"},
      // A real is cut as the parsers cut it, wherever its run begins.
      {"#1=A(LINE1.E309);", "beyond the range of the reader: 1.E309"},
      {"#1=A(1.5-1.E309);", "beyond the range of the reader: -1.E309"},
      {"#1=A(\"" + std::string(500, '0') + "\",ELEVEN);", ""},  // binary, a word
      {"#1=A(1." + std::string(500, '0') + ");", "more than 400 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    const std::string fault = kern::StepListFault(in, 3, 2);
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

// Names are compared by value; references, strings, comments and a name
// inside a list define nothing.
TEST(StepListScan, RefusesAnEntityNumberDefinedTwice) {
  struct Case {
    const char* text;
    const char* fault;  // empty when the text passes
  };
  const Case cases[] = {
      {"#12=A(1);\n#13=B(#12);\n#12=C(2);", "The STEP file's entity #12 is defined twice."},
      {"#12 =A(1);#12\t\r\n= B(2);", "entity #12 is defined twice"},
      {"#012=A(1);#12=B(2);", "entity #12 is defined twice"},
      {"#0=A(1);#00=B(2);", "entity #00 is defined twice"},
      {"#12=A(#12,#12);#13=B(#12);", ""},
      {"#1=A('#1=');#2=B('it''s #1=');", ""},
      {"#1=A(1);/* #1=A(1); */#2=B(2);", ""},
      {"#1=A(1);#2=B((#1=C()));", ""},  // no name: a fault the parser reports
      {"#1=A(1);#=B(2);#10=C(3);#100=D(4);", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    const std::string fault = kern::StepListFault(in);
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
  }
}

// The parser walks each list from its start for every item it adds: lists
// long for the file's size are refused, the same items in shorter lists
// pass.
TEST(StepListScan, RefusesListsWhoseParseWouldOutgrowTheFile) {
  const auto lists = [](int count, int items) {
    std::string text;
    for (int k = 0; k < count; ++k) {
      text += "#" + std::to_string(k + 1) + "=CARTESIAN_POINT('',(0.";
      for (int i = 1; i < items; ++i) text += ",0.";
      text += "));\n";
    }
    return text;
  };
  std::istringstream longLists(lists(20, 49000));
  const std::string fault = kern::StepListFault(longLists);
  EXPECT_NE(fault.find("too many items for its size (the longest 49000)"), std::string::npos) << fault;
  std::istringstream shortLists(lists(200, 4900));
  EXPECT_EQ(kern::StepListFault(shortLists), "");
}

TEST_F(KernelExchange, StepListsBeyondTheLimitsAreRefusedBeforeTheParse) {
  const std::string good = BlockStepText();
  ASSERT_FALSE(good.empty());
  const std::size_t data = good.find("DATA;") + 5;
  std::string reals = "(0.";
  for (int i = 1; i < 200000; ++i) reals += ",0.";
  reals += ")";
  struct Case {
    const char* name;
    std::string entity;
    const char* fault;
  };
  const Case cases[] = {
      {"200,000 reals", "#999999=CARTESIAN_POINT(''," + reals + ");", "holds more than"},
      {"100,000 nested lists", "#999999=CARTESIAN_POINT(''," + std::string(100000, '(') + std::string(100000, ')') + ");",
       "nests lists more than"},
      {"a coordinate of 1.E309", "#999999=CARTESIAN_POINT('',(1.E309,0.,0.));", "beyond the range"},
      {"an entity number given twice", "#12=CARTESIAN_POINT('',(0.,0.,0.));", "entity #12 is defined twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("long.stp", good.substr(0, data) + "\n" + c.entity + good.substr(data));
    std::vector<kern::BodyPtr> read;
    const kern::Outcome outcome = kern::ReadStep(Path("long.stp"), {}, read);
    EXPECT_FALSE(outcome.ok());
    EXPECT_NE(outcome.text.find(c.fault), std::string::npos) << outcome.text;
    EXPECT_TRUE(read.empty());
  }
}

// The parameter `index` (the entity type is 0) of the first record of
// `type` made `value`; the text unchanged when no one-line record has it.
std::string WithIgesParameter(const std::string& text, const std::string& type, std::size_t index,
                              const std::string& value) {
  std::istringstream in(text);
  std::string out, line;
  bool done = false;
  while (std::getline(in, line)) {
    if (!done && line.size() >= 73 && line[72] == 'P' && line.compare(0, type.size() + 1, type + ",") == 0) {
      std::string data = line.substr(0, 64);
      const std::size_t end = data.find(';');
      std::vector<std::string> fields;
      std::istringstream split(data.substr(0, end));
      for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
      if (end != std::string::npos && index < fields.size()) {
        fields[index] = value;
        std::string joined;
        for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
        joined += ";";
        if (joined.size() <= 64) {
          line = joined + std::string(64 - joined.size(), ' ') + line.substr(64);
          done = true;
        }
      }
    }
    out += line + "\n";
  }
  return done ? out : text;
}

// A count far beyond what its record holds kept the exchange library busy
// for minutes making room for and failing on each missing item.
TEST_F(KernelExchange, IgesCountsBeyondTheirRecordsAreRefusedBeforeTheRead) {
  kern::BodyPtr box;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, box).ok());
  ASSERT_TRUE(kern::WriteIges({box.get()}, Path("box.igs"), {}).ok());
  std::ifstream in(Path("box.igs"), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  {
    std::istringstream text(good);
    EXPECT_EQ(kern::IgesCountFault(text), "");
  }
  struct Case {
    const char* type;
    std::size_t index;  // of the count
    const char* value;
    bool refused;
  };
  const Case cases[] = {
      {"510", 2, "99999999", true},    // the loops of a face
      {"508", 1, "2147483647", true},  // the edges of a loop
      {"508", 6, "99999999", true},    // the curves on the first edge
      {"514", 1, "99999999", true},    // the faces of a shell
      {"186", 3, "99999999", true},    // the voids of a solid
      {"510", 2, "0", false},          // a count that fits is the reader's to judge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    const std::string damaged = WithIgesParameter(good, c.type, c.index, c.value);
    ASSERT_TRUE(damaged != good);
    std::istringstream text(damaged);
    const std::string fault = kern::IgesCountFault(text);
    EXPECT_EQ(fault.empty(), !c.refused) << fault;
    if (!c.refused) continue;
    EXPECT_NE(fault.find("type " + std::string(c.type)), std::string::npos) << fault;
    WriteBytes("damaged.igs", damaged);
    std::vector<kern::BodyPtr> read;
    const kern::Outcome outcome = kern::ReadIges(Path("damaged.igs"), {}, read);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text, fault);
    EXPECT_TRUE(read.empty());
  }
  // Texts may hold the delimiters; text in another form is not judged.
  const auto card = [](const std::string& data, char section, int number) {
    const std::string n = std::to_string(number);
    return data + std::string(72 - data.size(), ' ') + section + std::string(7 - n.size(), '0') + n + "\n";
  };
  const std::string property = card("", 'S', 1) + card("1H,,1H;;", 'G', 1) +
                               card("     406       1       0       0       0       0       0       000000000", 'D', 1) +
                               card("     406       0       0       1      15", 'D', 2);
  struct Text {
    const char* record;
    bool refused;
  };
  for (const Text t : {Text{"406,2,3H;;;,7;", false}, Text{"406,3,3H;;;,7;", true}}) {
    SCOPED_TRACE(t.record);
    std::string data = t.record;
    data += std::string(64 - data.size(), ' ') + "       1";
    std::istringstream text(property + card(data, 'P', 1) + card("S      1G      1D      2P      1", 'T', 1));
    EXPECT_EQ(kern::IgesCountFault(text).empty(), !t.refused);
  }
  for (const char* other : {"not an IGES file at all\n", ""}) {
    std::istringstream text(other);
    EXPECT_EQ(kern::IgesCountFault(text), "");
  }
}

std::vector<kern::StlTriangle> Tetrahedron() {
  const kern::Pt o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  return {{o, y, x}, {o, x, z}, {o, z, y}, {x, y, z}};
}

TEST_F(KernelExchange, StlTextAndBinaryReadBackScaled) {
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    ASSERT_TRUE(kern::WriteStl(Tetrahedron(), Path("t.stl"), text).ok());
    std::ifstream in(Path("t.stl"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text) {
      EXPECT_EQ(bytes.rfind("solid", 0), 0u);
      EXPECT_NE(bytes.find("endsolid"), std::string::npos);
    } else {
      ASSERT_EQ(bytes.size(), 84u + 4 * 50u);
      EXPECT_EQ(static_cast<unsigned char>(bytes[80]), 4u);
    }
    std::vector<kern::StlTriangle> read;
    ASSERT_TRUE(kern::ReadStl(Path("t.stl"), 25.4, read).ok());
    ASSERT_EQ(read.size(), 4u);
    const kern::StlTriangle& last = read.back();
    EXPECT_NEAR(last.a.x, 25.4, 1e-4);
    EXPECT_NEAR(last.b.y, 25.4, 1e-4);
    EXPECT_NEAR(last.c.z, 25.4, 1e-4);
  }
}

std::string BinaryStl(std::uint32_t announced, std::uint32_t held) {
  std::string bytes(80, ' ');
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((announced >> (8 * i)) & 0xff));
  bytes.append(std::size_t{held} * 50, '\0');
  return bytes;
}

TEST_F(KernelExchange, DamagedStlFilesFailWhole) {
  ASSERT_TRUE(kern::WriteStl(Tetrahedron(), Path("good.stl"), true).ok());
  std::ifstream in(Path("good.stl"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text cut short", text.substr(0, text.size() / 2)},
      {"huge facet count", BinaryStl(0xffffffffu, 2)},
      {"count beyond the data", BinaryStl(3, 2)},
      {"no facets", BinaryStl(0, 0)},
      {"neither layout", std::string(200, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("bad.stl", c.bytes);
    std::vector<kern::StlTriangle> read;
    const kern::Outcome outcome = kern::ReadStl(Path("bad.stl"), 1, read);
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_TRUE(read.empty());
  }
  for (double unit : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::vector<kern::StlTriangle> read;
    EXPECT_FALSE(kern::ReadStl(Path("good.stl"), unit, read).ok()) << unit;
    EXPECT_TRUE(read.empty());
  }
}

TEST_F(KernelExchange, StlWriterRefusesNothing) {
  EXPECT_FALSE(kern::WriteStl(std::vector<kern::StlTriangle>{}, Path("none.stl"), true).ok());
  EXPECT_FALSE(kern::WriteStl(Tetrahedron(), "", false).ok());
  EXPECT_FALSE(kern::WriteStl(kern::StlMesh{}, Path("none.stl"), false).ok());
  const kern::StlMesh outside{{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 2}}};
  EXPECT_FALSE(kern::WriteStl(outside, Path("outside.stl"), false).ok()) << "a corner that is not there";
  EXPECT_FALSE(std::filesystem::exists(Path("outside.stl")));
}

TEST_F(KernelExchange, SharedCornersWriteTheSameFacetsAsLooseTriangles) {
  const kern::StlMesh shared{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}};
  const std::vector<kern::StlTriangle> loose = Tetrahedron();
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "binary");
    ASSERT_TRUE(kern::WriteStl(shared, Path("shared.stl"), text).ok());
    std::vector<kern::StlTriangle> read;
    ASSERT_TRUE(kern::ReadStl(Path("shared.stl"), 1, read).ok());
    ASSERT_EQ(read.size(), 4u);
    for (std::size_t i = 0; i < read.size(); ++i) {
      const kern::StlTriangle& t = loose[i];
      EXPECT_EQ(read[i].a, t.a) << i;
      EXPECT_EQ(read[i].b, t.b) << i;
      EXPECT_EQ(read[i].c, t.c) << i;
    }
  }
}

}  // namespace
