#pragma once
// The drawing view properties dialog: the values of one view (name, scale,
// line width, frame corners, display options, content modes and line
// styles) filled in, shown modally and read back by the caller. The window
// reads and writes only the values; an answerer may take the user's place.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "ui/zolDialog.h"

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
  // Display, second-pass (shaded) and first-pass (line) mode choices (7
  // shown as 36).
  short mode = 7, pass2Mode = 0, pass1Mode = 7;
  std::array<std::uint8_t, 5> lineStyles{};
};

class zolAuxPropsDlgC {
 public:
  static constexpr std::int32_t kFirstOptional = 128, kLastOptional = 135;

  zolAuxPropsDlgC(void* dialogStorage, std::int16_t owner, std::int16_t flag);

  // Names longer than the view keeps are cut to 254 characters.
  void SetName(const std::string& name);
  void DisableControl(std::int32_t id) { disabled_.insert(id); }
  bool IsControlDisabled(std::int32_t id) const { return disabled_.count(id) != 0; }
  // 1 after OK (values then hold what was chosen), 0 after Cancel or when
  // no window can be shown.
  std::int16_t RunModal();
  static bool Available() { return true; }

  AuxPropsValues values;

 private:
  std::set<std::int32_t> disabled_;
};

// The window of the dialog over a values block it edits in place on OK.
class zolAuxPropsWindow : public zolDialog {
 public:
  static constexpr std::int32_t kName = 102, kMethod = 104, kShaded = 106, kLines = 108, kScale = 110,
                                kLength = 112, kFrameX1 = 115, kFrameX2 = 117, kFrameY1 = 119, kFrameY2 = 121,
                                kTransparent = 122, kBorder = 123, kShowName = 124, kShowScale = 125,
                                kSubtype1 = 126, kSubtype2 = 127, kExtra1 = 128, kExtra2 = 129, kExtra3 = 130,
                                kFirstStyle = 131, kStyleGroup = 141, kFirstStyleLabel = 136;
  // Scales at or below this are refused like an empty name.
  static constexpr double kLeastScale = 1e-6;

  // Controls listed in disabled start disabled.
  zolAuxPropsWindow(AuxPropsValues& values, const std::set<std::int32_t>& disabled);
  ~zolAuxPropsWindow() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  void OnOpen();
  void OnOk();
  void UpdateOkButton();
  void UpdateLineStyleControls();
  bool Checked(std::int32_t id) const;
  void Check(std::int32_t id, bool on);
  void Refuse(std::int32_t id);

  AuxPropsValues& values_;
  std::set<std::int32_t> disabled_;
  // The lists and pen-style drop-downs are bound to these.
  std::int32_t method_ = 0, shaded_ = 0, lines_ = 0;
  std::array<std::int32_t, 5> styles_{};
};

// Answers the dialog in place of the user: edits the values, answers 1 for
// OK or 0 for Cancel. Null restores the window.
using AuxPropsDlgAnswerer = std::function<std::int16_t(zolAuxPropsDlgC& dialog)>;
void SetAuxPropsDlgAnswerer(AuxPropsDlgAnswerer answerer);
