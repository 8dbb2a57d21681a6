/*
 * Lets the user pick, create, delete and print key sets and change the key and the strokes of each
 * command. Edits go straight into the current key set, between RestartEdit, which begins an edit,
 * and EndKeySetEdit, which keeps it when given true and gives it up when given false. The lists
 * depend on each other: the menu picks the commands shown, the command picks the key, description
 * and strokes, and the stroke picks the picture, so they are refilled in that order. DoDialog
 * routes the control events and then sets the buttons from two change flags. One dialog object at
 * most exists; it is made on first use and kept until it is asked to be destroyed.
 */
#include "ui/commands/zolShortCutMgrDlgC.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Folder.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/TextLinePrompt.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "plat/win32_values.h"
#include "ui/DialogParts.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/KeySetEdit.h"
#include "ui/commands/ShortcutKeyField.h"
#include "ui/commands/KeySetPrint.h"
#include "ui/commands/ShortcutFile.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolOwnerDrawControl.h"

namespace {

constexpr std::uint32_t kShortCutMgrDlgTitleText = 10011, kSetGroupText = 10012, kNewSetText = 10013,
                        kDeleteSetText = 10014, kMenuGroupText = 10015, kCommandGroupText = 10016,
                        kStrokeGroupText = 10017, kKeyLabelText = 10018, kDescriptionGroupText = 10019,
                        kAssignText = 10020, kRemoveText = 10021, kPrintText = 10022, kOnlyWithKeysText = 10023,
                        kRevertText = 10024, kDefaultsText = 10025, kSaveChangesText = 10026, kKeySetsCaption = 10027,
                        kNewSetPrompt = 10028, kNoNameText = 10030, kReplaceSetText = 10031, kDeleteSetQuestion = 10032,
                        kPrintFailedText = 10033, kNotSavedText = 10034, kOkText = 128, kCancelText = 129;
// Passed as it stands, unlike the title, which goes through LanguageText, so it is the same in
// every language.
constexpr const char* kDialogName = "Short Cut Manager";
// Offered by FillSetList when no set has been saved, and the one name that DeleteSet refuses.
constexpr const char* kDefaultSetName = "Shortcuts";
// "Ctrl+Shift+F15" and the like.
constexpr int kKeyFieldChars = kKeyTextBytes - 1;
// Room for 128 characters and the terminator, for names read from the saved sets or the drop-down
// list. It is not the limit for a new name, which NewSet cuts to kKeySetNameBytes.
constexpr int kSetNameBytes = 129;
constexpr int kInformation = 1;
// The program's key code of Delete, as the dialogs' key handling gives it.
constexpr std::uint8_t kDeleteKeyCode = 8;

// The single dialog object, owned here: GetShortCutMgrDlg creates and deletes it, everyone else
// only borrows it.
zolShortCutMgrDlgC* gShortCutMgrDlgDialog = nullptr;

// The picture area beside the stroke list, inside its frame, and inside it
// the box the strokes are drawn into, in dialog pixels.
constexpr int kPictureLeft = 208, kPictureTop = 246, kPictureRight = 314, kPictureBottom = 304;
constexpr int kDrawLeft = 210, kDrawTop = 248, kDrawRight = 310, kDrawBottom = 302;

// The white field that shows the selected stroke. It holds no stroke data: each paint asks the
// dialog, so a change of selection needs only a repaint.
class StrokePicture : public zolOwnerDrawControl {
 public:
  explicit StrokePicture(zolShortCutMgrDlgC* dialog)
      : zolOwnerDrawControl(dialog, zolShortCutMgrDlgC::kStrokePicture, 0, "",
                            DialogRect(kPictureLeft, kPictureTop, kPictureRight, kPictureBottom)),
        dialog_(dialog) {
    GetFlags() |= kODNoVBar | kODNoHBar;
  }
  void OnPaint(zolDialog*, zolEvent* event) override {
    if (sysObj) {
      // The device context is taken and given back within the same paint, so none is held between
      // events.
      const plat::Dc dc = plat::GetDC(sysObj);
      dialog_->DrawStrokePicture(dc);
      plat::ReleaseDC(sysObj, dc);
    }
    // Set even when there is no window to draw into, so the paint event counts as dealt with
    // either way.
    event->handled = 1;
  }

