/*
 * Offers the conversions that suit the current selection and runs the chosen one. The command
 * first checks that something is selected, then shows the dialog or asks an installed answerer,
 * and both ways end in RunConvertTarget. Gathering takes a single category of objects, which fixes
 * the caption, the visible buttons and the meaning of each button number. The zolConvertDlgC
 * runners wrap a conversion in one undo group and deal with the sources. An answer of 0 means
 * nothing convertible was found, while cancelling answers 1.
 */
#include "dialogs/ConvertDlg.h"

#include <cstdio>
#include <utility>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/StatusMessage.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/ConvertBodies.h"
#include "dialogs/ConvertEntities.h"
#include "dialogs/DEFeatTreeCtlPg.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kConvertDlgTitleText = 2164, kDeleteText = 2165, kLayerText = 2166, kGroupText = 3560,
                        kConvertDlgOkText = 128, kNothingSelectedText = 696, kNothingConvertibleText = 2939,
                        kMeshQuestionText = 2937, kQuestionTitle = 2938;
constexpr std::uint32_t kLinesGroup = 2927, kPolylineGroup = 6109, kSplineGroup = 2928, kCurvesGroup = 2929,
                        kVectorGroup = 2930, kSurfacesGroup = 2931, kMeshesGroup = 2932, kSolidsGroup = 2933,
                        kPolygonsGroup = 2934, kSymbolsGroup = 2935;
constexpr const char* kConvertDlgSettingsName = "Change Type";
constexpr const char* kSelectionKey = "CurSelection";
constexpr std::size_t kStoredText = 63;
constexpr short kPromptType = 1;
constexpr std::uint32_t kFirstTabStop = 0x30000000, kConvertDlgPlacement = 0x10000000;

ConvertDlgAnswerer gConvertDlgAnswerer;

// How a caption is made from its text: kNone uses it unchanged, kReplaceLast drops the last
// character and puts an s back for two or more, kAppend adds an s for two or more.
enum class Plural { kNone, kReplaceLast, kAppend };

// The position of a text in targets is the button number, so its order must match the case for the
// same category in RunConvertTarget.
struct CategoryLabels {
  int category;
  std::uint32_t text;
  Plural plural;
  std::vector<std::uint32_t> targets;
};

const std::vector<CategoryLabels>& Labels() {
  // At most five targets fit a category, because the dialog has five radio buttons. A kind without
  // a row here is not convertible unless IsConvertibleCurve accepts it.
  static const std::vector<CategoryLabels> labels = {
      {ConvertCategory::kCurves, 2167, Plural::kReplaceLast, {2168, 2169, 2170, 2171, 399}},
      {EntKind::kMesh, 2175, Plural::kNone, {2175, 2174, 2177}},
      {EntKind::kSolid, 2176, Plural::kAppend, {2167, 2174, 2175, 2177}},
      {EntKind::kText, 2173, Plural::kNone, {2168, 2167, 2172}},
      {EntKind::kPolygon, 2172, Plural::kReplaceLast, {2168}},
      {EntKind::kKernelSurface, 2179, Plural::kAppend, {2167, 2174, 2175}},
      {EntKind::kSymbol, 2180, Plural::kAppend, {2181}},
      {EntKind::kDimension, 480, Plural::kAppend, {2168}},
  };
  return labels;
}

const CategoryLabels* LabelsOf(int category) {
  for (const CategoryLabels& l : Labels())
    if (l.category == category) return &l;
  return nullptr;
}

// The curve test comes first, so curves of different kinds share one category and can be converted
// together. Other objects use their own kind as the category if the table has a row for it.
int CategoryOf(const EntData* e) {
  const int kind = e->Header.Kind;
  if (IsConvertibleCurve(e)) return ConvertCategory::kCurves;
  return LabelsOf(kind) ? kind : ConvertCategory::kNone;
}

