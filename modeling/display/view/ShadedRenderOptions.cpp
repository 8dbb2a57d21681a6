/*
 * Translates display mode codes to names and back through one table, which the render options file
 * relies on to keep modes by name. Renaming an entry therefore makes names already saved unknown.
 */
#include "display/view/ShadedRenderOptions.h"

#include <algorithm>
#include <cstring>

#include "base/StrUtils.h"

ShadedRenderOptions* gRenderOptions = nullptr;

namespace {

struct NamedMode {
  DisplayMode code;
  char name[32];
};

constexpr NamedMode kNamedModes[] = {
    {1, "Wireframe"},
    {2, "Flat"},
    {3, "Gouraud"},
    {4, "Gouraud w/Edges"},
    {5, "Phong"},
    {6, "Phong w/Edges"},
    {7, "Hidden"},
    {8, "Hidden w/Dimmed"},
    {21, "Preview Raytrace, Sh Off"},
    {22, "Preview Raytrace, Sh On"},
    {23, "Auto Full, Sh Off"},
    {24, "Auto Full, Sh On"},
    {25, "Auto Full, Sh Off, AA"},
    {26, "Auto Full, Sh On, AA"},
    {27, "User Preset"},
};

constexpr const char* kUnknownMode = "Unknown";

}  // namespace

const char* ShadedRenderOptions::ModeName(DisplayMode code, char* buffer, std::size_t size) {
  const char* name = kUnknownMode;
  for (const NamedMode& mode : kNamedModes)
    if (mode.code == code) {
      name = mode.name;
      break;
    }
  // Without a buffer the result points to static text and needs no freeing. With one, a size of 5
  // leaves "Gour" of "Gouraud" and the terminator.
  if (!buffer || size == 0) return name;
  const std::size_t length = std::min(std::strlen(name), size - 1);
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
  return buffer;
}

DisplayMode ShadedRenderOptions::ModeFromName(const char* name) {
  if (!name) return 0;
  for (const NamedMode& mode : kNamedModes)
    if (StrEqualNoCaseN(mode.name, name, -1)) return mode.code;
  // No table entry may use code 0, since callers take it as "no such name".
  return 0;
}
