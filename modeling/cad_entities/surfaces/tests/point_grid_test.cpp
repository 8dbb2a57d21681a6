// Surface grid files read into fitted surfaces, and surfaces made from
// loose bodies.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/PointGridImport.h"
#include "cad_entities/surfaces/SurfacesFromBodies.h"
#include "kernel/FaceQueries.h"
#include "kernel/Pieces.h"
#include "kernel/Topology.h"
#include "testing/test_env.h"

namespace {

// The first line gives the counts, 2 by 3, and the points follow with the second index running
// fastest, so "1 1 -0.25" is point 4. An empty line, a line of blanks, a comment and a carriage
// return are mixed in, and none of them may count as a point or spoil one.
const char* const kSixPoints =
    "2 3\n"
    "0 0 0\n"
    "\n"
    "# a comment line\n"
    "0 1 0.5\n"
    "0 2 0\r\n"
    "1 0 0\n"
    "   \n"
    "1 1 -0.25\n"
    "1 2.5 0\n";

// Writes the text by its size into a temporary binary file, so the carriage return arrives
// unchanged, and rewinds before reading. Without a file the test has already failed, and the
// status returned merely ends the helper.
GridRead ReadText(const std::string& text, PointGrid& grid) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (!file) return GridRead::kBadHeader;
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  const GridRead status = ReadPointGrid(file, grid);
  std::fclose(file);
  return status;
}

TEST(PointGrid, GridFilesAreReadOrRefusedWithTheirFault) {
  struct Case {
    const char* what;
    std::string text;
    GridRead status;
  };
  // The two negative counts multiply to a plausible 6, so each has to be checked by itself. Two
  // counts of 4000000000 give 1.6e19, more than a signed 64-bit number holds, so the limit has to
  // be tested without overflowing. 2001 * 2000 = 4002000 is refused as well. The line of 300
  // blanks is refused for its length, although a short blank line is skipped.
  const std::vector<Case> cases = {
      {"six points among blank and comment lines", kSixPoints, GridRead::kRead},
      {"seven points for six", std::string(kSixPoints) + "2 2 2\n", GridRead::kWrongCount},
      {"five points for six", "2 3\n0 0 0\n0 1 0\n0 2 0\n1 0 0\n1 1 0\n", GridRead::kWrongCount},
      {"empty file", "", GridRead::kBadHeader},
      {"one count", "6\n0 0 0\n", GridRead::kBadHeader},
      {"a count below 2", "1 6\n0 0 0\n", GridRead::kBadHeader},
      {"negative count", "-2 -3\n", GridRead::kBadHeader},
      {"counts that are not whole", "2.5 3\n", GridRead::kBadHeader},
      {"words", "two three\n", GridRead::kBadHeader},
      {"huge counts", "4000000000 4000000000\n0 0 0\n", GridRead::kTooLarge},
      {"product over the limit", "2001 2000\n", GridRead::kTooLarge},
      {"counts past a long", "99999999999999999999 2\n", GridRead::kTooLarge},
      {"over-long line", "2 2\n" + std::string(300, ' ') + "0 0 0\n", GridRead::kLineTooLong},
  };
  for (const Case& c : cases) {
    PointGrid grid;
    EXPECT_EQ(ReadText(c.text, grid), c.status) << c.what;
    // A refused file leaves no points behind, not even those read before the fault was found.
    if (c.status != GridRead::kRead) {
      EXPECT_TRUE(grid.points.empty()) << c.what;
    }
  }
}

TEST(PointGrid, NumbersReadTheSameUnderEveryLocale) {
  // In a locale with a decimal comma the C library's number reading stops at the point and would
  // turn 0.5 into 0. The three coordinates checked below are the ones in the file that have a
  // fraction.
  for (const std::string& locale : zoltest::TestLocales()) {
    zoltest::LocaleScope scope(locale);
    PointGrid grid;
    ASSERT_EQ(ReadText(kSixPoints, grid), GridRead::kRead) << scope.Name();
    EXPECT_EQ(grid.firstCount, 2);
    EXPECT_EQ(grid.secondCount, 3);
    ASSERT_EQ(grid.points.size(), 6u);
    EXPECT_EQ(grid.points[1].z, 0.5) << scope.Name();
    EXPECT_EQ(grid.points[4].z, -0.25) << scope.Name();
    EXPECT_EQ(grid.points[5].y, 2.5) << scope.Name();
  }
}

class GridImportTest : public zoltest::KernelDocumentTest {};

