#pragma once
// The Edit Object page of one face material: every face of its solid with
// whether the material covers it; marked faces switched on or off, shown
// marked on the solid; an Apply rewrites the material's faces, taking faces
// over from the solid's other face materials when the user agrees.
#include <cstdint>
#include <vector>

#include "dialogs/EntEditPage.h"
#include "rurarivadev/FaceMaterialIds.h"

class zolListControl;
class zolRenderProps;

class zolMaterialFaceEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 101;
  enum ControlId : std::int32_t { kBox = 4400, kOn = 4401, kOff = 4402, kList = 4403 };
  static constexpr std::int16_t kFaceReference = 6;

  zolMaterialFaceEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  ~zolMaterialFaceEditPage() override;

  bool AddEntity(EntData* entity) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  // A render-property record whose material covers single faces.
  static bool IsFaceMaterialRecord(const EntData* entity);
  const std::vector<facematerial::FaceEntry>& Faces() const { return faces; }

 private:
  zolRenderProps* Record() const;
  // The solid the record's faces belong to: the top state of the owner's
  // history, else the owner; null without a solid owner.
  EntData* ListedSolid() const;
  bool LoadFaces();
  void FillList();
  void TakeSelection();
  void ClearHighlight();

  std::vector<facematerial::FaceEntry> faces;
  bool built = false;
  zolControl* box = nullptr;
  zolListControl* list = nullptr;
  EntData* highlighted = nullptr;
};