 private:
  // Borrowed: the dialog creates this control with itself as the parent.
  zolShortCutMgrDlgC* dialog_;
};

// Set names are compared without case, the same way in every locale.
bool SameWithoutCase(const char* a, const char* b) { return StrCompareNoCase(a, b) == 0; }

std::string CurrentSetName() {
  char name[kKeySetNameBytes] = {};
  GetKeySetName(name, sizeof name);
  return name;
}

void Inform(std::uint32_t textId) {
  RunMessageBoxDlg(LanguageText(textId).c_str(), LanguageText(kKeySetsCaption).c_str(), kInformation);
}

bool Ask(std::uint32_t textId) {
  return ShowMessageBox(kMessageBoxQuestion, LanguageText(textId).c_str(), LanguageText(kKeySetsCaption).c_str());
}

// Saves the set under its own name; a set the file cannot keep says so.
void SaveCurrentSet() {
  if (!SaveKeySet(nullptr)) Inform(kNotSavedText);
}

}  // namespace

// Without a window the constructor stops before any control is made, so users of the object must
// check GetSysObj first, as ShortcutManagerDlgCommand does. The controls are not kept in members;
// the methods look them up by id and cope with a missing one.
zolShortCutMgrDlgC::zolShortCutMgrDlgC()
    : zolDialog(kIdDialog, LanguageText(kShortCutMgrDlgTitleText).c_str(), DialogRect(0, 0, 420, 382),
                DialogOwnerFlag(), nullptr, kDialogName) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kSetGroup, DialogRect(4, 2, 314, 46), LanguageText(kSetGroupText).c_str());
  new zolDropDownControl(this, kSetList, 0, DialogRect(12, 18, 164, 40));
  new zolPushBtnControl(this, kNewSet, 0, LanguageText(kNewSetText).c_str(), DialogRect(170, 17, 238, 39));
  new zolPushBtnControl(this, kDeleteSet, 0, LanguageText(kDeleteSetText).c_str(), DialogRect(242, 17, 308, 39));
  AddGroupBox(this, kMenuGroup, DialogRect(4, 50, 120, 310), LanguageText(kMenuGroupText).c_str());
  new zolListControl(this, kMenuList, 0, DialogRect(10, 66, 114, 304));
  AddGroupBox(this, kCommandGroup, DialogRect(124, 50, 314, 226), LanguageText(kCommandGroupText).c_str());
  // The item data carries each command's row in the key set, which SelectedCommand reads back.
  new zolListControl(this, kCommandList, kCtlItemData, DialogRect(130, 66, 308, 190));
  AddStaticText(this, kKeyLabel, DialogRect(130, 199, 200, 215), LanguageText(kKeyLabelText).c_str());
  auto* key = new zolEditControl(this, kKeyField, 0, "", DialogRect(202, 196, 308, 218));
  // One less than kKeyTextBytes, so that the whole field with its terminator fits the buffers of
  // KeyTextChanged and AssignKey.
  key->SetLimit(kKeyFieldChars);
  // Keys pressed with Ctrl and the function keys are shown in the field as
  // the key they make, not acted on.
  SetShortcutKeyField(key->GetSysObj());
  // A little wider than the picture area it holds.
  AddGroupBox(this, kStrokeGroup, DialogRect(124, 228, 318, 310), LanguageText(kStrokeGroupText).c_str());
  new zolListControl(this, kStrokeList, 0, DialogRect(130, 246, 204, 304));
  new StrokePicture(this);
  AddGroupBox(this, kDescriptionGroup, DialogRect(4, 314, 314, 378), LanguageText(kDescriptionGroupText).c_str());
  AddStaticText(this, kDescription, DialogRect(10, 330, 308, 372), "");
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kOkText).c_str(), DialogRect(320, 8, 415, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(320, 36, 415, 60));
  new zolPushBtnControl(this, kAssign, 1, LanguageText(kAssignText).c_str(), DialogRect(320, 84, 415, 108));
  new zolPushBtnControl(this, kRemove, 0, LanguageText(kRemoveText).c_str(), DialogRect(320, 112, 415, 136));
  new zolPushBtnControl(this, kRevert, 0, LanguageText(kRevertText).c_str(), DialogRect(320, 160, 415, 184));
  new zolPushBtnControl(this, kDefaults, 0, LanguageText(kDefaultsText).c_str(), DialogRect(320, 188, 415, 212));
  new zolPushBtnControl(this, kPrint, 0, LanguageText(kPrintText).c_str(), DialogRect(320, 248, 415, 272));
  new zolCheckBtnControl(this, kOnlyWithKeys, 0, LanguageText(kOnlyWithKeysText).c_str(),
                         DialogRect(320, 276, 418, 310), nullptr);
}