bool SameTextNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Folds only the letters A to Z; other bytes, such as accented letters, must match exactly.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The frame of every run but the spline ones: confirmation, one group,
// conversion and deletion of each converted source.
template <class Convert>
void RunFramed(const std::vector<EntData*>& list, std::int16_t deleteFlag, std::uint32_t groupText, Convert convert) {
  // Asked before the undo group is opened, so a refusal leaves neither a change nor an empty
  // group.
  if (list.empty() || !ConfirmLinkedSources(list, deleteFlag)) return;
  // Remembers whether this call opened a group. If BeginGroup refuses, CloseGroup is not called
  // and cannot close a group that belongs to someone else.
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(groupText).c_str(), 1);
  // A source is passed on for deletion only after its own conversion succeeded, so one failure
  // neither loses that object nor stops the rest.
  for (EntData* e : list)
    if (e && convert(e)) DeleteConvertedSource(e, deleteFlag);
  if (grouped) gUndo->CloseGroup();
}

}  // namespace

// The first convertible object in list order sets the category, and selected objects of other
// categories are passed over. A selection listed as curve, solid, curve gives the two curves and
// leaves the solid alone. Objects are appended to *out, so the caller must pass it empty.
int GatherConvertible(std::vector<EntData*>* out) {
  int category = ConvertCategory::kNone;
  if (!gEntList || !out) return category;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || !e->IsVisible() || !e->Header.IsSelected(255)) continue;
    const int c = CategoryOf(e);
    if (c == ConvertCategory::kNone) continue;
    if (category == ConvertCategory::kNone) category = c;
    if (c == category) out->push_back(e);
  }
  return category;
}

// With the text "Curves" and kReplaceLast, a count of 1 gives "1 Curve" and 3 gives "3 Curves".
// With "Solid" and kAppend, a count of 2 gives "2 Solids". An unknown category gives an empty
// caption.
std::string ConvertGroupCaption(int category, long count) {
  const CategoryLabels* labels = LabelsOf(category);
  if (!labels) return std::string();
  std::string text = LanguageText(labels->text);
  Plural plural = labels->plural;
  // A shared text that already ends in the plural letter is cut like the
  // curve texts instead of getting another.
  if (plural == Plural::kAppend && !text.empty() && (text.back() == 's' || text.back() == 'S'))
    plural = Plural::kReplaceLast;
  std::string caption = std::to_string(count) + " " + text;
  if (plural == Plural::kReplaceLast && !text.empty()) {
    // The caption ends with the text, so its last character is the text's last one; the test for
    // an empty text keeps this from removing the space after the number.
    caption.pop_back();
    if (count >= 2) caption += 's';
  } else if (plural == Plural::kAppend && count >= 2) {
    caption += 's';
  }
  return caption;
}

std::vector<std::uint32_t> ConvertTargets(int category) {
  const CategoryLabels* labels = LabelsOf(category);
  return labels ? labels->targets : std::vector<std::uint32_t>{};
}

// Matching by text finds the same target where its position differs: text 2175 is button 2 for a
// solid but button 0 for a mesh. An empty or unmatched text selects the first button.
int ConvertButtonForStored(int category, const std::string& stored) {
  if (stored.empty()) return 0;
  const std::vector<std::uint32_t> targets = ConvertTargets(category);
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (SameTextNoCase(LanguageText(targets[i]).substr(0, 64), stored)) return static_cast<int>(i);
  return 0;
}

