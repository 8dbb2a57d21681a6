#pragma once
// Edit Object pages of solid features whose values are a few numbers in
// plain edit fields: the bent solid (radius, angle), the stitched solid
// (stitch and heal tolerances), the stretched solid (distance) and the
// twisted solid (two angles). Each field stands for one parameter double of
// the solid; the page merges the held solids' values, shows them, and on
// Apply writes every typed value to every held solid.
#include <cstdint>
#include <vector>

#include "dialogs/EntEditSolidPage.h"

// One field of such a page.
struct SolidValueField {
  std::int32_t id = 0;
  std::uint32_t captionText = 0;  // the label's text id; 0 uses literal
  const char* literal = nullptr;
  int labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int param = 0;  // index of the solid's parameter double
  SolidFieldUnit unit = SolidFieldUnit::kPlain;
};

class zolSolValuesEditPage : public zolSolidEditPage {
 public:
  zolSolValuesEditPage(zolEntEditDlgC* dialog, std::int32_t pageId, const char* name, std::int32_t flags,
                       std::uint8_t subtype, const std::vector<SolidValueField>& fields);

  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  std::uint8_t Subtype() const { return subtype; }
  bool Accepts(const EntData* entity) const;

 private:
  std::uint8_t subtype = 0;
  std::vector<SolidValueField> fields;
  std::vector<zolEditControl*> edits;
  std::vector<SolidParamSlot> slots;
};

class zolSolBendEditPage : public zolSolValuesEditPage {
 public:
  static constexpr std::int32_t kPageId = 83;
  enum ControlId : std::int32_t { kRadius = 3950, kAngle = 3951 };
  zolSolBendEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolStitchEditPage : public zolSolValuesEditPage {
 public:
  static constexpr std::int32_t kPageId = 84;
  enum ControlId : std::int32_t { kStitchTol = 4000, kHealTol = 4001 };
  zolSolStitchEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolStretchEditPage : public zolSolValuesEditPage {
 public:
  static constexpr std::int32_t kPageId = 99;
  enum ControlId : std::int32_t { kDistance = 4361 };
  static bool IsStretchSolid(const EntData* entity);
  zolSolStretchEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};

class zolSolTwistEditPage : public zolSolValuesEditPage {
 public:
  static constexpr std::int32_t kPageId = 98;
  enum ControlId : std::int32_t { kFirstAngle = 4341, kSecondAngle = 4342 };
  static bool IsTwistSolid(const EntData* entity);
  zolSolTwistEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};
