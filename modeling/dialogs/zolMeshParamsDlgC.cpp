/*
 * Lets the user set four faceting parameters and a flag, shows their effect on the bodies and
 * hands the result back to the caller. The chosen values live in values_, with lengths in inches;
 * fields and sliders are two views of it, paired by a static table of rows, and DoDialog carries
 * an accepted change from one view into values_ and on to the other. Opening fills the controls
 * and facets the targets; an ending other than OK puts the targets' own facets back. Starting
 * values must be set before the loop runs, because the opening event reads them.
 */
#include "dialogs/zolMeshParamsDlgC.h"

#include <cmath>
#include <utility>

#include "acis/AcisFacets.h"
#include "acis/FacetRefinement.h"
#include "base/EvalValueText.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/draw/FacetPreview.h"
#include "dialogs/ConvertBodies.h"
#include "dialogs/DialogConstants.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "files/filters/StlExport.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"
#include "windows/system/Window.h"

namespace {

MeshParamsDlgAnswerer gMeshParamsDlgAnswerer;

constexpr std::uint32_t kMeshParamsDlgTitleText = 2728, kAspectText = 2729, kMeshParamsDlgSurfaceText = 2730,
                        kNormalText = 2731, kEdgeText = 2732, kParamsGroupText = 2733,
                        kMeshParamsDlgPreviewGroupText = 2734, kMeshParamsDlgPreviewText = 2735, kFacetsText = 2736,
                        kNodesText = 2737, kMeshParamsDlgResetText = 2738, kFullText = 2739, kMeshParamsDlgOkText = 128;
constexpr std::int32_t kParamsGroup = 101, kMeshParamsDlgPreviewGroup = 114, kFacetsLabel = 116, kNodesLabel = 118;
constexpr const char* kMeshParamsDlgSettingsName = "Mesh Parameters";
constexpr std::uint32_t kMeshParamsDlgRightAligned = 4;
constexpr std::uint16_t kSliderSteps = 100;
// Shown in both count labels until the first preview that counts; the one made on opening leaves
// it there.
constexpr const char* kUnknownCount = "???";

// Bounds of the surface tolerance and edge length are in document units.
constexpr double kAspectLow = 1, kAspectHigh = 10, kNormalHigh = 45, kLengthHigh = 1;

bool IsBodyKind(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// Null both when the id has no control and when the control is of another class, so callers test
// the result before use.
zolSliderControl* SliderOf(zolDialog* d, std::int32_t id) { return dynamic_cast<zolSliderControl*>(d->FindControlById(id)); }
zolFloatControl* FieldOf(zolDialog* d, std::int32_t id) { return dynamic_cast<zolFloatControl*>(d->FindControlById(id)); }

double DocUnits(double inches) { return InchesToUnit(inches, kDocumentUnit); }

}  // namespace

// Matches a row by its field id or its slider id and gives null for other controls. DoDialog
// passes whatever id an event carries, so a row alone does not say which of the two controls sent
// it; the cases compare row->field or row->slider for that. Callers that pass one of the four
// field constants can dereference the result directly.
const zolMeshParamsDlgC::Row* zolMeshParamsDlgC::RowOfField(std::int32_t field) {
  // These bounds limit what may be typed; the sliders get ranges of their own from
  // SetSliderRanges. The length limit of 1 means 1 mm in a millimetre document and 1 inch in an
  // inch document.
  static const Row rows[] = {{kAspectLabel, kAspectField, kAspectSlider, kAspectLow, kAspectHigh, false},
                             {kSurfaceLabel, kSurfaceField, kSurfaceSlider, 0, kLengthHigh, true},
                             {kNormalLabel, kNormalField, kNormalSlider, 0, kNormalHigh, false},
                             {kEdgeLabel, kEdgeField, kEdgeSlider, 0, kLengthHigh, true}};
  for (const Row& r : rows)
    if (r.field == field || r.slider == field) return &r;
  return nullptr;
}

const zolMeshParamsDlgC::Row* zolMeshParamsDlgC::RowOfSlider(std::int32_t slider) { return RowOfField(slider); }

// Points into values_, so writing through it changes the held value. The edge row is the default
// case: a row added to the table would share maxEdgeLength until it gets a case here.
double* zolMeshParamsDlgC::Slot(const Row& row) {
  switch (row.field) {
    case kAspectField: return &values_.gridAspectRatio;
    case kSurfaceField: return &values_.surfaceTolerance;
    case kNormalField: return &values_.normalTolerance;
    default: return &values_.maxEdgeLength;
  }
}

void SetMeshParamsDlgAnswerer(MeshParamsDlgAnswerer answerer) { gMeshParamsDlgAnswerer = std::move(answerer); }

// The refinement is read before sysObj is tested, so the getters answer even when no window could
// be made.
zolMeshParamsDlgC::zolMeshParamsDlgC(EntData* target, int extra, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kMeshParamsDlgTitleText).c_str(), DialogRect(0, 0, 381, 174),
                (style ? kDlgModal : 0) | DialogOwnerFlag(), reinterpret_cast<void*>(static_cast<std::intptr_t>(extra)),
                kMeshParamsDlgSettingsName),
      target_(target) {
  ReadTargetRefinement();
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kParamsGroup, DialogRect(4, 3, 282, 118), LanguageText(kParamsGroupText).c_str());
  struct Placed {
    std::int32_t label, field, slider;
    std::uint32_t text;
    int top;
    std::uint32_t sliderFlags;
  };
  // Listed from top to bottom, 25 units apart. The order need not match the table in RowOfField,
  // since controls are looked up by id.
  const Placed placed[] = {{kSurfaceLabel, kSurfaceField, kSurfaceSlider, kMeshParamsDlgSurfaceText, 17, kTabStop},
                           {kNormalLabel, kNormalField, kNormalSlider, kNormalText, 42, 0},
                           {kEdgeLabel, kEdgeField, kEdgeSlider, kEdgeText, 67, 0},
                           {kAspectLabel, kAspectField, kAspectSlider, kAspectText, 92, 0}};
  for (const Placed& p : placed) {
    AddStaticText(this, p.label, DialogRect(10, p.top + 4, 106, p.top + 17), LanguageText(p.text).c_str(),
                  kMeshParamsDlgRightAligned);
    auto* field = new zolFloatControl(this, p.field, 0, 0.0, DialogRect(112, p.top, 160, p.top + 20));
    // The modes have to agree with ReadField and ShowRow: the normal tolerance is parsed back as
    // an angle, and the two lengths are handed over in inches while their text is read in document
    // units.
    if (p.field == kNormalField) field->SetAngleMode(1);
    if (p.field == kSurfaceField || p.field == kEdgeField) field->SetLengthMode(1);
    new zolSliderControl(this, p.slider, p.sliderFlags, DialogRect(166, p.top - 1, 276, p.top + 22));
  }
  AddGroupBox(this, kMeshParamsDlgPreviewGroup, DialogRect(4, 120, 377, 164),
              LanguageText(kMeshParamsDlgPreviewGroupText).c_str());
  new zolPushBtnControl(this, kPreview, 0, LanguageText(kMeshParamsDlgPreviewText).c_str(),
                        DialogRect(13, 136, 79, 158));
  AddStaticText(this, kFacetsLabel, DialogRect(88, 141, 187, 154), LanguageText(kFacetsText).c_str(),
                kMeshParamsDlgRightAligned);
  AddStaticText(this, kFacetCount, DialogRect(192, 141, 246, 154), kUnknownCount, kMeshParamsDlgRightAligned);
  AddStaticText(this, kNodesLabel, DialogRect(258, 141, 308, 154), LanguageText(kNodesText).c_str(),
                kMeshParamsDlgRightAligned);
  AddStaticText(this, kNodeCount, DialogRect(314, 141, 368, 154), kUnknownCount, kMeshParamsDlgRightAligned);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kMeshParamsDlgOkText).c_str(), DialogRect(289, 7, 380, 30));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(289, 35, 380, 58));
  new zolPushBtnControl(this, kReset, 0, LanguageText(kMeshParamsDlgResetText).c_str(), DialogRect(289, 74, 380, 96));
  new zolCheckBtnControl(this, kFullBox, kTabStop, LanguageText(kFullText).c_str(), DialogRect(291, 98, 377, 120),
                         nullptr);
  // Comes after the sliders exist, because they are found by id. The ranges follow the tolerance
  // known now, the target's own or the default 0.01 inch; the setters called later do not move
  // them.
  SetSliderRanges(DocUnits(values_.surfaceTolerance));
}