// A button number without a branch for its category does nothing, and so does an unknown category.
void RunConvertTarget(int category, int button, const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  switch (category) {
    case ConvertCategory::kCurves:
      // Buttons 0 and 1 become line modes 1 and 2.
      if (button == 0 || button == 1) zolConvertDlgC::ConvertToLines(list, deleteFlag, static_cast<short>(button + 1));
      // Buttons 2 and 3 become spline modes 1 and 2, so button 3 calls ConvertToSplines with mode
      // 2.
      if (button == 2 || button == 3) zolConvertDlgC::ConvertToSplines(list, deleteFlag, static_cast<short>(button - 1));
      if (button == 4) zolConvertDlgC::ConvertToVectorSplines(list, deleteFlag);
      return;
    case EntKind::kMesh:
      if (button == 0) zolConvertDlgC::ConvertToMeshes(list, deleteFlag);
      if (button == 1) zolConvertDlgC::ConvertToSurfaces(list, deleteFlag);
      if (button == 2) zolConvertDlgC::ConvertToSolids(list, deleteFlag);
      return;
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      if (button == 0) zolConvertDlgC::ConvertToCurves(list, deleteFlag);
      if (button == 1) zolConvertDlgC::ConvertToSurfaces(list, deleteFlag);
      if (button == 2) zolConvertDlgC::ConvertToMeshes(list, deleteFlag);
      // Kernel surfaces share the first three buttons with solids but have no fourth target, hence
      // the extra category test.
      if (button == 3 && category == EntKind::kSolid) zolConvertDlgC::ConvertToSolids(list, deleteFlag);
      return;
    case EntKind::kText:
      if (button == 0) zolConvertDlgC::ConvertToLines(list, deleteFlag, 1);
      if (button == 1) zolConvertDlgC::ConvertToCurves(list, deleteFlag);
      if (button == 2) zolConvertDlgC::ConvertToPolygons(list, deleteFlag);
      return;
    case EntKind::kPolygon:
      if (button == 0) zolConvertDlgC::ConvertToLines(list, deleteFlag, 1);
      return;
    case EntKind::kSymbol:
      if (button == 0) zolConvertDlgC::ExplodeSymbols(list, deleteFlag);
      return;
    case EntKind::kDimension:
      if (button == 0) zolConvertDlgC::ExplodeDimensions(list, deleteFlag);
      return;
    default: return;
  }
}

void zolConvertDlgC::ConvertToLines(const std::vector<EntData*>& list, std::int16_t deleteFlag, short mode) {
  // The mode is captured for each conversion; here it only selects the name of the undo group,
  // mode 2 having its own.
  RunFramed(list, deleteFlag, mode == 2 ? kPolylineGroup : kLinesGroup,
            [mode](EntData* e) { return ConvertEntityToLines(e, mode) != 0; });
}

void zolConvertDlgC::ConvertToSplines(const std::vector<EntData*>& list, std::int16_t deleteFlag, short mode) {
  if (list.empty()) return;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kSplineGroup).c_str(), 1);
  // The delete flag goes into the conversion itself, so this run does not use RunFramed, asks no
  // confirmation and makes no separate deletion call.
  for (EntData* e : list) ConvertEntityToSpline(e, deleteFlag, mode);
  if (grouped) gUndo->CloseGroup();
}

void zolConvertDlgC::ConvertToVectorSplines(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  if (list.empty()) return;
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kVectorGroup).c_str(), 1);
  for (EntData* e : list) {
    EntData* made = nullptr;
    // ReplaceConvertedSource needs the new entity as well as the source, which the yes-or-no
    // callback of RunFramed could not pass on. Without the delete flag the source stays.
    if (CurveToVectorSpline(e, &made) && made && deleteFlag) ReplaceConvertedSource(e, made);
  }
  if (grouped) gUndo->CloseGroup();
}

void zolConvertDlgC::ExplodeDimensions(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kLinesGroup, [](EntData* e) { return ExplodeDimensionItems(e) != 0; });
}

void zolConvertDlgC::ConvertToCurves(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kCurvesGroup, [](EntData* e) { return ConvertEntityToCurves(e) != 0; });
}

void zolConvertDlgC::ConvertToSurfaces(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kSurfacesGroup, [](EntData* e) { return ConvertEntityToSurfaces(e) != 0; });
}

void zolConvertDlgC::ConvertToMeshes(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  // Reset for each run, otherwise a yes given in an earlier run would make this one reuse old
  // settings without asking.
  gConvertMeshSettingsForAll = 0;
  bool asked = false;
  RunFramed(list, deleteFlag, kMeshesGroup, [&](EntData* e) {
    const bool done = ConvertEntityToMesh(e, deleteFlag) != 0;
    // Asked once, after the first success, and only for a list of more than one object. For bodies
    // a yes makes BodyToMesh reuse the settings just chosen, while a no keeps its dialog appearing
    // for each further body.
    if (done && !asked && list.size() > 1) {
      asked = true;
      gConvertMeshSettingsForAll = ShowMessageBox(kMessageBoxQuestion, LanguageText(kMeshQuestionText).c_str(),
                                                  LanguageText(kQuestionTitle).c_str())
                                       ? 1
                                       : 0;
    }
    return done;
  });
}

