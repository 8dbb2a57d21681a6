#pragma once
// The modeless part attribute dialog: one attribute set at a time in ten
// rows (name, value, type), the values of the selected part shown as the
// selection changes, and five actions: assign the set to the selection,
// place a BOM table, bring the table up to date, export the bill and
// place balloons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drafting/AttributeTemplates.h"
#include "math/pt3d.h"
#include "ui/zolDialog.h"

class AttributeClass;

class zolAttBomDlgC : public zolDialog {
 public:
  static constexpr int kRows = 10;
  static constexpr std::int32_t kSetList = 101, kAssign = 104, kTable = 106, kExport = 107, kBalloons = 108,
                                kUpdate = 109, kFirstValue = 110, kFirstType = 130, kFirstLabel = 150;

  // bomFolder, when given (ending in a slash), replaces the installed BOM
  // folder.
  explicit zolAttBomDlgC(const std::string& bomFolder = std::string());
  ~zolAttBomDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The sets read at the last opening; the chosen one, or null.
  const AttributeTemplateList& Sets() const { return sets_; }
  AttributeClass* ChosenSet();
  int ChosenPosition() const;
  // The rows show the set (null: the chosen set, its texts emptied and
  // values 0) after the sets in the model were brought up to date.
  void ShowAttributes(AttributeClass* shown);
  // The typed values and texts of the chosen set's Float and String rows.
  void ReadRows();
  void AssignToSelection();
  void PlaceTable();
  void UpdateTable();
  void Export();
  void PlaceBalloons();
  // Follows the selection: the first selected part's set is shown.
  void Refresh();

 private:
  void Open();
  void FillSetNames();
  void CreateRows();
  void SelectSetNamed(const std::string& name);

  AttributeTemplateList sets_;
  std::string bomFolder_;
  bool rowsMade_ = false;
};

// What the dialog needs from the shell: a point picked in the drawing
// (false when the input was interrupted) and a redraw of the current view.
struct AttBomDlgHooks {
  bool (*readPoint)(Pt3D* out) = nullptr;
  void (*redraw)() = nullptr;
};
void SetAttBomDlgHooks(const AttBomDlgHooks& hooks);

// The dialog's command: -2 toggles (the Window menu), -1 hides, 0 destroys,
// 1 shows (made when missing), 99 shows it at start-up when it was shown at
// the last exit, 100 remembers at exit whether it is shown. Each call starts
// the BOM text height again from 0.2.
std::int16_t AttBomDlgCommand(std::int16_t code);
// The dialog, or null.
zolAttBomDlgC* AttBomDlg();
// Follows the selection while the dialog is shown.
void AttBomDlg_Refresh();
