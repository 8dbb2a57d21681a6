/*
 * Turns a text file of points and keywords into curves, one block at a time. ImportSplineFile
 * opens the file and reports; ReadLines takes pieces from SplineLines and hands points to
 * BlockReader, which builds a curve through MakeImportedCurve when a keyword or the end of the
 * input closes the block. Block curves are scaled to inches before they are appended and drawn,
 * while law blocks go through LawBlock unscaled. The counts in SplineImportReport travel back up
 * and decide the final message. A new entity belongs to this code until the current list accepts
 * it, and is deleted if that fails.
 */
#include "cad_entities/curves/SplineImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/IString.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/LawEntities.h"
#include "cad_entities/curves/LineClass.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint32_t kReadingText = 356;
constexpr std::uint32_t kCannotOpenText = 357;
constexpr std::uint32_t kTooFewPointsText = 358;
constexpr std::uint32_t kDoneText = 360;
constexpr std::uint32_t kCurveMadeText = 4978;
constexpr std::uint32_t kPointsText = 4979;
constexpr std::uint32_t kLineText = 7001;
constexpr std::uint32_t kStoppedText = 7002;
constexpr std::uint32_t kDroppedText = 7003;
constexpr std::uint32_t kLawFailedText = 9581;
constexpr std::uint32_t kFailedBlocksText = 7005;

constexpr short kHintField = 4;
constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kFault = 2;

// Limits include room for a terminator, as in a C buffer: 128 yields pieces of at most 127
// characters, 255 at most 254.
constexpr std::size_t kLineLimit = 128;
constexpr std::size_t kLawLineLimit = 255;
// Doubles as the mark for "no tolerance given": MakeImportedCurve compares against it and then
// leaves the fit as ToBSpline made it.
constexpr double kDefaultTolerance = 0.001;

SplineImportNoticeHook gNoticeHook = nullptr;

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  // A std::string must not be built from a null pointer, so a missing text becomes an empty one.
  return text.c_str() ? text.c_str() : "";
}

void Notice(std::uint8_t flags, const std::string& message) {
  if (gNoticeHook) {
    gNoticeHook(kHintField, flags, message.c_str());
    return;
  }
  if (flags == kFault)
    Log::Warning("Spline file: " + message);
  else
    Log::Info("Spline file: " + message);
}

// The lines of the file in pieces of at most limit - 1 characters, as the
// fixed line buffers of the format read them; line numbers count the lines
// of the file, not the pieces.
class SplineLines {
 public:
  explicit SplineLines(std::FILE* file) : file_(file) {}

  // Serves what is left of a long line before reading another: with a limit of 128, a line of 300
  // characters comes out as 127, 127 and 46. An empty line still returns true, with an empty
  // piece.
  bool Next(std::string& piece, std::size_t limit) {
    if (!pending_ && !ReadWholeLine()) return false;
    const std::size_t take = std::min(rest_.size(), limit - 1);
    piece.assign(rest_, 0, take);
    rest_.erase(0, take);
    pending_ = !rest_.empty();
    return true;
  }
  int LineNumber() const { return line_; }

 private:
  bool ReadWholeLine() {
    int c = std::fgetc(file_);
    // The end counts only when it comes before any character, so a last line without a line break
    // is still delivered, and a closing line break adds no extra empty line.
    if (c == EOF) return false;
    rest_.clear();
    for (; c != EOF; c = std::fgetc(file_)) {
      if (c == '\r') {
        // CR LF, a lone CR and a lone LF each end one line. The character after a CR has to be
        // looked at to tell the cases apart and is put back when it belongs to the next line.
        const int next = std::fgetc(file_);
        if (next != '\n' && next != EOF) std::ungetc(next, file_);
        break;
      }
      if (c == '\n') break;
      rest_.push_back(static_cast<char>(c));
    }
    ++line_;
    return true;
  }

  std::FILE* file_;
  std::string rest_;
  bool pending_ = false;
  int line_ = 0;
};

bool Contains(const std::string& line, const char* keyword) { return line.find(keyword) != std::string::npos; }

// The first number of the line, as "%lf" reads it; false for none or one
// that is not finite.
bool ReadNumber(const std::string& line, double* value) {
  return CScan(line.c_str(), "%lf", value) == 1 && std::isfinite(*value);
}