void zolConvertDlgC::ConvertToSolids(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kSolidsGroup, [](EntData* e) { return ConvertEntityToSolids(e) != 0; });
}

void zolConvertDlgC::ConvertToPolygons(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kPolygonsGroup, [](EntData* e) { return ConvertEntityToPolygons(e) != 0; });
}

void zolConvertDlgC::ExplodeSymbols(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  RunFramed(list, deleteFlag, kSymbolsGroup, [](EntData* e) { return ExplodeSymbolInstance(e) != 0; });
}

zolConvertDlgC::zolConvertDlgC(std::int32_t userValue, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kConvertDlgTitleText).c_str(), DialogRect(50, 50, 280, 195),
                (flags ? kDlgModal : 0) | DialogOwnerFlag(),
                reinterpret_cast<void*>(static_cast<std::intptr_t>(userValue)), kConvertDlgSettingsName) {
  // Without a window there is nothing to attach controls to; ConvertDlgCommand makes the same
  // check before it starts the loop.
  if (!sysObj) return;
  // The stored place, else centred over the drawing.
  LoadLayout(kConvertDlgPlacement, 0);
  AddGroupBox(this, kGroup, DialogRect(4, 4, 138, 105), LanguageText(kGroupText).c_str());
  // Initial captions only: Open replaces them with the targets of the gathered category or hides
  // the button.
  const std::uint32_t defaults[] = {2167, 2174, 2175, 2177, 2177};
  for (int i = 0; i < 5; ++i) {
    // Rows are 16 units apart and 13 high, so the fifth button runs from 85 to 98 and still lies
    // within the group box, which ends at 105.
    const int top = 21 + 16 * i;
    new zolRadioBtnControl(this, kFirstTarget + i, i == 0 ? kFirstTabStop : 0, LanguageText(defaults[i]).c_str(),
                           DialogRect(12, top, 130, top + 13));
  }
  new zolCheckBtnControl(this, kDeleteBox, kTabStop, LanguageText(kDeleteText).c_str(), DialogRect(12, 109, 178, 122),
                         nullptr);
  new zolCheckBtnControl(this, kCurrentLayerBox, kTabStop, LanguageText(kLayerText).c_str(),
                         DialogRect(12, 125, 178, 138), nullptr);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kConvertDlgOkText).c_str(), DialogRect(146, 8, 226, 31));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(146, 36, 226, 59));
}

zolConvertDlgC::~zolConvertDlgC() {
  // The layout is saved only if a window existed, but the feature tree is rebuilt in both cases,
  // so it also reflects what a conversion changed.
  if (sysObj) SaveLayout();
  RebuildFeatureTree(0);
}

void zolConvertDlgC::Open() {
  // Gathering appends, so the list is emptied first. It then stays fixed until OK, which converts
  // exactly these objects.
  gathered_.clear();
  category_ = GatherConvertible(&gathered_);
  if (gathered_.empty()) {
    // The 0 becomes the loop's answer and makes the command report that nothing is convertible.
    EndDialog(0);
    return;
  }
  SetControlText(kGroup, ConvertGroupCaption(category_, static_cast<long>(gathered_.size())).c_str());
  const std::vector<std::uint32_t> targets = ConvertTargets(category_);
  // Walks all five buttons: a mesh has three targets, so the first three are labelled and the last
  // two hidden.
  for (int i = 0; i <= kLastTarget - kFirstTarget; ++i) {
    if (i < static_cast<int>(targets.size()))
      SetControlText(kFirstTarget + i, LanguageText(targets[static_cast<std::size_t>(i)]).c_str());
    else
      HideControl(kFirstTarget + i);
  }
  // Both boxes start checked at each opening; of the choices made in the dialog, only the target
  // is read back from the settings.
  for (const std::int32_t box : {kDeleteBox, kCurrentLayerBox})
    if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(box))) c->SetChecked(1);
  const IniFile file(DialogSettingsFilePath(), false);
  std::string stored = file.GetString(GetIniSectionName(), kSelectionKey, std::string());
  if (stored.size() > kStoredText) stored.resize(kStoredText);
  // The stored text may belong to another category, in which case the lookup falls back to button
  // 0, so one button is always chosen.
  if (zolControl* c = FindControlById(kFirstTarget + ConvertButtonForStored(category_, stored))) c->SetRadioCheck(1);
}

