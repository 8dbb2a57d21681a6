// Trimmed NURBS surfaces written as IGES and read back as kernel surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/ReaderProcess.h"
#include "base/DataFolders.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/IgesTrimBridge.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "kernel/Measure.h"
#include "test_paths.h"
#include "testing/test_env.h"

namespace {

// The plane z = 0 over 0 .. 10 in x and y, (u, v) at (10 u, 10 v).
NurbSurfData Plane() {
  // Each direction has 2 control points of degree 1 and so needs 2 + 1 + 1 = 4 knots. The control
  // points run through v first: the second one, (0, 10, 0), is u = 0, v = 1.
  NurbSurfData s;
  s.countU = s.countV = 2;
  s.degreeU = s.degreeV = 1;
  s.knotCountU = s.knotCountV = 4;
  s.knotsU = s.knotsV = {0, 0, 1, 1};
  s.weights = {1, 1, 1, 1};
  s.controlPoints = {{0, 0, 0}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}};
  return s;
}

class IgesTrimTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  }
  void TearDown() override {
    SetReaderProgramPath("");
    KernelDocumentTest::TearDown();
  }
  // A closed square of four lines through the corners.
  CurveLoop Square(double low, double high, double scale) {
    // Corners go counter-clockwise from the low one, and the index modulo 4 joins the last line to
    // the first corner. Square(1, 9, 1.0 / 3) has its corners at 1/3 and 3.
    const Pt3D c[4] = {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
    CurveLoop loop;
    for (int i = 0; i < 4; ++i) {
      Pt3D a = c[i], b = c[(i + 1) % 4];
      a.x *= scale, a.y *= scale, b.x *= scale, b.y *= scale;
      curves_.emplace_back(LineClass::ConstructFromTwoPoints(a, b));
      // A loop holds bare pointers while curves_ owns the lines, so loops may be copied freely but
      // must not outlive the fixture. Growth of curves_ moves only the owning pointers, not the
      // lines.
      loop.push_back(curves_.back().get());
    }
    return loop;
  }
  std::string Written(const NurbSurfData& s, const std::vector<CurveLoop>& uv, const std::vector<CurveLoop>& xyz,
                      short* result) {
    std::FILE* file = std::tmpfile();
    *result = IgesTrimWriteFile(file, uv, xyz, s, true);
    // The position after writing is taken as the length of the text, so a writer that puts out
    // nothing yields an empty string. The rewind is needed before the same stream can be read.
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    if (!text.empty() && std::fread(text.data(), 1, text.size(), file) != text.size()) text.clear();
    std::fclose(file);
    return text;
  }
  std::vector<std::unique_ptr<EntData>> curves_;
};

std::vector<std::string> IgesTrimBridgeLines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST_F(IgesTrimTest, AFourCurveLoopGivesTheEntriesInOrder) {
  // The two squares are the same boundary, once in (u, v) and once in model space, a factor of 10
  // apart as in Plane.
  const std::vector<CurveLoop> uv = {Square(0.1, 0.9, 1)}, xyz = {Square(1, 9, 1)};
  short result = 0;
  const std::string text = Written(Plane(), uv, xyz, &result);
  ASSERT_EQ(result, 1);
  const std::vector<std::string> lines = IgesTrimBridgeLines(text);
  for (const std::string& line : lines) ASSERT_EQ(line.size(), 80u) << line;
  // One start line, three global lines, two directory lines for each of 13 entities, and at least
  // one parameter line. The directory therefore fills indexes 4 to 29.
  ASSERT_GE(lines.size(), 1u + 3u + 26u + 1u);
  EXPECT_EQ(lines[0], "trim data in IGES format                                                S      1");
  EXPECT_EQ(lines[2], "32,308,15,308,15,7HUnknown,1.,1,4HINCH,1,1.,15H20010605.132048,0.002,   G      2");
  std::vector<std::string> types;
  for (std::size_t i = 4; i < 30; i += 2) types.push_back(lines[i].substr(0, 8));
  // In IGES 128 is the surface, 126 a curve, 102 a composite curve, 142 a curve on a surface and
  // 144 the trimmed surface. An entity comes after those it refers to.
  const std::vector<std::string> expected = {"     128", "     126", "     126", "     126", "     126",
                                             "     102", "     126", "     126", "     126", "     126",
                                             "     102", "     142", "     144"};
  EXPECT_EQ(types, expected);
  EXPECT_EQ(lines[4], "     128       1       0       1       0       0       0       000000001D      1");
  // Columns 25 to 32 are skipped because they hold the number of parameter lines. The composite
  // curve below likewise skips its pointer into the parameter section, which depends on how many
  // lines the entities before it took.
  EXPECT_EQ(lines[5].substr(0, 24), "     128       0       4");
  EXPECT_EQ(lines[5].substr(32), "       0                               0D      2");
  EXPECT_EQ(lines[14].substr(0, 8), "     102");
  EXPECT_EQ(lines[14].substr(16), "       0       0       0       0       0       000000001D     11");
  std::vector<std::string> params;
  for (const std::string& line : lines)
    if (line[72] == 'P') params.push_back(line);
  ASSERT_GE(params.size(), 3u);
  // Entities are named by their odd directory numbers: surface 1, composite curves 11 in (u, v)
  // and 21 in model space, boundary 23, trimmed surface 25. The 142 entry thus ties 11 and 21 to
  // surface 1, and the 144 entry names 23 as its outer boundary. Columns 65 to 72 point back to
  // the entity's own directory entry.
  EXPECT_EQ(params[params.size() - 2].substr(0, 72), std::string("142,1,1,11,21,1;") + std::string(48, ' ') + "      23");
  EXPECT_EQ(params.back().substr(0, 72), std::string("144,1,1,0,23;") + std::string(51, ' ') + "      25");
  for (const std::string& p : params) {
    const std::string content = p.substr(0, 64);
    EXPECT_LE(content.find_last_not_of(' ') + 1, 62u) << p;
  }
  // The closing line repeats the line count of each section, right-aligned in seven columns, so
  // nine parameter lines would give six spaces and a 9.
  EXPECT_EQ(lines.back().substr(0, 32), "S      1G      3D     26P" + std::string(7 - std::to_string(params.size()).size(), ' ') +
                                            std::to_string(params.size()));
}