zolShortCutMgrDlgC::~zolShortCutMgrDlgC() {
  // Comes before the window check, so the key handling lets go of the field in every case.
  SetShortcutKeyField(0);
  if (!sysObj) return;
  // An edit still running when the program ends is given up, as Cancel does.
  if (IsOpened()) EndKeySetEdit(false);
  SaveLayout();
}

zolListControl* zolShortCutMgrDlgC::ListOf(std::int32_t id) const {
  return dynamic_cast<zolListControl*>(FindControlById(id));
}

// Finds the selected command through the row number stored with the list item, not through its
// position, because the list shows one menu only. If a menu's commands are rows 7, 8 and 9 of the
// key set, picking the second gives index 1 but row 8. Returns false with the outputs untouched
// when nothing is selected or the name does not split; either output may be null.
bool zolShortCutMgrDlgC::SelectedCommand(std::string* menu, std::string* item) {
  zolListControl* list = ListOf(kCommandList);
  std::int32_t row = -1, index = -1;
  if (!list || !list->GetSelectedData(&row, &index) || index < 0 || row < 0) return false;
  char menuPart[kKeyNameBytes] = {}, itemPart[kKeyNameBytes] = {};
  if (!SplitCommandName(static_cast<short>(row), menuPart, sizeof menuPart, itemPart, sizeof itemPart)) return false;
  if (menu) *menu = menuPart;
  if (item) *item = itemPart;
  return true;
}

// Rebuilds the drop-down list and returns the selected position, which callers store in
// currentSet_; -1 means the control is missing. A null name stands for the current set. This may
// change the current set's name but loads no keys, so a caller that needs the matching keys must
// call LoadKeySet afterwards, as DeleteSet does.
int zolShortCutMgrDlgC::FillSetList(const char* name) {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kSetList));
  if (!list) return -1;
  list->Clear();
  short iterator = 0;
  char setName[kSetNameBytes] = {};
  int count = 0;
  for (bool more = FirstSavedKeySetName(&iterator, setName, sizeof setName); more;
       more = NextSavedKeySetName(&iterator, setName, sizeof setName)) {
    list->AddItem(setName);
    ++count;
  }
  if (count == 0) {
    list->AddItem(kDefaultSetName);
    // Done before the wanted name is worked out, so a call with a null name finds the entry just
    // added.
    SetKeySetName(kDefaultSetName);
  }
  const std::string wanted = name ? std::string(name) : CurrentSetName();
  std::int32_t index = -1;
  if (!list->FindText(wanted.c_str(), &index) || index < 0) {
    // The wanted name is not in the list, for instance after its deletion: the first entry is
    // taken and made the current name, so that list and key set agree.
    index = 0;
    char first[kSetNameBytes] = {};
    if (list->GetItemText(0, first, sizeof first)) SetKeySetName(first);
  }
  list->SetSelection(index);
  return index;
}