void zolConvertDlgC::Ok() {
  // Hidden before the work starts, because a conversion may open its own dialog, isolate an entity
  // in the view or show a message.
  SetShown(0);
  auto* deleteBox = dynamic_cast<zolCheckBtnControl*>(FindControlById(kDeleteBox));
  auto* layerBox = dynamic_cast<zolCheckBtnControl*>(FindControlById(kCurrentLayerBox));
  const std::int16_t deleteFlag = deleteBox && deleteBox->IsChecked() ? 1 : 0;
  // Must be set before RunConvertTarget, since the conversions read this global instead of
  // receiving the choice as a parameter.
  gConvertUseCurrentLayer = layerBox && layerBox->IsChecked() ? 1 : 0;
  int button = -1;
  // Limits the search to the buttons that belong to the category, so a hidden one can never be
  // taken as the choice.
  const int shown = static_cast<int>(ConvertTargets(category_).size());
  for (int i = 0; i < shown && button < 0; ++i)
    if (zolControl* c = FindControlById(kFirstTarget + i); c && c->GetRadioCheck()) button = i;
  if (button >= 0) {
    char text[65] = {};
    GetControlText(kFirstTarget + button, text, sizeof text);
    IniFile file(DialogSettingsFilePath(), true);
    // Stored before the conversion runs, so the choice is remembered even when no object could be
    // converted.
    file.SetString(GetIniSectionName(), kSelectionKey, text);
    RunConvertTarget(category_, button, gathered_, deleteFlag);
  }
  EndDialog(1);
}

void zolConvertDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // The base class sees each event first; the branches below then add the opening, OK and Cancel
  // steps.
  zolDialog::DoDialog(controlId, event);
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    Open();
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    Ok();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    // Cancel answers 1 as OK does: the command then reports nothing.
    EndDialog(1);
    event->handled = 1;
  }
}

void SetConvertDlgAnswerer(ConvertDlgAnswerer answerer) { gConvertDlgAnswerer = std::move(answerer); }

namespace {

// The dialog's OK without a window: the same steps on the answer.
std::int16_t RunAnswered() {
  std::vector<EntData*> gathered;
  const int category = GatherConvertible(&gathered);
  if (gathered.empty()) return 0;
  const ConvertDlgAnswer answer = gConvertDlgAnswerer(category, ConvertTargets(category));
  // A negative button stands for cancelling and gives 1, as the Cancel button does, so no message
  // follows.
  if (answer.button < 0) return 1;
  gConvertUseCurrentLayer = answer.currentLayer ? 1 : 0;
  RunConvertTarget(category, answer.button, gathered, answer.deleteSources ? 1 : 0);
  return 1;
}

bool AnySelected() {
  // Looks only at the selected and deleted flags, not at visibility or kind. A selection of hidden
  // or unsuitable objects therefore passes here and ends in the later message that nothing is
  // convertible.
  for (EntListElement* el = gEntList ? gEntList->Head() : nullptr; el; el = el->Next())
    if (EntData* e = el->GetEnt(); e && e->Header.Selected && !e->Header.Deleted) return true;
  return false;
}

}  // namespace

void ConvertDlgCommand() {
  if (!AnySelected()) {
    ReportStatusText(kPromptType, LanguageText(kNothingSelectedText).c_str());
    return;
  }
  std::int16_t result = 0;
  // An installed answerer replaces the window completely, so no layout or stored selection is read
  // or written on that path.
  if (gConvertDlgAnswerer) {
    result = RunAnswered();
  } else {
    // The non-zero flags argument makes the dialog modal. Its destructor runs at the end of this
    // block, so the layout is saved and the tree rebuilt before the result is reported.
    zolConvertDlgC dialog(0, 1);
    if (dialog.GetSysObj()) result = dialog.RunLoop();
  }
  if (result == 0) ReportStatusText(kPromptType, LanguageText(kNothingConvertibleText).c_str());
}
