#pragma once
// The options the tools remember from their last use: one program-wide
// variable per option, named as its key in section "Last Tools Options" of
// "glDialogs.ini". The tools read and change them freely; the preferences
// read the section at start-up (or reset the options) and write it at exit.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

class IniFile;

extern std::int16_t gPolySmartType;
extern double SlopeMethod;
extern double projectOption;
extern std::uint8_t LastRotateOption;
extern std::int16_t gRotateAxis;
extern double gMirrorMode;
extern std::int16_t linearArrayType;
extern std::int16_t polarDuplicateType;
extern std::int16_t cylinDuplicateType;
extern double AlignMethod;
extern std::int16_t gPlaneOption;
extern std::uint8_t gLastStyleSelect;
extern std::uint8_t gLastTermSelect;
extern std::uint8_t LastProjectImprintSelect;
extern double SurfaceMethod;
extern std::int16_t gKnotOption;
extern std::int16_t gTrimSweepOption;
extern std::uint8_t LastExtrudeSelect;
extern std::uint8_t LastStyleSelect;
extern std::uint8_t LastTermSelect;
extern std::uint8_t gProtrudeType;
extern std::int16_t gConstFilletType;
extern std::int16_t gVarFilletType;
extern std::uint16_t gFilletType;
extern std::int16_t gConstChamferType;
extern std::int16_t gVarChamferType;
extern std::uint16_t gChamferType;
extern std::int16_t gHoleThruType;
extern std::int16_t gHoleDirType;
extern std::uint8_t LastRibSelect;
extern std::uint8_t LastMoveSelect;
extern double gCMeshOption;
extern std::uint8_t LastPointSelect;
extern std::uint8_t LastPolygonSelect;
extern std::uint8_t LastSketchSelect;
extern std::uint8_t LastHorzOption;
extern std::int16_t LastVertOption;
extern std::int16_t LastOrdOption;
extern std::int16_t LastBalloonOption;
extern std::uint8_t LastGDTSelect;
extern std::uint8_t LastOffsetSelect;
extern std::int32_t gCopyType;
extern std::uint8_t LastSkinSelect;
extern std::uint8_t LastREVSelect;
extern std::uint8_t LastBooleanSelect;
extern std::uint8_t LastSphereSelect;
extern std::uint8_t LastBlockSelect;
extern std::uint8_t LastCylinderSelect;
extern std::uint8_t LastConeSelect;
extern std::uint8_t LastTorusSelect;
extern std::uint8_t LastPrismSelect;
extern std::uint8_t LastPyramidSelect;
extern std::uint8_t LastEllipsoidSelect;
extern std::uint8_t gLastSkinSelect;
extern std::uint8_t gLastFilletSelect;
extern std::uint8_t gLastChamferSelect;
extern std::uint8_t LastHoleSelect;
extern std::uint8_t LastBendSelect;
extern std::uint8_t LastExtendSelect;
extern std::uint8_t LastLipSelect;
extern std::uint8_t LastDeformSelect;
extern std::uint8_t LastSectionSelect;
extern std::int16_t gKeepCore;
extern std::uint8_t gLightCreateSolid;
extern std::int16_t LastTwistSelected;
extern std::int16_t LastStretchSelected;
extern std::int16_t gHoleOptType;
extern std::int16_t gImprintOpt;
extern std::int16_t gHoleLocType;
extern std::int16_t gBossDirType;

inline constexpr const char* kLastToolsSection = "Last Tools Options";

// One option: its key, its variable and the value it starts from.
struct LastToolOption {
  const char* key;
  std::variant<double*, std::uint8_t*, std::int16_t*, std::uint16_t*, std::int32_t*> variable;
  double byDefault;
};

// Every option, in the order the section lists them.
std::span<const LastToolOption> LastToolOptionTable();

// Each option from the section of "glDialogs.ini", or its default when the
// key is missing or its value cannot be used: text that does not evaluate, a
// value that is not finite, and for an integer option a value whose whole
// part lies beyond the 32-bit range. A usable value of an integer option is
// truncated toward zero and cut to the option's width.
void ReadLastToolOptions();
void ReadLastToolOptions(const IniFile& file);
// Every option into the section, as fixed-point text with eight places.
void WriteLastToolOptions();
void WriteLastToolOptions(IniFile& file);
// Every option back to its default; the file is not touched.
void ResetLastToolOptions();
// The tools' start when their last options are not kept.
inline void SetDefaultToolOptions() { ResetLastToolOptions(); }

// The value an integer option of that width takes from a number read, or
// `fallback` when the number cannot be used.
template <typename Int>
Int LastToolOptionValue(double read, Int fallback) {
  if (!std::isfinite(read)) return fallback;
  const double whole = std::trunc(read);
  if (whole < -2147483648.0 || whole > 2147483647.0) return fallback;
  // Within 32 bits the cut keeps the low bits, as the option's type reads them.
  const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
  return static_cast<Int>(bits);
}