TEST_F(IgesTrimTest, TheSurfaceComesBackTrimmedAndTheFileIsRemoved) {
  // Against the whole surface read the same way, so that the unit the
  // reader gives lengths in drops out.
  const auto area = [&](double low, double high) {
    std::unique_ptr<ASurfClass> surface;
    EXPECT_EQ(IgesTrimDump(Plane(), {Square(low, high, 1)}, {Square(10 * low, 10 * high, 1)}, surface, true), 1);
    if (!surface) return -1.0;
    EXPECT_EQ(surface->Header.Kind, EntKind::kKernelSurface);
    kern::Body* body = GetAcisEntity(surface.get());
    // Starts at -1 so that a failed measurement cannot pass for an area.
    double a = -1;
    EXPECT_TRUE(body && kern::Area(*body, 1e-6, a).ok());
    return a;
  };
  const double whole = area(0, 1);
  ASSERT_GT(whole, 0);
  // The trimmed square has sides of 0.8 of the whole, and 0.8 x 0.8 = 0.64.
  EXPECT_NEAR(area(0.1, 0.9) / whole, 0.64, 1e-6);
  for (const auto& entry : std::filesystem::directory_iterator(FILE_GetUserTempFolder()))
    EXPECT_EQ(entry.path().filename().string().find("trim"), std::string::npos) << entry.path();
}

TEST_F(IgesTrimTest, WhatCannotBeWrittenWritesNothing) {
  const CurveLoop a = Square(0.1, 0.9, 1), b = Square(1, 9, 1);
  // Each bad surface differs from Plane in a single number, so a refusal can only come from that
  // value.
  NurbSurfData infinite = Plane();
  infinite.controlPoints[3].z = std::numeric_limits<double>::infinity();
  NurbSurfData notANumber = Plane();
  notANumber.knotsU[2] = std::nan("");
  struct Case {
    const char* what;
    NurbSurfData surface;
    std::vector<CurveLoop> uv, xyz;
  };
  const std::vector<Case> cases = {
      {"a loop more in model space", Plane(), {a}, {b, b}},
      {"no loop", Plane(), {}, {}},
      {"an empty loop", Plane(), {a}, {CurveLoop{}}},
      {"an infinite control point", infinite, {a}, {b}},
      {"a knot that is not a number", notANumber, {a}, {b}},
  };
  for (const Case& c : cases) {
    // Starts as success, so the writer has to set the 0 itself.
    short result = 1;
    EXPECT_EQ(Written(c.surface, c.uv, c.xyz, &result), "") << c.what;
    EXPECT_EQ(result, 0) << c.what;
    std::unique_ptr<ASurfClass> surface;
    EXPECT_EQ(IgesTrimDump(c.surface, c.uv, c.xyz, surface, false), 0) << c.what;
    EXPECT_EQ(surface, nullptr);
  }
}

TEST_F(IgesTrimTest, TheFileIsTheSameUnderEveryLocale) {
  // The scale of 1/3 brings in coordinates with no short decimal form, so a changed decimal sign
  // or lost digits would show in the text.
  const std::vector<CurveLoop> uv = {Square(0.1, 0.9, 1)}, xyz = {Square(1, 9, 1.0 / 3)};
  short result = 0;
  const std::string reference = Written(Plane(), uv, xyz, &result);
  ASSERT_NE(reference.find("0.33333333333333331"), std::string::npos) << "seventeen digits";
  // A locale with a decimal comma is the critical case, as the comma also separates the fields of
  // the file.
  for (const std::string& locale : zoltest::TestLocales()) {
    zoltest::LocaleScope scope(locale);
    EXPECT_EQ(Written(Plane(), uv, xyz, &result), reference) << scope.Name();
  }
}

}  // namespace