// After Cancel or a close request the targets are already restored, and restored_ turns the call
// here into a no-op.
zolMeshParamsDlgC::~zolMeshParamsDlgC() {
  // Escape and the close box end the dialog as Cancel does: the preview's
  // facets do not outlive a dialog that was not confirmed.
  if (previewed_ && GetResult() != 1) RestoreTargets();
  // The bodies are drawn by their edges again once the dialog is done.
  ClearFacetPreview();
  if (sysObj) SaveLayout();
}

FacetSettings zolMeshParamsDlgC::Values() const {
  FacetSettings s = values_;
  s.extra = full_ ? 1.0 : 0.0;
  // What the user sees in the preview is what the rows say: without a
  // surface tolerance the normal tolerance decides.
  s.normalToleranceAlone = true;
  return s;
}

// Without a target the four values stay as they are and just the flag is cleared, which is then
// all that Reset does to them. The target's extra and normalToleranceAlone are not copied.
void zolMeshParamsDlgC::ReadTargetRefinement() {
  full_ = 0;
  if (!target_) return;
  FacetSettings own;
  std::int16_t fine = 0;
  GetFacetRefinement(target_, &own, &fine);
  values_.gridAspectRatio = own.gridAspectRatio;
  values_.surfaceTolerance = own.surfaceTolerance;
  values_.normalTolerance = own.normalTolerance;
  values_.maxEdgeLength = own.maxEdgeLength;
}

