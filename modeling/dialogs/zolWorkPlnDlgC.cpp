#include "dialogs/zolWorkPlnDlgC.h"

#include <utility>

#include "base/Log.h"

namespace {

WorkPlnDlgAnswerer gAnswerer;

}  // namespace

void SetWorkPlnDlgAnswerer(WorkPlnDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

void zolWorkPlnDlgC::SetName(const char* text) {
  name = text ? text : "";
  if (name.size() > kMaxName) name.resize(kMaxName);
}

std::int16_t zolWorkPlnDlgC::RunLoop() {
  if (gAnswerer) {
    const std::int16_t answer = gAnswerer(*this);
    if (name.size() > kMaxName) name.resize(kMaxName);
    return answer;
  }
  Log::Warning("The work plane dialog is not available.");
  return 0;
}
