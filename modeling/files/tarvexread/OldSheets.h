#pragma once
// The drawing sheets of an older 3D file: each sheet's views become drawing
// views (subtype 6) on the layer "Model <n>" of the model they show; what
// each one shows is given once the whole file is read
// (OldSheetViewContent.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "math/pt3d.h"

class zolList;

namespace tarvex {

struct OldFormatStream;

using Matrix16 = std::array<double, 16>;

// The older format's view (class 54): the camera as scale, pan, target,
// eye offset from the target and up vector, and four matrices (world to
// view, view to world, scale-and-pan, its inverse).
struct OldViewRecord {
  std::optional<std::string> name;
  double window[4] = {};
  double scale = 1;
  double pan[2] = {};
  Pt3D target, eyeOffset{0, 0, 1}, up{0, 1, 0};
  std::int16_t extraShort[3] = {};
  Pt3D extraPoint[2];
  double extraDouble[2] = {};
  std::array<Matrix16, 4> matrices{};
};

struct OldSheetRecord {
  std::optional<std::string> name;
  double scale = 1;
  Matrix16 first{}, second{};
};

int ExchangeMatrix16(Matrix16& matrix, OldFormatStream& stream);
int ExchangeViewFrames(OldViewRecord& view, OldFormatStream& stream);
// The scale is stored times 72.
int ExchangeSheetMatrices(OldSheetRecord& sheet, OldFormatStream& stream);

// Views of a count of this many or more are not read.
constexpr std::int32_t kMostSheetViews = 100000;

// Reads one sheet with its views; false when the file ended inside it.
bool ReadSheet(OldFormatStream& stream, OldSheetRecord& sheet, std::int8_t* byte);
// Reads one view and adds its drawing view to the import's target list.
bool ReadSheetView(OldSheetRecord& sheet, OldFormatStream& stream);

// The copies made for drawing views while a file is read, and whether any
// view was read; the import road owns them.
zolList*& ViewCopyList();
bool& HasSheetViews();

// The writer's twin of a sheet view's record, for the export road and the
// tests: name, window, model index, tag filter, extras and camera.
int WriteSheetView(OldViewRecord& view, std::int32_t modelIndex, std::int32_t tagFilter, OldFormatStream& stream);

}  // namespace tarvex