// Takes the surface tolerance in document units. For 0.01 the surface slider runs from 0.001 to
// 0.1 and the edge slider from 0 to 0.5, with an edge line step of 0.005 and page step of 0.025.
// For 0 both ranges would be empty, so those two sliders are left alone.
void zolMeshParamsDlgC::SetSliderRanges(double t) {
  // A slider refuses a range that is empty and keeps its own.
  auto range = [this](std::int32_t id, double low, double high, double line, double page) {
    zolSliderControl* s = SliderOf(this, id);
    if (!s || !(low < high)) return;
    s->SetRange(low, high, kSliderSteps);
    s->SetLineValue(line);
    s->SetPageValue(page);
  };
  range(kSurfaceSlider, t / 10, t * 10, t * 10.1 / 100, t * 10.1 / 20);
  range(kNormalSlider, 0, 45, 0.1, 1);
  range(kEdgeSlider, 0, t * 50, t * 50 / 100, t * 50 / 20);
  range(kAspectSlider, 1, 10, 0.1, 0.5);
}

// The field is given the held number and the slider the displayed one: 0.01 inch in a millimetre
// document goes to the field as 0.01 and to the slider as 0.254. With asInitial the number also
// becomes the fallback that OK uses for an unreadable field.
void zolMeshParamsDlgC::ShowRow(const Row& row, bool asInitial) {
  const double held = *Slot(row);
  if (zolFloatControl* f = FieldOf(this, row.field)) {
    if (asInitial)
      f->SetInitialValue(held);
    else
      f->SetDouble(held, 255, 255);
  }
  if (zolSliderControl* s = SliderOf(this, row.slider)) s->SetValue(row.length ? DocUnits(held) : held, nullptr);
}