void zolShortCutMgrDlgC::FillMenuList() {
  zolListControl* list = ListOf(kMenuList);
  if (!list) return;
  list->SetRedraw(0);
  list->Clear();
  // Every row is looked at: a row without a display name ends the walk of
  // the menu parts, and the rows after it would be left out.
  std::vector<std::string> listed;
  for (short i = 0; gKeySet && i < gKeySet->Count; ++i) {
    char menu[kKeyNameBytes] = {}, item[kKeyNameBytes] = {};
    // FillCommandList applies the same two tests, so a menu listed here has at least one command
    // to show.
    if (!SplitCommandName(i, menu, sizeof menu, item, sizeof item) ||
        !std::strchr(gKeySet->Commands[static_cast<std::size_t>(i)].Name, ':'))
      continue;
    // Commands of one menu need not follow each other, so each name is checked against all those
    // listed so far. The comparison is exact, as in FillCommandList.
    if (std::find(listed.begin(), listed.end(), menu) != listed.end()) continue;
    listed.emplace_back(menu);
    list->AddItem(menu);
  }
  list->SetRedraw(1);
  list->SetSelection(0);
}

// Lists the commands of the selected menu, each with its key if it has one. With keep, the
// selection and scroll position survive the rebuild, which is needed after a key change because
// the key is part of the row's text. Without keep, the first command is selected. Callers refresh
// the key field and strokes themselves.
void zolShortCutMgrDlgC::FillCommandList(bool keep) {
  zolListControl* commands = ListOf(kCommandList);
  zolListControl* menus = ListOf(kMenuList);
  if (!commands || !menus) return;
  std::int32_t selected = -1, top = -1;
  // Both values are needed to restore the view; if either cannot be read, both are dropped and the
  // first row is selected.
  if (keep && !(commands->GetSelection(&selected, nullptr, 0) && commands->GetTopIndex(&top))) selected = top = -1;
  commands->SetRedraw(0);
  commands->ClearAll();
  char menu[kKeyNameBytes] = {};
  std::int32_t menuIndex = -1;
  if (menus->GetSelection(&menuIndex, menu, sizeof menu) && menuIndex >= 0 && gKeySet) {
    for (short i = 0; i < gKeySet->Count; ++i) {
      char menuPart[kKeyNameBytes] = {}, itemPart[kKeyNameBytes] = {};
      if (!SplitCommandName(i, menuPart, sizeof menuPart, itemPart, sizeof itemPart)) continue;
      if (std::strcmp(menuPart, menu) != 0 || !std::strchr(gKeySet->Commands[static_cast<std::size_t>(i)].Name, ':'))
        continue;
      std::string text = itemPart;
      KeyCode key = 0;
      gKeySet->GetRowKey(i, nullptr, 0, &key, nullptr, 0);
      if (key) {
        char keyText[kKeyTextBytes] = {};
        KeyToText(key, keyText);
        text += kKeyLeader;
        text += keyText;
      }
      // The second argument is the row in the key set, not the position in this list;
      // SelectedCommand relies on it.
      commands->AddItem(text.c_str(), i);
    }
  }
  commands->SetRedraw(1);
  std::int32_t count = 0;
  commands->GetCount(&count);
  // The rebuilt list may be shorter: with 5 remembered and only 3 rows left, the first row is
  // selected instead.
  if (keep && selected >= 0 && selected < count) {
    commands->SetSelection(selected);
    commands->SetTopIndex(top);
  } else if (count > 0) {
    commands->SetSelection(0);
  }
}

// Shows the selected command's key and description. Without a valid selection both are emptied and
// Remove is disabled.
void zolShortCutMgrDlgC::ShowKey() {
  std::string menu, item;
  KeyCode key = 0;
  char hint[kKeyHintBytes] = {};
  const bool selected = SelectedCommand(&menu, &item) && GetKeyByName(menu.c_str(), item.c_str(), &key, hint,
                                                                      sizeof hint);
  char keyText[kKeyTextBytes] = {};
  if (selected && key) KeyToText(key, keyText);
  SetControlText(kKeyField, keyText);
  SetControlText(kDescription, selected ? hint : "");
  EnableControl(kRemove, selected && key ? 1 : 0);
  // Must come last, since it reads the field filled above to decide on the Assign button.
  KeyTextChanged();
}

