#pragma once
// The toolkit's dialog: a native top-level window with its controls and an
// event handler; runs modally in its own loop or modelessly.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/zolEvent.h"
#include "ui/zolUserObj.h"

class zolControl;
class zolInputSet;
class zolIter;

// Standard ids
constexpr std::int32_t kIdOk = 98, kIdCancel = 99, kIdApply = 97, kIdAbort = 96, kIdRetry = 95, kIdIgnore = 94,
                       kIdYes = 93, kIdNo = 92, kIdClose = 91, kIdHelp = 90, kIdDontCare = -1, kIdDialog = 100;
// The kinds of the box a dialog shows over itself (zolDialog::MessageBox),
// numbered apart from ShowMessageBox's: information answers kIdOk, an
// OK-or-Cancel warning kIdOk or kIdCancel, a question kIdYes or kIdNo; any
// other kind is a warning with one OK button and answers the button itself.
enum DialogBoxKind : int {
  kDialogBoxWarning = 0,
  kDialogBoxInformation = 1,
  kDialogBoxOkCancel = 2,
  kDialogBoxQuestion = 4,
};
// Dialog creation flags
constexpr std::uint32_t kDlgModal = 0x1, kDlgNoOwner = 0x2, kDlgThinBorder = 0x4, kDlgResizable = 0x8,
                        kDlgClickOutside = 0x10, kDlgToolWindow = 0x4000000, kDlgSystemMenu = 0x8000000,
                        kDlgVisible = 0x40000000, kDlgDisabled = 0x80000000;
// LoadLayout's placement: the stored place, or else centred on the main
// window.
constexpr std::uint32_t kPlaceSavedOrCentred = 0x10000000;

class zolDialog : public zolUserObj {
 public:
  zolDialog(zolUserObj* owner, std::int32_t id, const char* title, const zolRect& rect, std::uint32_t flags,
            void* clientData = nullptr, const char* name = nullptr);
  zolDialog(std::int32_t id, const char* title, const zolRect& rect, std::uint32_t flags, void* clientData = nullptr,
            const char* name = nullptr);
  ~zolDialog() override;

  std::int16_t SetSize(zolSize size) override;
  virtual std::int16_t RunLoop();
  virtual void EndDialog(std::int16_t result);
  virtual std::int16_t Close();
  virtual zolControl* FindControlById(std::int32_t id) const;
  virtual zolControl* FindControlBySysObj(plat::Wnd window) const;
  virtual zolControl* NextControl(const zolControl* control) const;
  virtual zolControl* NextControlAfterId(std::int32_t id) const;
  virtual bool ForEachControl(zolIter& iterator, void* context);
  virtual zolInputSet* FindInputSetOfControl(const zolControl* control) const;
  virtual zolInputSet* FindInputSetOfId(std::int32_t id) const;
  // The subclass's handler; the base handler runs after it while the event is unhandled.
  virtual void DoDialog(std::int32_t controlId, zolEvent* event);
  // The translator's texts: written to the dialog's dump file, applied from its text file.
  virtual std::int16_t DumpTexts();
  virtual std::int16_t ApplyTexts();
  // The section of a control in those files, by its 1-based place in the
  // dialog's control list; the base gives "c<place>".
  virtual std::string NextControlKeyName(const zolControl* control, int position);

  std::int16_t AddControl(zolControl* control);
  bool HasControl(const zolControl* control) const;
  // The sets are not owned.
  void AddInputSet(zolInputSet* set, std::int16_t makeActive);
  // Replacing the active set interrupts the running input loop so that it
  // re-reads its input; none only deactivates.
  void SetActiveInputSet(zolInputSet* set);
  void SetActiveInputSetOfId(std::int32_t id) { SetActiveInputSet(FindInputSetOfId(id)); }
  void SetActiveInputSetOfControl(const zolControl* control) { SetActiveInputSet(FindInputSetOfControl(control)); }
  // The active set; the first set becomes active when none is.
  zolInputSet* GetActiveInputSet();
  void NextInputSet();
  std::int16_t GetActiveInputSetKind() const;
  // A set is usable or not (its boxes are enabled or disabled): an unusable
  // set reads no points and asks for none. While the dialog picks, its
  // pick starts again with the set's new state.
  void SetInputSetUsable(zolInputSet* set, bool usable);
  std::int16_t DispatchEvent(std::int32_t controlId, zolEvent* event);
  void CloseModeless();
  void SetPosition(zolPoint point, std::int16_t flag) { zolUserObj::SetPosition(point, flag); }

