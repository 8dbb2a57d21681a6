#include "display/view/ColorPalette.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include <cstdio>

#include "base/FileTables.h"
#include "base/IString.h"

namespace {

using Table = std::array<ColorPalette::Entry, ColorPalette::kEntries>;
std::unique_ptr<Table> gTable;

constexpr int kFirstNameText = 546;
constexpr RGBColor kFixed[ColorPalette::kFixedEntries] = {
    {0, 0, 0},   {255, 255, 255}, {255, 0, 0},   {0, 0, 255},  {0, 255, 0},
    {0, 255, 255}, {128, 128, 128}, {255, 0, 255}, {255, 255, 0},
};

constexpr FolderID kColorFileFolder = 2;
constexpr FileID kColorFile = 3;
constexpr int kLastFileEntry = 255;
std::string gTestPath;

bool SameText(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && b[i] == '\0';
}

}  // namespace

void ColorPalette::Create() {
  gTable = std::make_unique<Table>();
  for (int i = 0; i < kFixedEntries; ++i) {
    const LocalString name(static_cast<std::uint32_t>(kFirstNameText + i));
    Set(i, kFixed[i], name.c_str());
  }
}

void ColorPalette::Destroy() { gTable.reset(); }
bool ColorPalette::Exists() { return gTable != nullptr; }

const ColorPalette::Entry* ColorPalette::Get(int index) {
  if (!gTable || index < 0 || index >= kEntries) return nullptr;
  return &(*gTable)[static_cast<std::size_t>(index)];
}

bool ColorPalette::Set(int index, RGBColor color, const char* name) {
  if (!gTable || index < 0 || index >= kEntries) return false;
  Entry& e = (*gTable)[static_cast<std::size_t>(index)];
  e.color = color;
  e.name = name ? std::string(name).substr(0, kNameSize - 1) : std::string();
  return true;
}

int ColorPalette::FindColor(RGBColor color, int notFound, int tolerance) {
  if (!gTable) return notFound;
  for (int i = 0; i < kEntries; ++i) {
    const Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    if (e.name.empty()) continue;
    if (std::abs(e.color.r - color.r) <= tolerance && std::abs(e.color.g - color.g) <= tolerance &&
        std::abs(e.color.b - color.b) <= tolerance)
      return i;
  }
  return notFound;
}

int ColorPalette::FindName(const char* name, int notFound) {
  if (!gTable || !name || !*name) return notFound;
  for (int i = 0; i < kEntries; ++i)
    if (SameText((*gTable)[static_cast<std::size_t>(i)].name, name)) return i;
  return notFound;
}

std::string ColorPalette::FilePath() {
  return gTestPath.empty() ? FILE_GetFilePath(kColorFileFolder, kColorFile) : gTestPath;
}

void ColorPalette::SetFilePathForTesting(const std::string& path) { gTestPath = path; }

bool ColorPalette::Save() { return Save(FilePath()); }

bool ColorPalette::Save(const std::string& path) {
  if (!gTable || path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = true;
  for (int i = kFixedEntries; i <= kLastFileEntry; ++i) {
    const Entry& e = (*gTable)[static_cast<std::size_t>(i)];
    if (e.name.empty()) continue;
    ok = std::fprintf(file, "%03d %03d %03d %s\n", e.color.r, e.color.g, e.color.b, e.name.c_str()) > 0 && ok;
  }
  return std::fclose(file) == 0 && ok;
}