// x y [z]: the number of coordinates read (2 or 3), or 0 for a line that is
// no point.
int ReadPoint(const std::string& line, Pt3D* point) {
  double v[3] = {0, 0, 0};
  const int read = CScan(line.c_str(), "%lf %lf %lf", &v[0], &v[1], &v[2]);
  // Also catches the negative result for an empty line. "1 2 x" reads as a point with z = 0, while
  // "1 x" is no point.
  if (read < 2) return 0;
  for (int i = 0; i < read; ++i)
    if (!std::isfinite(v[i])) return 0;
  *point = Pt3D{v[0], v[1], read == 3 ? v[2] : 0.0};
  return read;
}

// Reads the numbers and the expression of a law block: false when a line is
// missing or a number line holds no number.
bool ReadLawBlock(SplineLines& lines, int numberCount, double* numbers, std::string* expression) {
  std::string piece;
  // A bad number is remembered rather than returned at once, so the remaining lines of the block
  // are still consumed and the caller does not mistake them for points.
  bool usable = true;
  for (int i = 0; i < numberCount; ++i) {
    if (!lines.Next(piece, kLineLimit)) return false;
    if (!ReadNumber(piece, &numbers[i])) usable = false;
  }
  if (!lines.Next(piece, kLawLineLimit)) return false;
  *expression = piece;
  return usable;
}

// A law block: its curve or surface in the current list, drawn, as the
// kernel makes it (not scaled: the law gives inches). A block that is cut
// short, holds no number where one belongs or whose law the kernel refuses
// makes nothing and is counted.
short LawBlock(SplineLines& lines, const char* line, const char* keyword, int numberCount,
               SplineImportReport* report) {
  // Returns before reading anything when the keyword is absent, so a caller may try one keyword
  // after the other on the same line.
  if (!line || !std::strstr(line, keyword)) return 0;
  double numbers[4] = {0, 0, 0, 0};
  std::string expression;
  const int at = lines.LineNumber();
  EntData* made = nullptr;
  if (!ReadLawBlock(lines, numberCount, numbers, &expression)) {
    Log::Warning(std::string(keyword) + " block at line " + std::to_string(at) + " is incomplete.");
  } else if (numberCount == 2) {
    LawCurveEntity(expression.c_str(), numbers[0], numbers[1], &made);
  } else {
    LawSurfaceEntity(expression.c_str(), numbers[0], numbers[1], numbers[2], numbers[3], &made);
  }
  // The list owns the entity only after a successful Append; until then it must be deleted here.
  if (made && (!gEntList || !gEntList->Append(made))) {
    delete made;
    made = nullptr;
  }
  if (!made) {
    if (report) ++report->failedLawBlocks;
    return 0;
  }
  made->DrawGeometry(1);
  if (report) ++report->lawEntities;
  return 1;
}

// Gathers the points of the current block. Mode and tolerance outlive End, so after POLYLINE each
// NEWSPLINE starts another polyline until a keyword changes the mode. The report is held by
// reference and must outlive the reader.
class BlockReader {
 public:
  explicit BlockReader(SplineImportReport& report) : report_(report) {}

  void Add(const Pt3D& point) {
    // The capacity of 4000 also keeps the count within the short that End passes on.
    if (points_.size() < static_cast<std::size_t>(kSplineBlockCapacity))
      points_.push_back(point);
    else
      ++report_.droppedPoints;
  }
  void End() {
    if (points_.size() >= 2) {
      // Two or three control points are too few for MakeImportedCurve, so such a block is not
      // counted as failed; four that yield no curve are.
      const bool enough = mode_ != SplineImportMode::kControlPoints || points_.size() > 3;
      if (MakeImportedCurve(points_.data(), static_cast<short>(points_.size()), mode_, tolerance_))
        ++report_.curves;
      else if (enough)
        ++report_.failedBlocks;
    }
    points_.clear();
  }
  std::size_t Pending() const { return points_.size(); }

  short mode_ = SplineImportMode::kThrough;
  double tolerance_ = kDefaultTolerance;

 private:
  SplineImportReport& report_;
  std::vector<Pt3D> points_;
};

