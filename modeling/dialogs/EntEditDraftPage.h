#pragma once
// The Edit Object page of one draft feature: its faces listed with their
// angles, the chosen face highlighted on the solid that shows it, and each
// face's angle edited in turn. The edited angles live in the page's records
// until Apply writes the changed ones back into the feature.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/EntEditSolidPage.h"

class SolidClass;
class zolFloatControl;
class zolListControl;

struct DraftFaceRecord {
  std::int32_t featureId = 0;
  // The feature's code-12 value, kept as read.
  std::int32_t reference = 0;
  double loaded = 0;
  double edited = 0;
};

class zolSolDraftEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 38;
  enum ControlId : std::int32_t { kGroup = 1600, kAngle = 1601, kFaces = 1602 };
  static constexpr std::uint32_t kTextFace = 2270, kTextNoFace = 2178, kTextGroup = 2464, kTextAngle = 1555;
  // The reference kind of a highlighted face.
  static constexpr std::int16_t kFaceReference = 6;

  zolSolDraftEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  void ResetValues() override;
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  // The list line of a face: text 2270, the feature id, the angle in
  // degrees, minutes and seconds (nothing for 0).
  static std::string FaceLine(std::int32_t featureId, double degrees);
  static std::string FaceLine(const std::string& face, std::int32_t featureId, double degrees);

  const std::vector<DraftFaceRecord>& Records() const { return records; }
  int CurrentIndex() const { return current; }

 private:
  SolidClass* HeldSolid() const;
  EntData* TopSolid() const;
  bool BuildRecords();
  void FillList();
  void ShowSelection();
  bool StoreField();
  void Highlight(int index, bool on);
  void SetCaption(const std::string& text);

  std::vector<DraftFaceRecord> records;
  int current = -1;
  zolControl* group = nullptr;
  zolFloatControl* angle = nullptr;
  zolListControl* faces = nullptr;
  // The solid that shows the highlighted face, while one is.
  EntData* highlighted = nullptr;
};
