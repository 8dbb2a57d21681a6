#include "cad_entities/surfaces/PointGridImport.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "acis/KernelNotices.h"
#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SplineFaces.h"

namespace {

constexpr double kFitTolerance = 0.1;
constexpr std::uint32_t kReadingText = 4381;
constexpr std::uint32_t kCannotOpenText = 4382;
constexpr std::uint32_t kDoneText = 4383;
constexpr std::uint32_t kBadHeaderText = 6551;
constexpr std::uint32_t kTooLargeText = 6552;
constexpr std::uint32_t kLineTooLongText = 6553;
constexpr std::uint32_t kWrongCountText = 6554;
constexpr std::uint32_t kNoFitText = 6555;
constexpr std::uint32_t kImportFailedText = 6401;
constexpr std::uint32_t kProgramCaptionText = 1;
constexpr int kOneButtonStyle = 1;

// One line without its end into line; false at the end of the file or for a
// line longer than kMaxGridLine (then tooLong is set).
bool ReadLine(std::FILE* file, std::string& line, bool& tooLong) {
  char buffer[kMaxGridLine + 2];
  if (!std::fgets(buffer, sizeof buffer, file)) return false;
  std::size_t n = std::strlen(buffer);
  const bool ended = n > 0 && buffer[n - 1] == '\n';
  if (ended) --n;
  if (!ended && n > kMaxGridLine) {
    tooLong = true;
    return false;
  }
  if (n > 0 && buffer[n - 1] == '\r') --n;
  line.assign(buffer, n);
  return true;
}

bool ParseHeader(const std::string& line, long& first, long& second) {
  char rest = 0;
  const int fields = CScan(line.c_str(), "%ld %ld %c", &first, &second, &rest);
  return (fields == 2 || (fields == 3 && rest == '#')) && first >= 2 && second >= 2;
}

std::uint32_t TextOf(GridRead status) {
  switch (status) {
    case GridRead::kBadHeader: return kBadHeaderText;
    case GridRead::kTooLarge: return kTooLargeText;
    case GridRead::kLineTooLong: return kLineTooLongText;
    case GridRead::kWrongCount: return kWrongCountText;
    case GridRead::kRead: break;
  }
  return kDoneText;
}

std::string PointGridImportText(std::uint32_t id) {
  LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The status line and a box say why the grid was not imported; 0.
short Refuse(const FileSpec& file, std::uint32_t why) {
  std::string text = PointGridImportText(kImportFailedText);
  if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, file.Name());
  text += "\n" + PointGridImportText(why);
  Log::Warning(file.Folder() + file.Name() + ": " + PointGridImportText(why));
  KernelStatusNotice(why);
  RunMessageBoxDlg(text.c_str(), PointGridImportText(kProgramCaptionText).c_str(), kOneButtonStyle);
  return 0;
}

}  // namespace

GridRead ReadPointGrid(std::FILE* file, PointGrid& out) {
  out = PointGrid{};
  std::string line;
  bool tooLong = false;
  long first = 0, second = 0;
  if (!ReadLine(file, line, tooLong)) return tooLong ? GridRead::kLineTooLong : GridRead::kBadHeader;
  if (!ParseHeader(line, first, second)) return GridRead::kBadHeader;
  if (first > kMaxGridPoints || second > kMaxGridPoints ||
      static_cast<std::int64_t>(first) * static_cast<std::int64_t>(second) > kMaxGridPoints)
    return GridRead::kTooLarge;
  const auto wanted = static_cast<std::size_t>(first) * static_cast<std::size_t>(second);
  std::vector<Pt3D> points;
  points.reserve(wanted);
  while (ReadLine(file, line, tooLong)) {
    double x = 0, y = 0, z = 0;
    if (CScan(line.c_str(), "%lf %lf %lf", &x, &y, &z) != 3) continue;
    if (points.size() == wanted) return GridRead::kWrongCount;
    points.push_back({x, y, z});
  }
  if (tooLong) return GridRead::kLineTooLong;
  if (points.size() != wanted) return GridRead::kWrongCount;
  out.firstCount = static_cast<int>(first);
  out.secondCount = static_cast<int>(second);
  out.points = std::move(points);
  return GridRead::kRead;
}

short ImportPointGridSurface(const FileSpec* file) {
  KernelStatusNotice(kReadingText);
  if (!file) return 0;
  const std::string path = file->Folder() + file->Name();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) return Refuse(*file, kCannotOpenText);
  PointGrid grid;
  const GridRead status = ReadPointGrid(in.get(), grid);
  in.reset();
  if (status != GridRead::kRead) return Refuse(*file, TextOf(status));
  auto surface = std::make_unique<ASurfClass>();
  surface->Header.SetSubType(ASURF_BODY);
  if (!FitSplineFace(grid.firstCount, grid.secondCount, kFitTolerance, &grid.points, surface.get()) ||
      !surface->Regenerate() || !gEntList)
    return Refuse(*file, kNoFitText);
  ASurfClass* listed = surface.get();
  if (!gEntList->Append(listed)) return 0;
  surface.release();
  listed->Draw(1);
  KernelStatusNotice(kDoneText);
  return 1;
}
