#pragma once
// The Edit Object page of one shell solid (subtype 230): every face of the
// solid it hollows, with its wall thickness (0 for an open face). Faces
// selected in the list take one typed thickness and show marked on the
// solid in the drawing; the select button picks the walls, every face or
// the open faces in turn.
#include <cstdint>
#include <vector>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;
class zolListControl;

struct ShellFaceItem {
  std::int32_t faceId = 0;
  std::int16_t usesDefault = 0;
  double loaded = 0;   // document unit
  double current = 0;  // document unit
  std::int16_t faceFlag = 0;
  std::int16_t selected = 0;
};

class zolSolShellEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 33;
  enum ControlId : std::int32_t {
    kBox = 1350, kThicknessLabel = 1351, kThickness = 1352, kSelect = 1353, kList = 1354
  };
  static constexpr std::uint8_t kShell = 230;
  // The reference kind that marks a face on a solid.
  static constexpr std::int16_t kFaceReference = 6;

  static bool IsShellSolid(const EntData* entity);
  // Faces with their own record first, each group by ascending face id.
  static bool CompareFaceItems(const ShellFaceItem& a, const ShellFaceItem& b);

  zolSolShellEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  ~zolSolShellEditPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  bool LoadFaces();
  void ShowFaceList();
  void SetSelectMode(int mode);
  void SelectByMode();
  bool CollectEdit();
  void SyncSelection();
  void HighlightFaces();

  const std::vector<ShellFaceItem>& Items() const { return items; }
  int SelectMode() const { return selectMode; }

 private:
  SolidClass* Shell() const;
  // Takes the page's face marks off the solid that holds them.
  void ClearHighlight();

  std::vector<ShellFaceItem> items;
  int selectMode = 0;
  EntData* highlighted = nullptr;
  zolControl* box = nullptr;
  zolControl* label = nullptr;
  zolFloatControl* thickness = nullptr;
  zolControl* selectButton = nullptr;
  zolListControl* list = nullptr;
};
