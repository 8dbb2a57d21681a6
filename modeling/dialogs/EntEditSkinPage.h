#pragma once
// The Edit Object page of skinned solids (subtype 224): seven three-state
// option boxes and the draft angles and magnitudes at the first and last
// profile. Skins along guide curves are never closed and take no arc
// length, no-twist or draft values. The draft state and its four values
// merge over the held skins like the options, and reach a skin only where
// the user changed the draft box or typed into one of the fields.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolCheckBtnControl;
class zolEditControl;

// What the skin pages enable: section normals leave no room for drafts (the
// draft fields also need the draft box not cleared); a closed skin without
// guide curves takes no arc length and no twist.
void EnableSkinOptions(zolCheckBtnControl* closed, zolCheckBtnControl* arcLength, zolCheckBtnControl* noTwist,
                       zolCheckBtnControl* normals, zolCheckBtnControl* draft, zolEditControl* const (&fields)[4],
                       bool anyGuided);

class zolSolSkinEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 100;
  enum ControlId : std::int32_t {
    kClosed = 4380, kSimplify = 4381, kNormal = 4382, kAlign = 4383, kArcLength = 4384, kNoTwist = 4385,
    kDraft = 4386, kStartAngle = 4388, kEndAngle = 4390, kStartMagnitude = 4392, kEndMagnitude = 4394
  };
  // The options in the order of their boxes on the page.
  enum Option : int {
    kOptClosed, kOptSimplify, kOptAlign, kOptArcLength, kOptNoTwist, kOptNormal, kOptDraft, kOptions
  };
  // Drafts are stored with this added; a stored value above kDraftInForce in
  // magnitude means the draft is on.
  static constexpr double kDraftOffset = 360, kDraftInForce = 180;

  zolSolSkinEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  // The option as the skin stores it (closed: the second short as it is).
  static std::int16_t StoredOption(const SolidClass* skin, int option);
  static bool HasGuideCurves(const SolidClass* skin);

 private:
  struct OptionState {
    std::int16_t value = 0;
    std::int16_t mixed = 0;
  };
  // The skin's draft values as the page shows them: angles without the
  // offset, magnitudes from its x direction.
  static void DraftValues(const SolidClass* skin, double (&out)[4]);
  bool AllGuided() const { return guided > 0 && unguided == 0; }
  void UpdateEnabled();

  zolCheckBtnControl* boxes[kOptions] = {};
  zolEditControl* fields[4] = {};
  OptionState options[kOptions];
  SolidParamSlot drafts[4];
  int guided = 0, unguided = 0;
};