SplineImportReport ReadLines(SplineLines& lines) {
  SplineImportReport report;
  BlockReader block(report);
  std::string line;
  while (lines.Next(line, kLineLimit)) {
    if (line.size() < 2) continue;
    // Tested before the keywords, so a commented-out keyword has no effect. The marker may stand
    // anywhere and skips the whole line, coordinates included.
    if (Contains(line, "//")) continue;
    if (Contains(line, "LAWSPLINE") || Contains(line, "LAWSURFACE")) {
      // Closing the open block first keeps the entities in the order of the file.
      block.End();
      // A LAWSPLINE block that fails also returns 0, but the second call then finds no LAWSURFACE
      // in the line and reads nothing.
      if (!LawBlock(lines, line.c_str(), "LAWSPLINE", 2, &report))
        LawBlock(lines, line.c_str(), "LAWSURFACE", 4, &report);
      continue;
    }
    if (Contains(line, "NEWSPLINE")) {
      block.End();
      continue;
    }
    if (Contains(line, "THROUGHSPLINE")) {
      // End must come before the mode changes, because it builds the finished block with the mode
      // still in force.
      block.End();
      block.mode_ = SplineImportMode::kThrough;
      continue;
    }
    // Does not close the block: points already gathered are fitted with the new tolerance too. The
    // value stands on the following line, which is consumed even when it holds no usable number.
    if (Contains(line, "THROUGHTOLERANCE")) {
      std::string value;
      double tolerance = 0;
      if (lines.Next(value, kLineLimit) && ReadNumber(value, &tolerance)) {
        if (tolerance > 0)
          block.tolerance_ = tolerance;
        else
          Log::Warning("Spline file: a fit tolerance that is not positive is ignored (line " +
                       std::to_string(lines.LineNumber()) + ").");
      }
      continue;
    }
    if (Contains(line, "VECTORSPLINE")) {
      block.End();
      block.mode_ = SplineImportMode::kControlPoints;
      continue;
    }
    if (Contains(line, "POLYLINE")) {
      block.End();
      block.mode_ = SplineImportMode::kPolyline;
      continue;
    }
    Pt3D point;
    if (!ReadPoint(line, &point)) {
      // Reading stops here, but the points gathered so far still go through the End below and can
      // become a curve.
      report.stoppedAtLine = lines.LineNumber();
      break;
    }
    block.Add(point);
  }
  // Has to be taken before End, which empties the block.
  report.tooFewAtEnd = block.Pending() < 2;
  block.End();
  return report;
}

std::string CountedText(long count, std::uint32_t id) { return std::to_string(count) + " " + Text(id); }

// What the read left out, or empty when it left out nothing.
std::string Shortfalls(const SplineImportReport& report) {
  // An empty result is what ImportSplineFile takes as a complete read, so a new kind of loss must
  // add a part here to be reported.
  std::vector<std::string> parts;
  if (report.stoppedAtLine > 0)
    parts.push_back(Text(kLineText) + " " + std::to_string(report.stoppedAtLine) + " " + Text(kStoppedText));
  if (report.droppedPoints > 0) parts.push_back(CountedText(report.droppedPoints, kDroppedText));
  if (report.failedBlocks > 0) parts.push_back(CountedText(report.failedBlocks, kFailedBlocksText));
  if (report.failedLawBlocks > 0) parts.push_back(CountedText(report.failedLawBlocks, kLawFailedText));
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
  return joined;
}

// Takes over the curve: on false it has been deleted or was null, and the caller must not use it
// again. Scaling comes first so that the list and the drawing get inches.
bool Appended(EntData* curve) {
  if (!curve) return false;
  ScaleToInches(curve);
  if (!gEntList || !gEntList->Append(curve)) {
    delete curve;
    return false;
  }
  curve->DrawGeometry(1);
  return true;
}

}  // namespace

void SetSplineImportNoticeHook(SplineImportNoticeHook hook) { gNoticeHook = hook; }