// Refills the strokes of the selected command. CaptureStroke asks for the last one to be selected;
// the other callers start at the first.
void zolShortCutMgrDlgC::FillStrokeList(bool selectLast) {
  zolListControl* list = ListOf(kStrokeList);
  if (!list) return;
  list->Clear();
  std::string menu, item;
  const std::vector<std::uint32_t>* strokes = nullptr;
  if (SelectedCommand(&menu, &item) && GetStrokesByName(menu.c_str(), item.c_str(), &strokes, nullptr, 0) && strokes)
    for (std::uint32_t stroke : *strokes) {
      char text[16] = {};
      StrokeToText(stroke, text);
      list->AddItem(text);
    }
  std::int32_t count = 0;
  list->GetCount(&count);
  if (count > 0) list->SetSelection(selectLast ? count - 1 : 0);
  // Also needed when the list ends up empty, or the previous command's stroke would stay on
  // screen.
  RepaintStrokePicture();
}

// Turns the selected row's text back into a stroke code and loads its sample. The result is empty
// when nothing is selected or no sample can be loaded, which leaves the picture blank.
std::vector<StrokePoint> zolShortCutMgrDlgC::SelectedStrokePixels() {
  zolListControl* list = ListOf(kStrokeList);
  std::int32_t index = -1;
  char text[16] = {};
  std::vector<StrokePoint> points;
  if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0 ||
      !LoadStrokeSample(StrokeFromText(text), &points))
    return {};
  // The box is given relative to the picture control, not the dialog: 210 - 208 and 248 - 246 give
  // its corner 2, 2, and 310 - 208 and 302 - 246 give the opposite one 102, 56.
  return StrokePicturePixels(points, kDrawLeft - kPictureLeft, kDrawTop - kPictureTop, kDrawRight - kPictureLeft,
                             kDrawBottom - kPictureTop);
}

void zolShortCutMgrDlgC::DrawStrokePicture(plat::Dc dc) {
  // Repaints are requested without erasing, so the old stroke has to be painted over here first.
  plat::FillRect(dc, {0, 0, kPictureRight - kPictureLeft, kPictureBottom - kPictureTop},
                 {plat::FillKind::Solid, plat::Rgb(255, 255, 255), 0});
  for (const StrokePoint& p : SelectedStrokePixels()) plat::SetPixel(dc, p.x, p.y, plat::Rgb(0, 0, 0));
}

void zolShortCutMgrDlgC::RepaintStrokePicture() {
  if (zolControl* picture = FindControlById(kStrokePicture))
    if (picture->GetSysObj()) plat::InvalidateRect(picture->GetSysObj(), nullptr, false);
}

// For use after the keys changed under an unchanged menu list. The command list goes first because
// the other two read its selection.
void zolShortCutMgrDlgC::Refresh() {
  FillCommandList(true);
  ShowKey();
  FillStrokeList(false);
}

void zolShortCutMgrDlgC::FillEverything() {
  currentSet_ = FillSetList(nullptr);
  FillMenuList();
  FillCommandList(false);
  FillStrokeList(false);
  ShowKey();
}

// Enables Assign only for a readable key that differs from the one the command has. With Ctrl+K
// assigned, the text Ctrl+K leaves it disabled and Ctrl+L enables it.
void zolShortCutMgrDlgC::KeyTextChanged() {
  char text[kKeyTextBytes] = {};
  GetControlText(kKeyField, text, sizeof text);
  const KeyCode typed = KeyFromText(text);
  std::string menu, item;
  KeyCode key = 0;
  const bool selected = SelectedCommand(&menu, &item) && GetKeyByName(menu.c_str(), item.c_str(), &key, nullptr, 0);
  EnableControl(kAssign, selected && typed != 0 && typed != key ? 1 : 0);
}

void zolShortCutMgrDlgC::FocusKeyField(bool selectAll) {
  auto* field = dynamic_cast<zolEditControl*>(FindControlById(kKeyField));
  if (!field) return;
  field->SetFocus(1);
  if (selectAll) field->SelectAll();
}

