#pragma once
// The modeless Equations palette: the current document's variables and
// equations in a grid, narrowed to one parametric solid and one kind, and
// the Update button that rebuilds the parametric solids. There is one, made
// on first use and then shown and hidden; its settings are kept under
// "EquationsDlg".
#include <cstdint>

#include "ui/zolDialog.h"

class EntData;
class zolGridControl;

struct EquationDlgRects {
  zolRect solidList, label, filterList, header[3], grid, button;
};
// The places of the controls in a palette of that size; a header that does
// not fit, and the headers right of it, stay empty.
EquationDlgRects EquationDlgLayout(int width, int height);

class zolEquationDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kSolidList = 101, kFilterList = 102, kFilterLabel = 103, kFirstHeader = 104,
                                kUpdate = 97;
  static constexpr int kWidth = 290, kHeight = 325, kMinHeight = 162;

  explicit zolEquationDlgC(std::uint32_t flags);
  ~zolEquationDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Refills the solid list and chooses the solid the constraint tools work
  // on; the highlight is kept only for a full refresh.
  void Refresh(bool full);
  void ReadOwner(bool clear);
  void Layout(int width, int height);
  void OnUpdate();

  EntData* Owner() const { return owner_; }
  // The kind list's code (0 to 4); -1 when none is chosen.
  int Filter() const;
  zolGridControl* Grid() const { return grid_; }

 private:
  void FillFilterList();
  void FillSolidList();

  zolGridControl* grid_ = nullptr;
  EntData* owner_ = nullptr;
};

// The palette's command: -2 toggles (the Window menu), -1 hides, 0 destroys,
// 1 shows (made when missing), 99 shows it at start-up when it was shown at
// the last exit, 100 remembers at exit whether it is shown.
std::int16_t EquationDlgCommand(std::int16_t code);
// The palette, or null.
zolEquationDlgC* EquationDlg();
// The palette from the collapsed state, fitted into the work area (flag
// nonzero) or hidden (0).
void ReshowEquationDlg(std::int16_t flag);
