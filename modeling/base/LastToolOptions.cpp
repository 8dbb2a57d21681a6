#include "base/LastToolOptions.h"

#include <array>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "base/CLocaleNumbers.h"
#include "base/FileTables.h"
#include "base/IniFile.h"

std::int16_t gPolySmartType = 1;
double SlopeMethod = 1.0;
double projectOption = 4.0;
std::uint8_t LastRotateOption = 1;
std::int16_t gRotateAxis = 1;
double gMirrorMode = 1.0;
std::int16_t linearArrayType = 0;
std::int16_t polarDuplicateType = 0;
std::int16_t cylinDuplicateType = 0;
double AlignMethod = 1.0;
std::int16_t gPlaneOption = 1;
std::uint8_t gLastStyleSelect = 1;
std::uint8_t gLastTermSelect = 1;
std::uint8_t LastProjectImprintSelect = 1;
double SurfaceMethod = 1.0;
std::int16_t gKnotOption = 1;
std::int16_t gTrimSweepOption = 1;
std::uint8_t LastExtrudeSelect = 2;
std::uint8_t LastStyleSelect = 1;
std::uint8_t LastTermSelect = 1;
std::uint8_t gProtrudeType = 1;
std::int16_t gConstFilletType = 0;
std::int16_t gVarFilletType = 0;
std::uint16_t gFilletType = 0;
std::int16_t gConstChamferType = 0;
std::int16_t gVarChamferType = 0;
std::uint16_t gChamferType = 0;
std::int16_t gHoleThruType = 0;
std::int16_t gHoleDirType = 0;
std::uint8_t LastRibSelect = 3;
std::uint8_t LastMoveSelect = 2;
double gCMeshOption = 1.0;
std::uint8_t LastPointSelect = 0;
std::uint8_t LastPolygonSelect = 1;
std::uint8_t LastSketchSelect = 0;
std::uint8_t LastHorzOption = 0;
std::int16_t LastVertOption = 0;
std::int16_t LastOrdOption = 0;
std::int16_t LastBalloonOption = 0;
std::uint8_t LastGDTSelect = 0;
std::uint8_t LastOffsetSelect = 0;
std::int32_t gCopyType = 0;
std::uint8_t LastSkinSelect = 0;
std::uint8_t LastREVSelect = 0;
std::uint8_t LastBooleanSelect = 1;
std::uint8_t LastSphereSelect = 0;
std::uint8_t LastBlockSelect = 2;
std::uint8_t LastCylinderSelect = 1;
std::uint8_t LastConeSelect = 2;
std::uint8_t LastTorusSelect = 1;
std::uint8_t LastPrismSelect = 2;
std::uint8_t LastPyramidSelect = 2;
std::uint8_t LastEllipsoidSelect = 0;
std::uint8_t gLastSkinSelect = 0;
std::uint8_t gLastFilletSelect = 0;
std::uint8_t gLastChamferSelect = 0;
std::uint8_t LastHoleSelect = 2;
std::uint8_t LastBendSelect = 0;
std::uint8_t LastExtendSelect = 0;
std::uint8_t LastLipSelect = 0;
std::uint8_t LastDeformSelect = 1;
std::uint8_t LastSectionSelect = 0;
std::int16_t gKeepCore = 0;
std::uint8_t gLightCreateSolid = 0;
std::int16_t LastTwistSelected = 1;
std::int16_t LastStretchSelected = 2;
std::int16_t gHoleOptType = 1;
std::int16_t gImprintOpt = 0;
std::int16_t gHoleLocType = 0;
std::int16_t gBossDirType = 0;