void zolMeshParamsDlgC::Fill() {
  for (const std::int32_t field : {kSurfaceField, kNormalField, kEdgeField, kAspectField})
    ShowRow(*RowOfField(field), true);
  if (auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFullBox))) c->SetChecked(full_);
  ShowRow(*RowOfField(kAspectField), true);
}

// Converts a field's text to the unit values_ uses: 0.5 typed in a millimetre document gives 0.5 /
// 25.4, about 0.0197 inch. A failed parse or an infinite or NaN result returns false and leaves
// *value untouched, so callers use the value only on true.
bool zolMeshParamsDlgC::ReadField(const Row& row, double* value) const {
  char text[128] = {};
  const_cast<zolMeshParamsDlgC*>(this)->GetControlText(row.field, text, sizeof text);
  double v = 0;
  bool read = false;
  if (row.field == kNormalField) {
    double d = 0, m = 0, s = 0;
    read = ParseAngleDMS(text, &v, &d, &m, &s) != 0;
  } else {
    const char* end = nullptr;
    // Empty text is refused before it reaches the evaluator.
    read = *text && EvalValueText(text, &end, &v, 0) != 0;
  }
  if (!read || !std::isfinite(v)) return false;
  *value = row.length ? UnitToInches(v, kDocumentUnit) : v;
  return true;
}

// Starts from the held values, so a field that cannot be read contributes the last accepted number
// instead of stopping the preview. values_ itself is not changed.
FacetSettings zolMeshParamsDlgC::ReadFields() const {
  FacetSettings s = values_;
  double v = 0;
  if (ReadField(*RowOfField(kAspectField), &v)) s.gridAspectRatio = v;
  if (ReadField(*RowOfField(kSurfaceField), &v)) s.surfaceTolerance = v;
  if (ReadField(*RowOfField(kNormalField), &v)) s.normalTolerance = v;
  if (ReadField(*RowOfField(kEdgeField), &v)) s.maxEdgeLength = v;
  s.extra = full_ ? 1.0 : 0.0;
  s.normalToleranceAlone = true;
  return s;
}

// A missing control makes the whole set invalid, even that of the aspect ratio, because its
// presence is tested before the full flag is considered.
bool zolMeshParamsDlgC::FieldsValid() const {
  double v = 0;
  for (const std::int32_t field : {kAspectField, kSurfaceField, kNormalField, kEdgeField}) {
    if (!const_cast<zolMeshParamsDlgC*>(this)->FindControlById(field)) return false;
    // The aspect ratio counts only while the full flag asks for it.
    if (field == kAspectField && !full_) continue;
    if (!ReadField(*RowOfField(field), &v)) return false;
  }
  return true;
}

// Preview also needs changed_, which a counted preview clears, so the button stays grey until
// something is edited again. OK depends on the fields alone.
void zolMeshParamsDlgC::UpdateButtons() {
  const bool valid = FieldsValid();
  EnableControl(kPreview, changed_ && valid ? 1 : 0);
  EnableControl(kIdOk, valid ? 1 : 0);
}

// A single target is passed on with no test of kind, visibility or selection; selectedOnly_
// matters just for the walk over the list. The next element is read after fn returns, so fn must
// not remove the entity it is given from the list.
template <class Fn>
void zolMeshParamsDlgC::ForEachTarget(Fn fn) {
  if (!allEntities_) {
    if (target_) fn(target_);
    return;
  }
  for (EntListElement* el = gEntList ? gEntList->Head() : nullptr; el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!IsBodyKind(e) || !e->IsVisible() || (selectedOnly_ && !e->Header.Selected)) continue;
    fn(e);
  }
}