// An unreadable text sends the user back to the field with the text selected, and a key the
// command already has changes nothing.
void zolShortCutMgrDlgC::AssignKey() {
  char text[kKeyTextBytes] = {};
  GetControlText(kKeyField, text, sizeof text);
  const KeyCode typed = KeyFromText(text);
  std::string menu, item;
  KeyCode key = 0;
  if (!typed) {
    FocusKeyField(true);
  } else if (SelectedCommand(&menu, &item) && GetKeyByName(menu.c_str(), item.c_str(), &key, nullptr, 0) &&
             key != typed) {
    // A key belongs to one command at most: another holder gives it up
    // once the user agrees.
    const bool assigned = CheckKeyConflict(typed, 1, 1) && SetKeyByName(menu.c_str(), item.c_str(), typed);
    // The lists are refreshed even after a refusal: ShowKey then puts the command's old key back
    // into the field.
    FillCommandList(true);
    ShowKey();
    // ShowKey has just filled in the new key; the field is emptied after it, so the order matters.
    if (assigned) SetControlText(kKeyField, "");
    KeyTextChanged();
    if (zolControl* list = FindControlById(kCommandList)) list->SetFocus(1);
  }
  // Asked afresh rather than set to true, so a key that is changed and then put back no longer
  // counts as a change.
  lettersChanged_ = IsKeySetModified();
}

void zolShortCutMgrDlgC::RemoveKey() {
  std::string menu, item;
  // Key 0 means no key.
  if (SelectedCommand(&menu, &item)) SetKeyByName(menu.c_str(), item.c_str(), 0);
  FillCommandList(true);
  ShowKey();
  FocusKeyField(false);
  lettersChanged_ = IsKeySetModified();
}

// Takes a stroke code for the selected command; with code 0 nothing is added. A stroke the command
// already has is neither added twice nor checked for conflicts.
short zolShortCutMgrDlgC::CaptureStroke(std::uint32_t code) {
  std::string menu, item;
  const std::vector<std::uint32_t>* strokes = nullptr;
  if (code != 0 && SelectedCommand(&menu, &item) &&
      GetStrokesByName(menu.c_str(), item.c_str(), &strokes, nullptr, 0) && strokes) {
    if (std::find(strokes->begin(), strokes->end(), code) == strokes->end() && CheckStrokeConflict(code, 1, 1))
      AddStrokeByName(menu.c_str(), item.c_str(), code);
    FillCommandList(true);
    FillStrokeList(true);
  }
  strokesCaptured_ = true;
  // Called here because this method does not run through DoDialog, which otherwise updates the
  // buttons.
  UpdateButtons();
  return 1;
}

void zolShortCutMgrDlgC::RemoveSelectedStroke() {
  zolListControl* list = ListOf(kStrokeList);
  std::int32_t index = -1;
  char text[16] = {};
  if (!list || !list->GetSelection(&index, text, sizeof text) || index < 0) return;
  std::string menu, item;
  if (SelectedCommand(&menu, &item)) RemoveStrokeByName(menu.c_str(), item.c_str(), StrokeFromText(text));
  list->DeleteItem(index);
  std::int32_t count = 0;
  list->GetCount(&count);
  // Keeps the selection at the same place, or moves it up when the last row went: deleting row 2
  // of three leaves two, and min(2, 1) selects row 1.
  if (count > 0) list->SetSelection(std::min(index, count - 1));
  RepaintStrokePicture();
  // The snapshot compares strokes too: a removed one is a change that a
  // switch of sets must ask about.
  lettersChanged_ = IsKeySetModified();
  UpdateButtons();
}

// Begins a new edit with nothing changed. An edit already running must be ended first, as the
// callers do; what is in the key set now becomes the state that later changes are compared with.
void zolShortCutMgrDlgC::RestartEdit() {
  BeginKeySetEdit();
  lettersChanged_ = false;
  strokesCaptured_ = false;
}

// Picking the set that is already current does nothing, so no question about saving appears.
void zolShortCutMgrDlgC::SwitchSet() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kSetList));
  std::int32_t index = -1;
  char name[kSetNameBytes] = {};
  if (!list || !list->GetSelection(&index, name, sizeof name) || index < 0 || index == currentSet_) return;
  if ((lettersChanged_ || strokesCaptured_) && Ask(kSaveChangesText)) {
    // Has to happen before LoadKeySet, while the current set still has its old name and keys.
    SaveCurrentSet();
    lettersChanged_ = strokesCaptured_ = false;
  }
  EndKeySetEdit(true);
  LoadKeySet(name);
  RestartEdit();
  currentSet_ = index;
  Refresh();
}

