/*
 * Finds a format by its name or its name by format, and routes a read to the matching reader. STEP
 * and IGES requests are translated into their own option structs and passed on, while BREP is read
 * here and turned into bodies by BodiesOfShapes. Readers report through the returned Outcome.
 */
#include "kernel/ExchangeFile.h"

#include <filesystem>
#include <fstream>

#include "kernel/Iges.h"
#include "kernel/Step.h"
#include "kernel/src/ExchangeRead.h"
#include "kernel/src/ExchangeScope.h"
#include "kernel/src/Guard.h"
#include "kernel/src/ShapeRead.h"

namespace kern {

using namespace detail;

namespace {

struct FormatName {
  ExchangeFormat format;
  const char* name;
};

// Both lookups walk this one table, so a format and its name cannot drift apart between them.
constexpr FormatName kNames[] = {
    {ExchangeFormat::Step, "step"}, {ExchangeFormat::Iges, "iges"}, {ExchangeFormat::Brep, "brep"}};

}  // namespace

const char* ExchangeFormatName(ExchangeFormat format) {
  for (const FormatName& n : kNames)
    if (n.format == format) return n.name;
  return "";
}

bool ExchangeFormatNamed(std::string_view name, ExchangeFormat& format) {
  for (const FormatName& n : kNames) {
    // The match is exact, case included: "STEP" is refused, and format keeps its old value.
    if (name != n.name) continue;
    format = n.format;
    return true;
  }
  return false;
}

Outcome ReadBrep(const std::string& path, bool repair, std::vector<BodyPtr>& out) {
  std::error_code ec;
  // The error_code form returns false on a file system error instead of throwing, which matters
  // because this check runs before Guard.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return Fail(err::BadData, "The BREP file cannot be found.");
  return Guard([&]() -> Outcome {
    CNumbers numbers;
    std::ifstream in(path, std::ios::binary);
    TopoDS_Shape shape;
    if (!ReadShapeText(in, shape)) return Fail(err::BadData, "The file cannot be read as BREP.");
    std::vector<BodyPtr> read = BodiesOfShapes({shape}, repair);
    if (read.empty()) return Fail(err::BadData, "The BREP file holds nothing that can be read.");
    // Appending comes last, so a file that fails to read leaves the caller's list as it was.
    for (BodyPtr& body : read) out.push_back(std::move(body));
    return {};
  });
}

Outcome ReadExchangeFile(ExchangeFormat format, const std::string& path, const ExchangeReadSettings& settings,
                         std::vector<BodyPtr>& out) {
  switch (format) {
    case ExchangeFormat::Step: {
      StepReadOptions options;
      options.repair = settings.repair;
      options.logPath = settings.logPath;
      return ReadStep(path, options, out);
    }
    case ExchangeFormat::Iges: {
      IgesReadOptions options;
      // Only 2 and 3 choose a curve kind; 0 and any other number, such as 1, mean Default.
      options.trimCurves = settings.trimCurves == 2   ? IgesTrimCurves::From2d
                           : settings.trimCurves == 3 ? IgesTrimCurves::From3d
                                                      : IgesTrimCurves::Default;
      options.progress = settings.progress;
      options.logPath = settings.logPath;
      options.resolution = settings.resolution;
      return ReadIges(path, options, out);
    }
    case ExchangeFormat::Brep: return ReadBrep(path, settings.repair, out);
  }
  return Fail(err::BadArgument, "The exchange format is unknown.");
}

}  // namespace kern
