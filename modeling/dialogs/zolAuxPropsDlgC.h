#pragma once
// The drawing view properties dialog: the values of one view (name, scale,
// line width, frame corners, display options, content modes and line
// styles) filled in, shown modally and read back by the caller. Until the
// drafting dialogs are built it answers through a seam, which by default
// reports the dialog as not available and cancels.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

struct AuxPropsValues {
  std::string name;
  bool nameEditable = true;
  double scale = 1.0;
  // The width as shown: the view's line width times its scale.
  double lineWidth = 0.0;
  // Frame corners on the sheet: x of the first, x of the second, y of the
  // first, y of the second.
  std::array<double, 4> frame{};
  bool noBackground = true, showFrame = false, showLabel = false, showScale = false;
  bool hatchSection = false, noSectionSolids = false;
  bool sectionOptionsEnabled = false;
  bool flattenToPlane = false;
  long regenState = 0, simplify = 0;
  // Display, second-pass and first-pass mode choices (7 shown as 36).
  short mode = 7, pass2Mode = 0, pass1Mode = 7;
  std::array<std::uint8_t, 5> lineStyles{};
};

class zolAuxPropsDlgC {
 public:
  static constexpr std::int32_t kFirstOptional = 128, kLastOptional = 135;

  zolAuxPropsDlgC(void* dialogStorage, std::int16_t owner, std::int16_t flag);

  void SetName(const std::string& name) { values.name = name; }
  void DisableControl(std::int32_t id) { disabled_.insert(id); }
  bool IsControlDisabled(std::int32_t id) const { return disabled_.count(id) != 0; }
  // 1 after OK (values then hold what was chosen), 0 after Cancel or
  // while the dialog is not available.
  std::int16_t RunModal();
  static bool Available();

  AuxPropsValues values;

 private:
  std::set<std::int32_t> disabled_;
};

// Answers the dialog in place of the user: edits the values, answers 1 for
// OK or 0 for Cancel. Null restores the default answer (not available).
using AuxPropsDlgAnswerer = std::function<std::int16_t(zolAuxPropsDlgC& dialog)>;
void SetAuxPropsDlgAnswerer(AuxPropsDlgAnswerer answerer);
