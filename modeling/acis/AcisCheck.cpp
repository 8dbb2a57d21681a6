#include "acis/AcisCheck.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/DataFolders.h"
#include "kernel/Check.h"

namespace {

constexpr const char* kCheckLogName = "checkEntity.log";

void WriteFindings(std::FILE* log, const std::vector<kern::Problem>& problems) {
  for (const kern::Problem& p : problems)
    std::fprintf(log, "Error: %s (status %d)\n", p.text.c_str(), p.code);
}

}  // namespace

short CheckAcisEntity(kern::Body* body, short* warning, std::FILE* log) {
  if (warning) *warning = 0;
  if (!body) return 0;
  kern::BodyPtr copy;
  if (!kern::Copy(*body, copy).ok()) return 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> own(nullptr, &std::fclose);
  if (!log) {
    own.reset(std::fopen(FILE_GetTempFilePath(kCheckLogName).c_str(), "w+"));
    if (!own) return 1;
  }
  std::vector<kern::Problem> problems;
  const kern::Outcome checked = kern::Check(*copy, problems);
  std::FILE* out = log ? log : own.get();
  if (!checked.ok()) std::fprintf(out, "Error: the check did not run: %s\n", checked.text.c_str());
  WriteFindings(out, problems);
  if (log) return checked.ok() && problems.empty() ? 1 : 0;
  own.reset();
  return ReadCheckEntityLog(warning) ? 0 : 1;
}

short ReadCheckEntityLog(short* warning) {
  std::ifstream in(FILE_GetTempFilePath(kCheckLogName));
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 511) line.resize(511);
    if (warning && (line.find("Warning") != std::string::npos || line.find("warning") != std::string::npos))
      *warning = 1;
    if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos) return 1;
  }
  return 0;
}

short CheckAcisEntitySimple(kern::Body* body) {
  short warning = 0;
  return CheckAcisEntity(body, &warning, nullptr);
}

short CheckEntityAcisBody(EntData* entity) { return CheckAcisEntitySimple(GetAcisEntity(entity)); }

short CheckEntityAcisBodyLog(EntData* entity, short* warning, std::FILE* log) {
  kern::Body* body = GetAcisEntity(entity);
  return body ? CheckAcisEntity(body, warning, log) : 0;
}
