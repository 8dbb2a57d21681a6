#include "cad_entities/solids/tools/SolidToolState.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

SolidClass* gEditedFeature = nullptr;
double gSolidChainDist = 0.5;
double gSolidChainDist2 = 0.5;
double gSolidSetback = 0;
std::int16_t gSmoothChainOption = 1;
std::int16_t gBlendCurveOption = 0;
std::int16_t gRemoteIntsOption = 0;

void SolidToolState_Reset() {
  gSolidSetback = 0;
  gSmoothChainOption = 1;
  gRemoteIntsOption = 0;
}

bool ParseBarNumber(const char* text, std::size_t size, double* out) {
  if (!text || !out) return false;
  std::string_view s(text, strnlen(text, size));
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // from_chars takes no plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

void FormatBarNumber(double value, char* text, std::size_t size) {
  if (!text || size == 0) return;
  char buffer[64];
  const double shown = std::isfinite(value) ? value : 0.0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown);
  const std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer) : 0;
  const std::size_t kept = length < size - 1 ? length : size - 1;
  std::memcpy(text, buffer, kept);
  text[kept] = '\0';
}
