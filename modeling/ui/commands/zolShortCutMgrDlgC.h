#pragma once
// The shortcut manager: a modeless dialog over the one key set. The user
// browses the commands by menu, gives a command a key or takes it away,
// binds mouse strokes to it, keeps named key sets and prints the list. An
// edit of the set starts when the dialog opens: OK keeps it and saves the
// set, Cancel and Revert give back the keys and strokes of its start.
#include <cstdint>
#include <string>
#include <vector>

#include "plat/types.h"
#include "ui/commands/MouseStroke.h"
#include "ui/zolDialog.h"

class zolListControl;

class zolShortCutMgrDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kSetGroup = 101, kSetList = 102, kNewSet = 103, kDeleteSet = 104, kMenuGroup = 105,
                                kMenuList = 106, kCommandGroup = 107, kCommandList = 108, kStrokeGroup = 109,
                                kStrokeList = 110, kKeyField = 111, kDescriptionGroup = 112, kDescription = 113,
                                kAssign = 114, kRemove = 115, kPrint = 116, kOnlyWithKeys = 117, kRevert = 118,
                                kDefaults = 119, kKeyLabel = 120, kStrokePicture = 121;
  // The leader between an item and its key in the command list.
  static constexpr const char* kKeyLeader = " --> ";

  zolShortCutMgrDlgC();
  ~zolShortCutMgrDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // A stroke made while the dialog is shown: bound to the selected command
  // (asking first when another command holds it). 1 always: the stroke is
  // taken either way.
  short CaptureStroke(std::uint32_t code);

  // The selected command's menu and item parts; false when none is selected.
  bool SelectedCommand(std::string* menu, std::string* item);
  // The pixels of the selected stroke's sample in the picture box, in its
  // client terms; none without a sample.
  std::vector<StrokePoint> SelectedStrokePixels();
  // Paints the picture box: white, the selected stroke's pixels black.
  void DrawStrokePicture(plat::Dc dc);
  bool LettersChanged() const { return lettersChanged_; }
  bool StrokesCaptured() const { return strokesCaptured_; }

 private:
  zolListControl* ListOf(std::int32_t id) const;
  void FillEverything();
  int FillSetList(const char* name);
  void FillMenuList();
  void FillCommandList(bool keep);
  void FillStrokeList(bool selectLast);
  void ShowKey();
  void Refresh();
  void KeyTextChanged();
  void AssignKey();
  void RemoveKey();
  void RemoveSelectedStroke();
  void SwitchSet();
  void NewSet();
  void DeleteSet();
  void Print();
  void RestartEdit();
  void UpdateButtons();
  void FocusKeyField(bool selectAll);
  void RepaintStrokePicture();

  int currentSet_ = -1;
  bool lettersChanged_ = false;
  bool strokesCaptured_ = false;
};

// The controller: code 1 makes the one dialog on first use and shows it
// (1 when shown); code 0 deletes it (at shutdown) and answers 1; other codes
// answer 0.
short ShortcutManagerDlgCommand(short code);
// The one dialog, made when there is none; with `destroy` it is deleted and
// null comes back.
zolShortCutMgrDlgC* GetShortCutMgrDlg(bool destroy);
// The dialog while it is open on the screen, else null (none is made).
zolShortCutMgrDlgC* OpenShortCutMgrDlg();