// Saves the current keys, including unsaved edits, under a new name, so a new set starts as a copy
// of the one shown. That is why the command lists need no refresh.
void zolShortCutMgrDlgC::NewSet() {
  std::string name;
  if (!PromptForTextLine(LanguageText(kNewSetPrompt).c_str(), &name, kKeySetNameBytes - 1)) return;
  // The set keeps 63 characters of its name: the same cut decides whether
  // the name is taken.
  char cut[kKeySetNameBytes] = {};
  CopyKeyText(cut, sizeof cut, name.c_str());
  name = cut;
  if (name.empty()) {
    Inform(kNoNameText);
    return;
  }
  short iterator = 0;
  char saved[kSetNameBytes] = {};
  for (bool more = FirstSavedKeySetName(&iterator, saved, sizeof saved); more;
       more = NextSavedKeySetName(&iterator, saved, sizeof saved))
    if (SameWithoutCase(saved, name.c_str())) {
      // A refusal leaves before anything has been renamed or saved.
      if (!Ask(kReplaceSetText)) return;
      break;
    }
  // Kept because saving uses the set's own name, which must therefore be changed before it is
  // known whether the save works.
  const std::string previous = CurrentSetName();
  SetKeySetName(name.c_str());
  if (!SaveKeySet(nullptr)) {
    // The file cannot hold the name: the set stays what it was.
    SetKeySetName(previous.c_str());
    Inform(kNotSavedText);
    return;
  }
  // Reached only after a successful save; on failure the running edit goes on and can still be
  // reverted.
  EndKeySetEdit(true);
  currentSet_ = FillSetList(CurrentSetName().c_str());
  RestartEdit();
}

void zolShortCutMgrDlgC::DeleteSet() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kSetList));
  std::int32_t index = -1;
  char name[kSetNameBytes] = {};
  if (!list || !list->GetSelection(&index, name, sizeof name) || index < 0) return;
  // The default set's section also names the set loaded at start-up.
  if (SameWithoutCase(name, kDefaultSetName) || !Ask(kDeleteSetQuestion)) return;
  // Deleted before the list is refilled, so that FillSetList no longer finds the name and falls
  // back to the first entry, whose keys are then loaded.
  DeleteKeySet(name);
  EndKeySetEdit(true);
  currentSet_ = FillSetList(CurrentSetName().c_str());
  LoadKeySet(CurrentSetName().c_str());
  RestartEdit();
  Refresh();
}

void zolShortCutMgrDlgC::Print() {
  auto* onlyWithKeys = dynamic_cast<zolCheckBtnControl*>(FindControlById(kOnlyWithKeys));
  // If the check box is missing, all commands are printed.
  const bool all = !(onlyWithKeys && onlyWithKeys->IsChecked() == 1);
  int pages = 0;
  if (!PrintKeySet(all, &pages)) {
    Log::Warning("The shortcut list was not printed");
    // A printer that does not open has said so itself; a page that did not
    // start has not.
    if (pages > 0) Inform(kPrintFailedText);
  }
  FocusKeyField(false);
}

// Delete is disabled for the default set, matching the refusal in DeleteSet, and Revert is enabled
// only while a change is noted.
void zolShortCutMgrDlgC::UpdateButtons() {
  EnableControl(kDeleteSet, SameWithoutCase(CurrentSetName().c_str(), kDefaultSetName) ? 0 : 1);
  EnableControl(kRevert, lettersChanged_ || strokesCaptured_ ? 1 : 0);
}