TEST_F(GridImportTest, AGridFileBecomesOneSurfaceThroughItsPoints) {
  const std::string folder = zoltest::MakeTempFolder("grid");
  ASSERT_TRUE(zoltest::WriteFile(folder + "six.dat", kSixPoints));
  const FileSpec file(folder.c_str(), "six.dat");
  ASSERT_EQ(ImportPointGridSurface(&file), 1);
  auto* surface = dynamic_cast<ASurfClass*>(list_.FirstEntity());
  // The cast gives null for any other kind of entity, so this also checks what kind the import has
  // added.
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Header.SubType, ASURF_BODY);
  kern::Body* body = GetAcisEntity(surface);
  ASSERT_NE(body, nullptr);
  // The surface is fitted to the points, so it only has to pass within 0.1 of them. One point from
  // inside an edge of each row is included, where the heights 0.5 and -0.25 would show a flat
  // result.
  for (const kern::Pt p : {kern::Pt{0, 0, 0}, kern::Pt{0, 1, 0.5}, kern::Pt{1, 2.5, 0}, kern::Pt{1, 1, -0.25}}) {
    double distance = 1;
    kern::Pt closest;
    ASSERT_TRUE(kern::PointDistance(*body, p, closest, distance).ok());
    EXPECT_LT(distance, 0.1) << p.x << " " << p.y << " " << p.z;
  }
  // A file refused says so in a box, naming the file and the fault.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  std::vector<std::string> boxes;
  // Stands in for the dialog: it keeps each text and answers 1, so no box waits for a user.
  SetMessageBoxDlgAnswerer([&boxes](const char* text, const char*, int) {
    boxes.push_back(text);
    return 1;
  });
  const struct {
    const char* name;
    const char* fault;
  } bad[] = {{"seven.dat", "does not match"}, {"missing.dat", "cannot be opened"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    // The file with seven points for six is written here. The other is deliberately left absent,
    // so that opening it fails.
    if (std::string(b.name) == "seven.dat") zoltest::WriteFile(folder + b.name, std::string(kSixPoints) + "2 2 2\n");
    const FileSpec other(folder.c_str(), b.name);
    // Emptied for each file, so that exactly one box can be asked for each time.
    boxes.clear();
    EXPECT_EQ(ImportPointGridSurface(&other), 0);
    ASSERT_EQ(boxes.size(), 1u) << "a box says why";
    EXPECT_NE(boxes[0].find(b.name), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(b.fault), std::string::npos) << boxes[0];
  }
  SetMessageBoxDlgAnswerer(nullptr);
  // The first and the last entity are both the surface made at the start, so the two refused files
  // have added nothing.
  EXPECT_EQ(list_.FirstEntity(), surface);
  EXPECT_EQ(list_.LastEntity(), surface) << "nothing more was made";
}

TEST_F(GridImportTest, EveryBodyBecomesASurfaceWithItsIndexAndTheModelsLook) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  std::vector<kern::BodyPtr> bodies;
  // Takes three separate faces of the block. Each empty slot is added first and then filled in
  // place through back().
  for (int i = 0; i < 3; ++i) {
    bodies.emplace_back();
    ASSERT_TRUE(kern::PieceBody(kern::Faces(*block)[static_cast<std::size_t>(i)], bodies.back()).ok());
  }
  // The values differ from one another, so a field copied into the wrong place would show. The
  // model serves as a pattern for the look and has no body of its own.
  ASurfClass model;
  model.Header.Pen.SetColor({10, 20, 30});
  model.Header.LayerId = 4;
  model.IsoU = 5;
  model.IsoV = 6;
  model.Silhouette = 1;
  model.Reversed = 1;
  std::vector<std::unique_ptr<ASurfClass>> out;
  ASSERT_EQ(MakeSurfacesFromAcisEntities(&model, bodies, out), 1);
  // The bodies move into the new surfaces, so the caller's vector comes back empty and must not be
  // used for them again.
  EXPECT_TRUE(bodies.empty());
  ASSERT_EQ(out.size(), 3u);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const ASurfClass& s = *out[i];
    // The index follows the order of the bodies passed in, so a surface can be traced back to its
    // body.
    EXPECT_EQ(s.IntParams[1], static_cast<int>(i));
    EXPECT_EQ(s.Header.SubType, ASURF_BODY);
    EXPECT_NE(GetAcisEntity(out[i].get()), nullptr);
    EXPECT_EQ(s.Header.Pen.GetColor().r, 10);
    EXPECT_EQ(s.Header.LayerId, 4);
    EXPECT_EQ(s.IsoU, 5);
    EXPECT_EQ(s.IsoV, 6);
    EXPECT_EQ(s.Silhouette, 1);
    EXPECT_EQ(s.Reversed, 1);
  }
  // The vector holds a single null body here. The call has to report failure instead of making a
  // surface without geometry.
  bodies.emplace_back();
  out.clear();
  EXPECT_EQ(MakeSurfacesFromAcisEntities(&model, bodies, out), 0) << "a missing body makes no surface";
}

}  // namespace
