/*
 * Turns the selected model entities into a drawing sheet. ModelToSheet gets the settings from a
 * wizard, switches to a new layer preset and, inside one undo group, lets BuildSheet make the
 * layers, read the layout, fill in its texts and set up its views. What the layout added is found
 * by position: the last entity of the list is noted beforehand and the helpers walk on from there.
 * The selection has to last until the views are linked to it. When a step fails, the undo group is
 * undone first and the preset is taken back after it.
 */
#include "cad_entities/core/commands/ModelToSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileCommands.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerPreset.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "dialogs/zolDrawWizDlgC.h"
#include "drafting/SheetLayers.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "preferences/ColorPrefs.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/Progress.h"
#include "ui/commands/StatusLine.h"
#include "undo/UndoManager.h"

namespace {

constexpr std::uint32_t kGroupText = 3740, kNothingSelectedText = 3741, kBuildingText = 3744, kUndoText = 3745,
                        kDoneText = 3746, kFailedText = 3747, kTitleText = 3748, kViewText = 3739,
                        kPresetText = 6059;
constexpr std::uint8_t kSheetViewSubtype = 6;
constexpr short kTemporaryStatus = 4;
// The sheet lies in the drawing-sheet view (the Top view, subtype 3), where
// the drawing views face the window; stored views are switched by subtype.
constexpr short kBySubtype = 1, kBySubtypeQuietly = 3, kSheetView = 3, kZoomAll = 25;

SheetHooks gModelToSheetHooks;

// At most 254 characters are kept. strncpy writes no terminator when the source fills the space,
// so the last byte is set by hand; null gives an empty text.
void CopyText(char (&to)[255], const char* from) {
  std::strncpy(to, from ? from : "", sizeof to - 1);
  to[sizeof to - 1] = '\0';
}

// Calls f for the entities behind lastOld; null means that the list was empty before, so the walk
// starts at the head. The next element is read after f returns: f must not remove the current one,
// and entities it appends are visited too.
template <class F>
void ForEachNew(EntData* lastOld, F f) {
  if (!gEntList) return;
  EntListElement* e = lastOld ? gEntList->NextAfter(lastOld) : gEntList->Head();
  for (; e; e = e->Next())
    if (EntData* x = e->GetEnt()) f(x);
}

std::string Numbered(const std::string& base, long n) { return CFormatText("%s %ld", base.c_str(), n); }

// Layout entities drawn in the background colour would not be seen.
void VisibleOnSheet(EntData* e) {
  if (!gColorPrefs) return;
  if (e->Header.Pen.GetColor() == *gColorPrefs->GetBackgroundColor())
    e->Header.Pen.SetColor(*gColorPrefs->GetForegroundColor());
}

}  // namespace

// A hook, when set, takes the place of the built-in layout reader altogether.
bool OpenSheetLayout(const char* layout) {
  if (gModelToSheetHooks.openLayout) return gModelToSheetHooks.openLayout(layout);
  return FILE_ReadLayoutEntities(layout) == 1;
}

void SetSheetHooks(SheetHooks hooks) { gModelToSheetHooks = std::move(hooks); }

const SheetHooks& GetSheetHooks() { return gModelToSheetHooks; }

void InitSheetSetup(SheetSetup* setup) {
  if (!setup) return;
  *setup = SheetSetup{};
  if (const PrefsMgr* prefs = PrefsMgr::Get()) {
    CopyText(setup->CompanyName, prefs->company.c_str());
    CopyText(setup->UserName, prefs->userName.c_str());
  }
  CopyText(setup->DrawingTitle, "No Name");
  CopyText(setup->DrawingDate, "No Date");
}

std::string MakeUniquePresetName() {
  const std::string prefix = LanguageText(kPresetText);
  // Counts up from 1 until the name is free. Without a layer manager the first name is returned
  // untested.
  for (long n = 1;; ++n) {
    const std::string name = Numbered(prefix, n);
    if (!gLayers || gLayers->FindPreset(name) == -1) return name;
  }
}

// The length in inches that counts as one unit on the sheet. Small and large metric units are
// brought near the centimetre: a millimetre document takes 10 mm, the same length as the 1 cm of a
// centimetre document, and a metre document 0.1 m. A foot gives 12; units not listed give 1.
double SheetUnitLength() {
  const LengthUnit unit = GetDocumentUnit();
  switch (unit) {
    case kUnitFoot:
    case kUnitFeetInches:
    case kUnitCentimetre:
    case kUnitYard: return UnitToInches(1, unit);
    case kUnitMillimetre: return UnitToInches(10, unit);
    case kUnitMetre: return UnitToInches(0.1, unit);
    default: return 1.0;
  }
}