// Events that match no branch keep their handled mark as it was, so they can be dealt with
// elsewhere.
void zolShortCutMgrDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  const std::int16_t reason = event->reason;
  bool handled = true;
  if (controlId == kIdDialog && reason == DLG_OPENED) {
    // The edit begins before the lists are filled, so every change the user can make falls inside
    // it.
    RestartEdit();
    FillEverything();
    FocusKeyField(false);
    if (auto* dlg = dynamic_cast<zolEventDlg*>(event)) dlg->focusSet = 1;
  } else if (controlId == kSetList && reason == LIST_SELCHANGE) {
    SwitchSet();
  } else if (controlId == kNewSet && reason == BTN_CLICKED) {
    NewSet();
  } else if (controlId == kDeleteSet && reason == BTN_CLICKED) {
    DeleteSet();
  } else if (controlId == kMenuList && reason == LIST_SELCHANGE) {
    FillCommandList(false);
    ShowKey();
    FillStrokeList(false);
  } else if (controlId == kCommandList && reason == LIST_SELCHANGE) {
    ShowKey();
    FillStrokeList(false);
  } else if (controlId == kCommandList && reason == LIST_DBLCLK) {
    FocusKeyField(true);
  } else if (controlId == kStrokeList && ((reason == KEYDOWN && event->key == kDeleteKeyCode) ||
                                          (reason == LIST_KEY && event->key == plat::VK_DELETE))) {
    // The Delete key can arrive in two forms, with the program's own key code or with the
    // platform's, and both lead here.
    RemoveSelectedStroke();
  } else if (controlId == kStrokeList && reason == LIST_SELCHANGE) {
    RepaintStrokePicture();
  } else if (controlId == kKeyField && reason == EDIT_TEXTCHANGE) {
    KeyTextChanged();
  } else if (controlId == kAssign && reason == BTN_CLICKED) {
    AssignKey();
  } else if (controlId == kRemove && reason == BTN_CLICKED) {
    RemoveKey();
  } else if (controlId == kPrint && reason == BTN_CLICKED) {
    Print();
  } else if (controlId == kRevert && reason == BTN_CLICKED) {
    EndKeySetEdit(false);
    // Giving up the edit ended it, so a new one is begun for the changes that follow.
    RestartEdit();
    Refresh();
  } else if (controlId == kDefaults && reason == BTN_CLICKED) {
    // The running edit is not ended, so Revert and Cancel can still take the defaults back.
    BuildKeyCommands(0);
    lettersChanged_ = IsKeySetModified();
    Refresh();
  } else if (controlId == kIdOk && reason == BTN_CLICKED) {
    // Ended with true before saving and closing, so the destructor, which gives up an edit only
    // while the dialog is open, does not undo it.
    EndKeySetEdit(true);
    SaveCurrentSet();
    lettersChanged_ = strokesCaptured_ = false;
    Close();
  } else if ((controlId == kIdCancel && reason == BTN_CLICKED) ||
             (controlId == kIdDialog && reason == DLG_CLOSEREQ)) {
    EndKeySetEdit(false);
    lettersChanged_ = strokesCaptured_ = false;
    Close();
  } else {
    handled = false;
  }
  if (!handled) return;
  event->handled = 1;
  UpdateButtons();
}

// With destroy it deletes the dialog and returns null; a later call makes a new one. Otherwise it
// returns the existing or a new object, which may lack a window.
zolShortCutMgrDlgC* GetShortCutMgrDlg(bool destroy) {
  if (destroy) {
    delete gShortCutMgrDlgDialog;
    gShortCutMgrDlgDialog = nullptr;
    return nullptr;
  }
  if (!gShortCutMgrDlgDialog) gShortCutMgrDlgDialog = new zolShortCutMgrDlgC;
  return gShortCutMgrDlgDialog;
}

// Never creates the dialog: null unless it exists and is open.
zolShortCutMgrDlgC* OpenShortCutMgrDlg() {
  return gShortCutMgrDlgDialog && gShortCutMgrDlgDialog->IsOpened() ? gShortCutMgrDlgDialog : nullptr;
}

// Code 0 destroys the dialog and code 1 shows it; other codes return 0. An open dialog is shown
// again instead of starting a second loop.
short ShortcutManagerDlgCommand(short code) {
  if (code == 0) {
    GetShortCutMgrDlg(true);
    return 1;
  }
  if (code != 1) return 0;
  zolShortCutMgrDlgC* dialog = GetShortCutMgrDlg(false);
  // The window could not be made, so there are no controls to run the dialog with.
  if (!dialog->GetSysObj()) return 0;
  if (dialog->IsOpened()) {
    dialog->SetShown(1);
    return 1;
  }
  return dialog->RunLoop();
}
