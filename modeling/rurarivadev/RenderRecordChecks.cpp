/*
 * Cuts a stored path down to its last part; a null pointer counts as an empty name.
 */
#include "rurarivadev/RenderRecordChecks.h"

std::string RenderRecordBareName(const char* stored) {
  std::string name = stored ? stored : "";
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name == "." || name == "..") name.clear();
  return name;
}