void ReplaceLayoutText(EntData* lastOld, const char* key, const char* value) {
  if (!key || !gModelToSheetHooks.getText || !gModelToSheetHooks.setText) return;
  ForEachNew(lastOld, [&](EntData* e) {
    std::string text;
    // The whole text has to equal the key: "Drawing Title" is replaced, "Drawing Title:" stays.
    if (e->Header.Kind != EntKind::kText || !gModelToSheetHooks.getText(e, &text) || text != key) return;
    gModelToSheetHooks.setText(e, value ? value : "");
    e->Regenerate();
  });
}

void PutOnSheetLayer(EntData* lastOld, std::int16_t layer) {
  ForEachNew(lastOld, [layer](EntData* e) {
    e->SetLayer(layer, e);
    VisibleOnSheet(e);
  });
}

// Besides collecting, this gives new entities in the background colour the foreground colour,
// whether they are views or not. Deleted views are not counted.
int CollectSheetViews(EntData* lastOld, std::vector<EntData*>* views) {
  int count = 0;
  ForEachNew(lastOld, [&](EntData* e) {
    VisibleOnSheet(e);
    if (e->Header.Kind != EntKind::kAuxView || e->Header.Deleted) return;
    if (views) views->push_back(e);
    ++count;
  });
  return count;
}

// Looks at direct members, those whose owner is this very group; the contents of a group inside it
// do not count.
std::int16_t GroupHasBody(EntData* group) {
  if (!group || !gEntList) return 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (x && x->Header.Owner == group->Header.EntityId && x->Header.Member &&
        (x->Header.Kind == EntKind::kSolid || x->Header.Kind == EntKind::kKernelSurface))
      return 1;
  }
  return 0;
}

void LinkSelectionToView(EntData* view) {
  if (!view || !gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || !e->Header.Selected || !e->Header.Shown || e->Header.Deleted) continue;
    // Members of a group are passed over, because the group is linked in their place when it holds
    // a body.
    if (e->Header.Owner && e->Header.Member) continue;
    const int kind = e->Header.Kind;
    if (kind == EntKind::kSolid) {
      // A solid is linked through its drawing solid; when there is none, it is left out of the
      // view.
      if (EntData* drawn = GetDrawingSolid(e, 1)) LINK_AddLink(drawn, view, LINK_AUXVIEW_PARENT, 0, 2);
    } else if (kind == EntKind::kKernelSurface || e->HasCurveBlock() == 1 || kind == EntKind::kMesh ||
               (kind == EntKind::kGroup && GroupHasBody(e))) {
      LINK_AddLink(e, view, LINK_AUXVIEW_PARENT, 0, 2);
    }
  }
}