void zolMeshParamsDlgC::FacetTargets(const FacetSettings& settings, std::uint32_t* facets, std::uint32_t* nodes) {
  // The full flag has the kernel take every parameter, in triangles.
  const short triangulate = settings.extra != 0 ? 1 : 0;
  std::uint32_t f = 0, n = 0;
  ForEachTarget([&](EntData* e) {
    int count = 0;
    const int made = FacetAcisEntity(e, &settings, 0, triangulate, &count);
    // The wireframe displays show the facets made as well as the edges.
    SetFacetPreview(e, true);
    // A result of zero or less adds nothing to the totals; a negative one cast to unsigned would
    // wrap to a huge count.
    if (made > 0) {
      f += static_cast<std::uint32_t>(made);
      n += static_cast<std::uint32_t>(count > 0 ? count : 0);
    }
  });
  // Setting both flags arms RestoreTargets again, so a preview made after a restore can be undone
  // too.
  previewed_ = true;
  restored_ = false;
  if (facets) *facets = f;
  if (nodes) *nodes = n;
}

// The set of bodies is worked out afresh here, so visibility and selection have to be the same as
// when the facets were made.
void zolMeshParamsDlgC::RestoreTargets() {
  if (restored_) return;
  ForEachTarget(RestoreDisplayFacets);
  ClearFacetPreview();
  restored_ = true;
}

// Preview is switched off here but not on again: that is left to UpdateButtons, which knows
// whether there is a change to show. The aspect row is enabled on the way back and never disabled.
void zolMeshParamsDlgC::EnableRows(bool on) {
  const std::int16_t e = on ? 1 : 0;
  for (const std::int32_t id : {kSurfaceLabel, kSurfaceField, kSurfaceSlider, kNormalLabel, kNormalField, kNormalSlider,
                                kEdgeLabel, kEdgeField, kEdgeSlider, kFacetCount, kNodeCount, kReset, kIdOk, kIdCancel,
                                kFullBox})
    EnableControl(id, e);
  if (!on) {
    EnableControl(kPreview, 0);
  } else {
    for (const std::int32_t id : {kAspectLabel, kAspectField, kAspectSlider}) EnableControl(id, 1);
  }
}

// The call on opening asks for no counts, so changed_ stays set and the Preview button remains
// available. The button's own call greys the controls while the facets are made, then writes the
// totals and clears changed_.
void zolMeshParamsDlgC::Preview(bool withCounts) {
  const FacetSettings settings = ReadFields();
  if (withCounts) EnableRows(false);
  std::uint32_t facets = 0, nodes = 0;
  FacetTargets(settings, &facets, &nodes);
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (gCurView) gCurView->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
  if (!withCounts) return;
  EnableRows(true);
  SetControlUnsigned(kFacetCount, facets);
  SetControlUnsigned(kNodeCount, nodes);
  changed_ = 0;
}