namespace {

constexpr FileID kDialogsFile = 1;

const std::array<LastToolOption, 70>& Table() {
  static const std::array<LastToolOption, 70> table{{
      {"gPolySmartType", &gPolySmartType, 1.0},
      {"SlopeMethod", &SlopeMethod, 1.0},
      {"projectOption", &projectOption, 4.0},
      {"LastRotateOption", &LastRotateOption, 1.0},
      {"gRotateAxis", &gRotateAxis, 1.0},
      {"gMirrorMode", &gMirrorMode, 1.0},
      {"linearArrayType", &linearArrayType, 0.0},
      {"polarDuplicateType", &polarDuplicateType, 0.0},
      {"cylinDuplicateType", &cylinDuplicateType, 0.0},
      {"AlignMethod", &AlignMethod, 1.0},
      {"gPlaneOption", &gPlaneOption, 1.0},
      {"gLastStyleSelect", &gLastStyleSelect, 1.0},
      {"gLastTermSelect", &gLastTermSelect, 1.0},
      {"LastProjectImprintSelect", &LastProjectImprintSelect, 1.0},
      {"SurfaceMethod", &SurfaceMethod, 1.0},
      {"gKnotOption", &gKnotOption, 1.0},
      {"gTrimSweepOption", &gTrimSweepOption, 1.0},
      {"LastExtrudeSelect", &LastExtrudeSelect, 2.0},
      {"LastStyleSelect", &LastStyleSelect, 1.0},
      {"LastTermSelect", &LastTermSelect, 1.0},
      {"gProtrudeType", &gProtrudeType, 1.0},
      {"gConstFilletType", &gConstFilletType, 0.0},
      {"gVarFilletType", &gVarFilletType, 0.0},
      {"gFilletType", &gFilletType, 0.0},
      {"gConstChamferType", &gConstChamferType, 0.0},
      {"gVarChamferType", &gVarChamferType, 0.0},
      {"gChamferType", &gChamferType, 0.0},
      {"gHoleThruType", &gHoleThruType, 0.0},
      {"gHoleDirType", &gHoleDirType, 0.0},
      {"LastRibSelect", &LastRibSelect, 3.0},
      {"LastMoveSelect", &LastMoveSelect, 2.0},
      {"gCMeshOption", &gCMeshOption, 1.0},
      {"LastPointSelect", &LastPointSelect, 0.0},
      {"LastPolygonSelect", &LastPolygonSelect, 1.0},
      {"LastSketchSelect", &LastSketchSelect, 0.0},
      {"LastHorzOption", &LastHorzOption, 0.0},
      {"LastVertOption", &LastVertOption, 0.0},
      {"LastOrdOption", &LastOrdOption, 0.0},
      {"LastBalloonOption", &LastBalloonOption, 0.0},
      {"LastGDTSelect", &LastGDTSelect, 0.0},
      {"LastOffsetSelect", &LastOffsetSelect, 0.0},
      {"gCopyType", &gCopyType, 0.0},
      {"LastSkinSelect", &LastSkinSelect, 0.0},
      {"LastREVSelect", &LastREVSelect, 0.0},
      {"LastBooleanSelect", &LastBooleanSelect, 1.0},
      {"LastSphereSelect", &LastSphereSelect, 0.0},
      {"LastBlockSelect", &LastBlockSelect, 2.0},
      {"LastCylinderSelect", &LastCylinderSelect, 1.0},
      {"LastConeSelect", &LastConeSelect, 2.0},
      {"LastTorusSelect", &LastTorusSelect, 1.0},
      {"LastPrismSelect", &LastPrismSelect, 2.0},
      {"LastPyramidSelect", &LastPyramidSelect, 2.0},
      {"LastEllipsoidSelect", &LastEllipsoidSelect, 0.0},
      {"gLastSkinSelect", &gLastSkinSelect, 0.0},
      {"gLastFilletSelect", &gLastFilletSelect, 0.0},
      {"gLastChamferSelect", &gLastChamferSelect, 0.0},
      {"LastHoleSelect", &LastHoleSelect, 2.0},
      {"LastBendSelect", &LastBendSelect, 0.0},
      {"LastExtendSelect", &LastExtendSelect, 0.0},
      {"LastLipSelect", &LastLipSelect, 0.0},
      {"LastDeformSelect", &LastDeformSelect, 1.0},
      {"LastSectionSelect", &LastSectionSelect, 0.0},
      {"gKeepCore", &gKeepCore, 0.0},
      {"gLightCreateSolid", &gLightCreateSolid, 0.0},
      {"LastTwistSelected", &LastTwistSelected, 1.0},
      {"LastStretchSelected", &LastStretchSelected, 2.0},
      {"gHoleOptType", &gHoleOptType, 1.0},
      {"gImprintOpt", &gImprintOpt, 0.0},
      {"gHoleLocType", &gHoleLocType, 0.0},
      {"gBossDirType", &gBossDirType, 0.0},
  }};
  return table;
}

void SetFrom(const LastToolOption& option, double read) {
  std::visit(
      [&](auto* variable) {
        using T = std::remove_pointer_t<decltype(variable)>;
        if constexpr (std::is_same_v<T, double>)
          *variable = std::isfinite(read) ? read : option.byDefault;
        else
          *variable = LastToolOptionValue<T>(read, static_cast<T>(option.byDefault));
      },
      option.variable);
}

// Fixed-point text with eight places; a double option is first rounded to
// single precision, an integer option is written whole and exact.
std::string StoredText(const LastToolOption& option) {
  return std::visit(
      [](auto* variable) {
        using T = std::remove_pointer_t<decltype(variable)>;
        if constexpr (std::is_same_v<T, double>) {
          const double value = *variable;
          const bool fitsFloat = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
          return CFormatText("%.8f", fitsFloat ? static_cast<double>(static_cast<float>(value)) : value);
        }
        else
          return CFormatText("%lld.00000000", static_cast<long long>(*variable));
      },
      option.variable);
}

}  // namespace

std::span<const LastToolOption> LastToolOptionTable() { return Table(); }

void ReadLastToolOptions(const IniFile& file) {
  for (const LastToolOption& option : Table())
    SetFrom(option, file.GetDFLOAT(kLastToolsSection, option.key, option.byDefault));
}

void ReadLastToolOptions() {
  const std::string path = FILE_GetFilePath(kEnvironFolderID, kDialogsFile);
  if (path.empty()) {
    ResetLastToolOptions();
    return;
  }
  const IniFile file(path);
  ReadLastToolOptions(file);
}

void WriteLastToolOptions(IniFile& file) {
  for (const LastToolOption& option : Table()) file.SetString(kLastToolsSection, option.key, StoredText(option).c_str());
}

void WriteLastToolOptions() {
  const std::string path = FILE_GetFilePath(kEnvironFolderID, kDialogsFile);
  if (path.empty()) return;
  IniFile file(path);
  WriteLastToolOptions(file);
}

void ResetLastToolOptions() {
  for (const LastToolOption& option : Table()) SetFrom(option, option.byDefault);
}
