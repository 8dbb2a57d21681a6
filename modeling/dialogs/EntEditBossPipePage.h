#pragma once
// The Edit Object pages of boss features and pipe solids, which the user
// sizes by diameter while the solid keeps radii (first parameter the
// outer or boss radius, second the pipe's inner radius), lengths in inches.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolSolBossEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 37;
  enum ControlId : std::int32_t { kLength = 1550, kDiameter = 1551, kSecondLength = 1552, kAngle = 1553 };

  zolSolBossEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  // In parameter order: diameter, length, second length, angle.
  zolFloatControl* fields[4] = {};
};

// The typed pipe values in the solid's terms (radii and thickness in
// inches) and which of them the user changed.
struct PipeInput {
  double outer = 0, inner = 0, thickness = 0;
  bool outerChanged = false, innerChanged = false, thicknessChanged = false;

  bool Any() const { return outerChanged || innerChanged || thicknessChanged; }
  // False when a changed value cannot make a pipe: an outer radius or a
  // thickness not above 1e-8, a negative inner radius, or an inner radius
  // above a changed outer one.
  bool Valid() const;
  // Stores the input into one pipe's outer and inner radius; an inner
  // radius that changes the pipe wins over the thickness. True when a value
  // was stored.
  bool WriteInto(double* outerRadius, double* innerRadius) const;
};

class zolSolPipeEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 45;
  enum ControlId : std::int32_t { kOuter = 1950, kInner = 1951, kThickness = 1952 };

  zolSolPipeEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* outer = nullptr;
  zolFloatControl* inner = nullptr;
  zolFloatControl* thickness = nullptr;
};