// Handled events leave the switch and reach UpdateButtons at the end, so the buttons follow the
// new state. The close request returns early, as the dialog is already ending.
void zolMeshParamsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  bool handled = false;
  const Row* row = RowOfField(controlId);
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kIdDialog) {
        Fill();
        Preview(false);
        handled = true;
      }
      break;
    case DLG_CLOSEREQ:
      if (controlId == kIdDialog) {
        RestoreTargets();
        EndDialog(0);
        event->handled = 1;
        return;
      }
      break;
    case EDIT_TEXTCHANGE:
      if (row && row->field == controlId) {
        changed_ = 1;
        zolControl* c = FindControlById(controlId);
        double v = 0;
        // Text the program writes itself, as after a slider move, is skipped; otherwise the
        // displayed text, which may be rounded, would be read back over the exact held value.
        if (c && !c->IsSettingText() && ReadField(*row, &v)) {
          const double shown = row->length ? DocUnits(v) : v;
          // A value outside the row's bounds is not stored: 60 typed as normal tolerance exceeds
          // 45, so values_ and the slider keep the old number.
          if (shown >= row->low && shown <= row->high) {
            *Slot(*row) = v;
            if (zolSliderControl* s = SliderOf(this, row->slider)) s->SetValue(shown, nullptr);
          }
        }
        handled = true;
      }
      break;
    case EDIT_KILLFOCUS:
      if (row && row->field == controlId) {
        // Leaving the field rewrites it from values_, so unreadable or out-of-range text gives way
        // to the last accepted number.
        if (zolFloatControl* f = FieldOf(this, controlId)) f->SetDouble(*Slot(*row), 255, 255);
        handled = true;
      }
      break;
    case SLIDER_VALCHANGE:
    case SLIDER_VALDRAG:
    case SLIDER_STEP_LEFTUP:
    case SLIDER_STEP_RIGHTDN:
    case SLIDER_PAGE_LEFTUP:
    case SLIDER_PAGE_RIGHTDN:
      if (row && row->slider == controlId) {
        double v = 0;
        // Sliders work in document units, so a length goes back to inches before it is stored, and
        // the field is then written from the stored number.
        if (zolSliderControl* s = SliderOf(this, controlId); s && s->GetValue(&v)) {
          *Slot(*row) = row->length ? UnitToInches(v, kDocumentUnit) : v;
          if (zolFloatControl* f = FieldOf(this, row->field)) f->SetDouble(*Slot(*row), 255, 255);
          changed_ = 1;
        }
        handled = true;
      }
      break;
    case CHK_CLICKED:
      if (controlId == kFullBox) {
        auto* c = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFullBox));
        // Must be set before UpdateButtons runs below, since FieldsValid checks the aspect field
        // only while the flag is on.
        full_ = c && c->IsChecked() ? 1 : 0;
        ShowRow(*RowOfField(kAspectField), false);
        handled = true;
      }
      break;
    case BTN_CLICKED:
      if (controlId == kPreview) {
        Preview(true);
        handled = true;
      } else if (controlId == kReset) {
        // Returns to the target's own refinement, not to the settings the caller passed in.
        ReadTargetRefinement();
        Fill();
        handled = true;
      } else if (controlId == kIdOk) {
        // A field that does not read gives its initial value.
        double v = 0;
        // Brings values_ up to date for Values(), which the caller reads after the loop. OK is
        // offered with an unreadable field only when that is the aspect ratio and the full flag is
        // off, so that is where the fallback applies.
        for (const std::int32_t field : {kAspectField, kSurfaceField, kNormalField, kEdgeField})
          if (zolFloatControl* f = FieldOf(this, field)) {
            const Row& r = *RowOfField(field);
            *Slot(r) = ReadField(r, &v) ? v : f->GetInitialValue();
          }
        EndDialog(1);
        handled = true;
      } else if (controlId == kIdCancel) {
        RestoreTargets();
        EndDialog(0);
        handled = true;
      }
      break;
    default: break;
  }
  if (handled) {
    event->handled = 1;
    UpdateButtons();
  }
}

// The setters replace the refinement the constructor read from the entity, so the dialog opens
// with the caller's settings. They are written back only when the loop ends with 1; a cancelled
// dialog leaves them as they were.
bool RunMeshParamsDlg(EntData* entity, FacetSettings& settings) {
  // Tested before any window is made, so an answerer also works where no dialog can be shown.
  if (gMeshParamsDlgAnswerer) return gMeshParamsDlgAnswerer(entity, settings);
  zolMeshParamsDlgC dialog(entity, 0, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The mesh parameters dialog is not available.");
    return false;
  }
  if (!entity) dialog.SetAllEntities();
  dialog.SetAspectRatio(settings.gridAspectRatio);
  dialog.SetSurfaceTolerance(settings.surfaceTolerance);
  dialog.SetNormalTolerance(settings.normalTolerance);
  dialog.SetMaxEdgeLength(settings.maxEdgeLength);
  dialog.SetFullFlag(settings.extra != 0 ? 1 : 0);
  if (dialog.RunLoop() != 1) return false;
  settings = dialog.Values();
  return true;
}

// Registers the function that consults the answerer on each call, so an answerer set afterwards
// still takes effect.
void InstallMeshParamsDlg() { SetMeshParamsAsker(RunMeshParamsDlg); }