  std::int16_t SetControlText(std::int32_t id, const char* text, char* oldText = nullptr, int length = 0);
  int GetControlText(std::int32_t id, char* buffer, int length);
  std::int16_t SetControlNumber(std::int32_t id, double value, std::int16_t places);
  std::int16_t SetControlLong(std::int32_t id, std::int32_t value);
  std::int16_t SetControlUnsigned(std::int32_t id, std::uint32_t value);
  std::int16_t SetControlShort(std::int32_t id, int value);
  std::int16_t SetControlUShort(std::int32_t id, int value);
  std::int16_t SetControlByte(std::int32_t id, int value);
  std::int16_t GetControlValue(std::int32_t id, double* out);
  // The text read as a value with its units (10d 30m, 10°30'15", 5 + 2);
  // false, the output unchanged, when it does not parse.
  std::int16_t ParseControlValue(std::int32_t id, double* out);
  // An angle in the unit preferences' angle format (FormatAngleDMS flags).
  std::int16_t SetControlAngle(std::int32_t id, double value, std::uint16_t formatFlags);
  std::int16_t GetControlLong(std::int32_t id, std::int32_t* out);
  // False when there is no such control or its text is no 16-bit number.
  std::int16_t GetControlShort(std::int32_t id, std::int16_t* out);
  std::int16_t ShowControl(std::int32_t id, std::int16_t show);
  std::int16_t HideControl(std::int32_t id) { return ShowControl(id, 0); }
  std::int16_t EnableControl(std::int32_t id, std::int16_t enable);
  std::int16_t DisableControl(std::int32_t id) { return EnableControl(id, 0); }
  std::int16_t SetControlRect(std::int32_t id, const zolRect& rect);
  std::int16_t GetControlRect(std::int32_t id, zolRect* rect);
  std::int16_t SwapControlRects(std::int32_t id1, std::int32_t id2);
  std::int16_t SetTitle(const char* text) { return SetSysObjText(sysObj, text); }
  std::int16_t MessageBox(int kind, const char* text, const char* caption);

  void SetMenuItem(std::int32_t menu, std::int32_t item) { menuId = menu, menuItem = item; }
  void* GetClientData() const { return clientData; }
  std::int16_t IsDone() const { return done; }
  std::int16_t IsOpened() const { return opened; }
  std::int16_t GetResult() const { return result; }
  int GetControlCount() const { return static_cast<int>(controls.size()); }

  // Placement, layout and roll-up (DialogPlacement.cpp, DialogLayout.cpp).
  std::int16_t LoadLayout(std::uint32_t placement, plat::Wnd reference);
  void SaveLayout();
  std::int16_t PlaceRelative(std::uint32_t placement, plat::Wnd reference);
  std::int16_t SetSizeWithEvents(zolSize size);
  std::int16_t Collapse();
  std::int16_t Uncollapse();
  const char* GetIniSectionName(char* buffer = nullptr, int length = 0);
  std::int16_t GetAllowCollapse() const { return allowCollapse; }
  void SetAllowCollapse(std::int16_t on) { allowCollapse = on; }
  std::int16_t IsCollapsed() const { return collapsed; }
  char GetLRCollapseMode() const { return lrCollapse; }
  char GetTBCollapseMode() const { return tbCollapse; }
  void SetCollapseModes(char leftRight, char topBottom) { lrCollapse = leftRight, tbCollapse = topBottom; }
  const zolRect& GetSavedRect() const { return savedRect; }
  // Whether the window stands where the user left it last time (its stored
  // layout was read): a dialog widened then keeps its left edge there.
  bool PlacedFromLayout() const { return placedFromLayout; }
  void SetSizeLimits(std::uint16_t minW, std::uint16_t minH, std::uint16_t maxW, std::uint16_t maxH) {
    minWidth = minW, minHeight = minH, maxWidth = maxW, maxHeight = maxH;
  }

  // Every dialog that has a window, in creation order (null entries are free slots).
  static const std::vector<zolDialog*>& AllDialogs();

 protected:
  // Whether RunLoop shows a modeless dialog activated, in front of its
  // owner, with the keyboard: a window that reports a job the user waits on
  // hears the Escape that stops it. Other modeless dialogs leave the
  // keyboard where it was.
  virtual bool TakesKeyboardWhenShown() const { return false; }

  void* clientData = nullptr;
  std::uint16_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;

 private:
  void Create(zolUserObj* owner, const char* title, const zolRect& rect, const char* name);
  void BaseDoDialog(std::int32_t controlId, zolEvent* event);
  void RunModalLoop();
  // Grows the window, before it is first shown, until the window manager
  // has room for its whole title.
  void WidenForTitle();
  void RunInputSetLoop();
  void ResolveToolTip(zolEvent* event);
  void BaseInputEvent(zolEvent* event);
  bool OfferTextDumpMenu(const zolEvent* event);
  void SetMenuCheck(std::int16_t on);

  std::int16_t done = 1;
  std::int16_t result = 0;
  std::int16_t opened = 0;
  std::vector<zolControl*> controls;
  std::vector<zolInputSet*> inputSets;
  zolInputSet* activeSet = nullptr;
  std::int16_t setChanged = 0;
  bool pickingSets = false;
  std::int32_t menuId = 0, menuItem = 0;
  std::string name;
  std::string sectionName;
  std::int16_t allowCollapse = 1;
  std::int16_t collapsed = 0;
  char lrCollapse = 0, tbCollapse = 0;
  zolRect savedRect;
  bool placedFromLayout = false;
};

// Keeps a dialog inside the screen's work area; FitFloatingDialogs does it
// for every dialog.
std::int16_t FitWindowInWorkArea(zolDialog* dialog);
void FitFloatingDialogs();
void ShowFloatingDialogs(std::int16_t show);
// Rolls up every collapsible dialog but the given one (none: all).
void CollapseOtherDialogs(zolDialog* except);
