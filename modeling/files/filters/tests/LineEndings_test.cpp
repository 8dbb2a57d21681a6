// Line ends of exported text files rewritten in place: the table of cases,
// and the file kept whole when the rewrite cannot finish.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/filters/zolFileFilterC.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/tests/filters_fixture.h"

namespace {

// Binary mode keeps carriage returns as they lie in the file, so a comparison sees the exact
// bytes. A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// One row of the table: before is written to the file, lineEnd and force go to FixLineEndings,
// iges picks the filter class, and result and after are what the call must answer and leave
// behind.
struct LineCase {
  const char* name;
  std::string before;
  const char* lineEnd;
  bool force;
  bool iges;
  std::int16_t result;
  std::string after;
};

std::string LongLine() { return std::string(20000, 'x'); }

// A last line without an end gets one: forced_crlf turns "A\nB" into "A\r\nB\r\n". The plain
// filter keeps blank lines and the IGES filter drops them, as the first two rows show with the
// same input. Result 0 goes with unchanged bytes.
const LineCase kCases[] = {
    {"crlf_to_lf", "A\r\n\r\nB\r\n", "\n", false, false, 1, "A\n\nB\n"},
    {"iges_drops_empty_lines", "A\r\n\r\nB\r\n", "\n", false, true, 1, "A\nB\n"},
    {"iges_always_rewritten", "A\n\nB\n", "\r\n", false, true, 1, "A\r\nB\r\n"},
    {"crlf_without_force_unchanged", "A\nB\n", "\r\n", false, false, 0, "A\nB\n"},
    {"forced_crlf", "A\nB", "\r\n", true, false, 1, "A\r\nB\r\n"},
    {"lone_cr_ends", "A\rB\r", "\n", false, false, 1, "A\nB\n"},
    {"very_long_line_stays_one_line", LongLine() + "\r\nB", "\n", false, false, 1, LongLine() + "\nB\n"},
    {"to_carriage_returns", "A\nB\n", "\r", false, false, 1, "A\rB\r"},
    {"empty_file", "", "\n", false, false, 1, ""},
};

class LineEndTable : public ::testing::TestWithParam<LineCase> {
 protected:
  zoltest::TempFolder folder_{"lineends"};
};

TEST_P(LineEndTable, Rewrites) {
  const LineCase& c = GetParam();
  const std::string path = folder_.File("out.txt");
  WriteAll(path, c.before);
  zolFileFilterC plain(nullptr, 3, "DXF", "dxf", 1, 1, 1);
  zolIGSFilterC iges;
  // The reference binds to the chosen filter itself, not to a copy cut down to the base class, so
  // the IGES rows run on a real IGES filter.
  zolFileFilterC& filter = c.iges ? static_cast<zolFileFilterC&>(iges) : plain;
  EXPECT_EQ(filter.FixLineEndings(path.c_str(), c.lineEnd, c.force), c.result);
  EXPECT_EQ(ReadAll(path), c.after);
  // Nothing else is left in the folder: no "B" file, no temporary file.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 1);
}

// The row's name becomes part of the test's name, so it must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LineEndTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LineEnds, UserFileNamedWithBIsLeftAlone) {
  zoltest::TempFolder folder("lineends");
  const std::string path = folder.File("part.dxf");
  WriteAll(path, "A\r\nB\r\n");
  // A neighbour with the target's name plus "B" must neither be overwritten nor removed by the
  // rewrite.
  WriteAll(path + "B", "the user's own file");
  zolFileFilterC filter(nullptr, 3, "DXF", "dxf", 1, 1, 1);
  EXPECT_EQ(filter.FixLineEndings(path.c_str(), "\n", false), 1);
  EXPECT_EQ(ReadAll(path), "A\nB\n");
  EXPECT_EQ(ReadAll(path + "B"), "the user's own file");
}

TEST(LineEnds, FailuresKeepTheFile) {
  zoltest::TempFolder folder("lineends");
  zolFileFilterC filter(nullptr, 3, "DXF", "dxf", 1, 1, 1);
  // Even with force set, a missing file is answered with 0 and is not created.
  EXPECT_EQ(filter.FixLineEndings(folder.File("missing.dxf").c_str(), "\n", true), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("missing.dxf")));
  EXPECT_EQ(filter.FixLineEndings(nullptr, "\n", true), 0);
  // A file whose folder takes no new file, even from the superuser.
  const std::string before = ReadAll("/proc/version");
  EXPECT_EQ(filter.FixLineEndings("/proc/version", "\r", true), 0);
  EXPECT_EQ(ReadAll("/proc/version"), before);
}

TEST(LineEnds, ReadOnlyFolderKeepsTheFile) {
  zoltest::TempFolder folder("lineends");
  zolFileFilterC filter(nullptr, 3, "DXF", "dxf", 1, 1, 1);
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::string path = folder.File("locked.dxf");
  WriteAll(path, "A\r\nB\r\n");
  ::chmod(folder.Path().c_str(), 0555);
  // The rewrite needs a folder that takes a new file. Write permission is given back straight
  // after the call, since without it the folder's files cannot be removed.
  EXPECT_EQ(filter.FixLineEndings(path.c_str(), "\n", false), 0);
  ::chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(ReadAll(path), "A\r\nB\r\n");
}

}  // namespace
