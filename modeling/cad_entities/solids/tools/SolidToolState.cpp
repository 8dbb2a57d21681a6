/*
 * Binds plain global names to the fields of SolidTools(), so a write through either is seen by
 * both, and converts bar numbers to and from text.
 */
#include "cad_entities/solids/tools/SolidToolState.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

SolidClass* gEditedFeature = nullptr;
double& gSolidChainDist = SolidTools().chainDist;
double& gSolidChainDist2 = SolidTools().chainDist2;
double& gSolidSetback = SolidTools().setback;
std::int16_t& gSmoothChainOption = SolidTools().smoothChain;
std::int16_t& gBlendCurveOption = SolidTools().blendCurve;
std::int16_t& gRemoteIntsOption = SolidTools().remoteInts;

// strnlen stops at size, so a field filled to its end needs no terminator.
bool ParseBarNumber(const char* text, std::size_t size, double* out) {
  if (!text || !out) return false;
  return ReadToolValue(std::string_view(text, strnlen(text, size)), *out);
}

void FormatBarNumber(double value, char* text, std::size_t size) {
  if (!text || size == 0) return;
  char buffer[64];
  const double shown = std::isfinite(value) ? value : 0.0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown);
  const std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - buffer) : 0;
  // One place is kept for the terminator: 12.75 with size 4 becomes "12.".
  const std::size_t kept = length < size - 1 ? length : size - 1;
  std::memcpy(text, buffer, kept);
  text[kept] = '\0';
}
