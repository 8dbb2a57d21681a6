/*
 * Reads the preference that switches the check on and runs the kernel's check on a restored body,
 * putting its findings into one warning.
 */
#include "acis/KernelCheckOnOpen.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "kernel/Check.h"
#include "preferences/PrefsMgr.h"

namespace {

// Faults named in the log entry; the rest are counted only.
constexpr size_t kNamedFaults = 5;

// Seven faults give five texts joined by semicolons, then "; ..."; the full count stands in the
// caller's message.
std::string Describe(const std::vector<kern::Problem>& problems) {
  std::string text;
  for (size_t i = 0; i < problems.size() && i < kNamedFaults; ++i)
    text += (i ? "; " : "") + problems[i].text + " (status " + std::to_string(problems[i].code) + ")";
  if (problems.size() > kNamedFaults) text += "; ...";
  return text;
}

}  // namespace

bool KernelCheckOnOpen() {
  const PrefsMgr* prefs = PrefsMgr::Get();
  // Without a preferences manager the check counts as switched off.
  return prefs && prefs->filePrefs.AcisCheckOnOpen != 0;
}

bool CheckRestoredBody(EntData* entity, kern::Body& body) {
  std::vector<kern::Problem> problems;
  // False means the check itself failed; a body with faults still answers true.
  if (!kern::Check(body, problems).ok()) return false;
  if (!problems.empty())
    Log::Warning("The kernel body of entity " + std::to_string(entity ? entity->Header.EntityId : 0) +
                 " read from the model has " + std::to_string(problems.size()) + " fault(s): " + Describe(problems));
  return true;
}