void ScaleToInches(EntData* entity) {
  if (!entity) return;
  // The size of one document unit in inches. For millimetres it is 1/25.4, so a coordinate of 50.8
  // becomes 2. In a document in inches the factor is 1 and the entity stays untouched.
  const double factor = UnitToInches(1.0, GetDocumentUnit());
  if (!std::isfinite(factor) || factor <= 0 || factor == 1.0) return;
  XformRequest request;
  request.mode = kXformAllPoints;
  request.xform.Translate(0, 0, 0);
  request.xform.ScaleUniform(factor);
  request.xform.SetType(XformType::kScale);
  entity->Transform(request);
}

// Each mode builds and regenerates its own kind of curve and deletes it if that fails; the shared
// end scales, appends and announces it. The tolerance matters for through-point splines alone.
EntData* MakeImportedCurve(const Pt3D* points, short count, short mode, double tolerance) {
  if (!points || count <= 1) return nullptr;
  EntData* curve = nullptr;
  switch (mode) {
    case SplineImportMode::kControlPoints: {
      if (count <= 3) return nullptr;
      BSplClass* spline = BSplClass::ConstructFromPoints(points, count, BSplSubType::kControlPoints);
      if (spline && !spline->Regenerate()) {
        delete spline;
        spline = nullptr;
      }
      curve = spline;
      break;
    }
    case SplineImportMode::kThrough: {
      BSplClass* spline = nullptr;
      if (!BSplClass::ToBSpline(points, count, &spline)) {
        delete spline;
        return nullptr;
      }
      // An exact comparison: only a tolerance the file set changes the fit.
      if (tolerance != kDefaultTolerance) {
        // ToBSpline takes no tolerance, so the file's value is set afterwards and the curve is
        // regenerated with it.
        spline->R7 = tolerance;
        if (!spline->Regenerate()) {
          delete spline;
          return nullptr;
        }
      }
      curve = spline;
      break;
    }
    case SplineImportMode::kPolyline: {
      LineClass* line = LineClass::ConstructEmpty();
      if (!line) return nullptr;
      line->AssignPoints(points, count);
      if (!line->Regenerate()) {
        delete line;
        return nullptr;
      }
      curve = line;
      break;
    }
    default: return nullptr;
  }
  if (!Appended(curve)) return nullptr;
  Notice(kPlain, Text(kCurveMadeText) + " " + std::to_string(count) + " " + Text(kPointsText) + ".");
  return curve;
}

// The caller has already read the keyword line, and reading goes on from the current file
// position. Without a report, the return value is the only sign of failure.
short ReadLawSpline(std::FILE* file, const char* line) {
  if (!file) return 0;
  SplineLines lines(file);
  return LawBlock(lines, line, "LAWSPLINE", 2, nullptr);
}

short ReadLawSurface(std::FILE* file, const char* line) {
  if (!file) return 0;
  SplineLines lines(file);
  return LawBlock(lines, line, "LAWSURFACE", 4, nullptr);
}

SplineImportReport ReadSplineFile(std::FILE* file) {
  if (!file) return {};
  SplineLines lines(file);
  return ReadLines(lines);
}

short ImportSplineFile(const FileSpec* file) {
  Notice(kPlain, Text(kReadingText));
  if (!file) {
    Notice(kFault, Text(kCannotOpenText));
    return 0;
  }
  const std::string path = file->Folder() + file->Name();
  // Binary mode leaves line ends as they are in the file for SplineLines to sort out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!stream) {
    Notice(kFault, Text(kCannotOpenText));
    return 0;
  }
  const SplineImportReport report = ReadSplineFile(stream.get());
  stream.reset();
  // Too few points at the end is a notice of its own and no shortfall, so the message for a
  // finished read can still follow it.
  if (report.tooFewAtEnd) Notice(kFault, Text(kTooFewPointsText));
  const std::string shortfalls = Shortfalls(report);
  if (shortfalls.empty()) {
    Notice(kPlain, Text(kDoneText));
    return 1;
  }
  Log::Warning(path + ": stopped at line " + std::to_string(report.stoppedAtLine) + ", " +
               std::to_string(report.droppedPoints) + " points dropped, " + std::to_string(report.failedBlocks) +
               " blocks made nothing, " + std::to_string(report.failedLawBlocks) + " law blocks made nothing.");
  Notice(kFault, shortfalls);
  // Still 1 after a shortfall, because the curves made before it stay in the document.
  return 1;
}