// Gives the box around all the layout drew and, apart from border lines, the boxes the views
// should keep clear of. Views, deleted entities and owned entities are not measured.
void SheetLayoutBoxes(EntData* lastOld, SheetBox* area, std::vector<SheetBox>* keepOut) {
  std::vector<std::pair<EntData*, SheetBox>> drawn;
  // Starts inside out, so that the first box measured replaces all four sides.
  SheetBox all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  ForEachNew(lastOld, [&](EntData* e) {
    if (e->Header.Kind == EntKind::kAuxView || e->Header.Deleted || e->Header.Owner) return;
    Pt3D low(HUGE_VAL, HUGE_VAL, HUGE_VAL), high(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    e->GetExtents(0, &low, &high);
    // Written as negated comparisons so that NaN is refused too, along with a box that GetExtents
    // left inside out.
    if (!(low.x <= high.x) || !(low.y <= high.y) || !std::isfinite(low.x) || !std::isfinite(high.y)) return;
    const SheetBox box{low.x, low.y, high.x, high.y};
    drawn.emplace_back(e, box);
    all = {std::min(all.left, box.left), std::min(all.bottom, box.bottom), std::max(all.right, box.right),
           std::max(all.top, box.top)};
  });
  if (area) *area = drawn.empty() ? SheetBox{} : all;
  if (!keepOut) return;
  // Relative to the larger side: a layout of 400 by 300 gives 0.0004. There, a vertical line at x
  // = 0 over the full left edge is border, while a line from (50, 20) to (350, 20) is kept as an
  // obstacle.
  const double tolerance = 1e-6 * std::max(all.right - all.left, all.top - all.bottom);
  const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  for (const auto& [e, box] : drawn) {
    // A line along one side of the whole is the border.
    const bool border = e->Header.Kind == EntKind::kLine &&
                        ((near(box.left, all.left) && near(box.right, all.left)) ||
                         (near(box.left, all.right) && near(box.right, all.right)) ||
                         (near(box.bottom, all.bottom) && near(box.top, all.bottom)) ||
                         (near(box.bottom, all.top) && near(box.top, all.top)));
    if (!border) keepOut->push_back(box);
  }
}

// Returns 1 when all views were built, also when the layout has none, and 0 at the first view that
// fails. Views built before that stay until the caller undoes the group.
std::int16_t SetupSheetViews(EntData* lastOld, SheetSetup* setup, std::int16_t* total) {
  std::vector<EntData*> views;
  CollectSheetViews(lastOld, &views);
  // One more than the number of views, as the first view reports step 2: three views give a total
  // of 4 and steps 2, 3 and 4.
  if (total) *total = static_cast<std::int16_t>(views.size() + 1);
  // What the layout drew, measured before the views add anything: linking
  // a solid to a view may make its part entity, which is no part of the
  // layout.
  SheetBox area;
  std::vector<SheetBox> keepOut;
  if (setup->ZoomExtents) SheetLayoutBoxes(lastOld, &area, &keepOut);
  const double lengthFactor = SheetUnitLength();
  for (std::size_t i = 0; i < views.size(); ++i) {
    EntData* view = views[i];
    view->Header.SetSubType(kSheetViewSubtype);
    view->SetLayer(setup->DrawingLayer, view);
    char name[65] = {};
    view->GetName(name, sizeof name);
    const std::string progress = LanguageText(kViewText) + " " + name;
    ShowProgress(1, progress.c_str(), total ? *total : 0, 1, static_cast<std::int32_t>(i + 2));
    // The links have to exist before the build hook is called for the view.
    LinkSelectionToView(view);
    if (!gModelToSheetHooks.buildView) {
      Log::Warning("Drawing views cannot be built yet: the sheet is taken back.");
      return 0;
    }
    if (!gModelToSheetHooks.buildView(view, *setup, lengthFactor)) return 0;
  }
  // Fitting waits until all views are built, since it gets them together with the area and the
  // boxes to avoid.
  if (setup->ZoomExtents && gModelToSheetHooks.fitViews) gModelToSheetHooks.fitViews(views, area, keepOut);
  return 1;
}

bool CreateSheetLayers(SheetSetup* setup) {
  if (!gLayers || !setup) return false;
  const std::string base = LanguageText(kGroupText);
  // The number is chosen by the group layer's name and shared by the children: if 1 and 2 are
  // taken, the children become "Dimensions 3" and "Drawing 3".
  long n = 1;
  while (gLayers->FindLayerByName(Numbered(base, n).c_str(), true, kNoLayer) != kNoLayer) ++n;
  setup->GroupLayer = static_cast<std::int16_t>(gLayers->CreateLayer(Numbered(base, n).c_str(), kRootLayer, true, 1));
  const auto child = [&](const char* name) {
    return static_cast<std::int16_t>(
        gLayers->CreateLayer(Numbered(name, n).c_str(), static_cast<LayerId>(setup->GroupLayer), true, 1));
  };
  setup->TitleBlockLayer = child(kTitleBlockLayerName);
  setup->DimensionsLayer = child("Dimensions");
  setup->DrawingLayer = child("Drawing");
  // Every layer made here goes with the undo, the Dimensions layer too.
  if (gUndo)
    for (std::int16_t id : {setup->GroupLayer, setup->TitleBlockLayer, setup->DimensionsLayer, setup->DrawingLayer})
      if (static_cast<LayerId>(id) != kNoLayer) gUndo->RecordLayerRemove(id);
  // Tested after the recording above, so that a partly made set of layers can still be undone.
  for (std::int16_t id : {setup->GroupLayer, setup->TitleBlockLayer, setup->DimensionsLayer, setup->DrawingLayer})
    if (static_cast<LayerId>(id) == kNoLayer) return false;
  return true;
}

std::int16_t BuildSheet(EntData* lastOld, SheetSetup* setup, std::int16_t* total) {
  if (!gLayers || !setup) return 0;
  // Recorded before new layers are made and shown, so that the undo brings back the visibility
  // from before.
  if (gUndo) gUndo->RecordLayerVisibility();
  if (!CreateSheetLayers(setup)) return 0;
  gLayers->SetCurrentLayer(static_cast<LayerId>(setup->DrawingLayer));

  if (setup->Layout[0] && !OpenSheetLayout(setup->Layout)) return 0;
  ReplaceLayoutText(lastOld, "Company Name", setup->CompanyName);
  ReplaceLayoutText(lastOld, "Drawing Title", setup->DrawingTitle);
  // Moves everything new, views included, to the title block layer. SetupSheetViews then puts the
  // views on the drawing layer, so it has to come second.
  PutOnSheetLayer(lastOld, setup->TitleBlockLayer);
  const std::int16_t ok = SetupSheetViews(lastOld, setup, total);
  // Done after a failed view as well; the caller's undo covers it.
  ShowSheetLayersAlone(*setup);
  return ok;
}

void ShowSheetLayersAlone(const SheetSetup& setup) {
  if (!gLayers) return;
  // The drawing layer is made current first, then the other sheet layers are shown and the result
  // is stored in the current preset. BeginSheetPreset has made that the sheet's own preset, so the
  // user's former one is not overwritten.
  SetCurrentLayerCmd(static_cast<LayerId>(setup.DrawingLayer), kLayerCmdQuiet);
  for (std::int16_t id : {setup.GroupLayer, setup.TitleBlockLayer, setup.DimensionsLayer})
    if (static_cast<LayerId>(id) != kNoLayer) gLayers->SetLayerShown(static_cast<LayerId>(id), true);
  gLayers->StoreCurrentPreset(false);
}

std::string BeginSheetPreset(std::string* previous) {
  if (!gLayers) return {};
  // Read before the switch below; afterwards it would be the new preset's name.
  if (previous) *previous = gLayers->CurrentPresetName();
  const std::string preset = MakeUniquePresetName();
  LayerPreset state(preset);
  gLayers->CapturePreset(state);
  // The name is set again after the capture, so that the preset added has the name switched to
  // below.
  state.SetName(preset);
  gLayers->AddPreset(state);
  gLayers->SwitchLayerPreset(preset, false);
  return preset;
}

void TakeBackSheetPreset(const std::string& previous, const std::string& preset) {
  if (!gLayers) return;
  // Switched away from first, so that the preset erased is not the current one.
  gLayers->SwitchLayerPreset(previous, false);
  gLayers->ErasePreset(preset);
}

void RecordNewEntities(EntData* lastOld) {
  if (!gUndoRecorder) return;
  ForEachNew(lastOld, [](EntData* e) { gUndoRecorder->RecordCreate(e, 0); });
}

void ModelToSheet() {
  SheetSetup setup;
  InitSheetSetup(&setup);
  // Taken before anything is added; every later step tells new entities from old ones by this
  // mark.
  EntData* lastOld = gEntList ? gEntList->LastEntity() : nullptr;
  if (CountSelected(1) == 0) {
    ShowStatusMessage(kTemporaryStatus, 0, LanguageText(kNothingSelectedText).c_str());
    return;
  }
  const bool chosen = gModelToSheetHooks.wizard ? gModelToSheetHooks.wizard(setup) : RunDrawingWizard(setup);
  // Leaves before the preset and the undo group are made, so a cancelled wizard has nothing to
  // take back.
  if (!chosen || !gLayers || !gUndo) return;

  std::string previousPreset;
  const std::string preset = BeginSheetPreset(&previousPreset);

  ShowProgress(1, LanguageText(kBuildingText).c_str(), 6, 1, 0);
  gUndo->BeginGroup(LanguageText(kUndoText).c_str(), 1);
  // The view is recorded before it is switched, so that the undo returns to it.
  gUndo->RecordView();
  SwitchView(kBySubtypeQuietly, kSheetView, "");
  // Stays 1 if BuildSheet fails before the views are counted, so the closing progress step has a
  // valid total.
  std::int16_t total = 1;
  const std::int16_t ok = BuildSheet(lastOld, &setup, &total);
  ShowProgress(1, LanguageText(kDoneText).c_str(), total, 1, total);
  // Done on failure too and still inside the group: the undo below can only remove entities that
  // were recorded as created. Those that linking or view building appended are included.
  RecordNewEntities(lastOld);
  gUndo->CloseGroup();
  // Not earlier, because LinkSelectionToView reads the selected flags for every view.
  if (gSelect) gSelect->DeselectAll(1);
  StatusLine::Update(1);
  if (ok) {
    NotifyLayerChange(8, false);
    SwitchView(kBySubtype, kSheetView, "");
    if (gWinView) gWinView->DoCommand(kZoomAll);
    return;
  }
  ShowMessageBox(kMessageBoxInformation, LanguageText(kFailedText).c_str(), LanguageText(kTitleText).c_str());
  // The group was closed above, so one undo step takes back the layers, the entities and the view
  // together.
  DoUndoCommand(1);
  // The preset was made before the undo group: it goes too.
  TakeBackSheetPreset(previousPreset, preset);
}
