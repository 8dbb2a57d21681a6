/*
 * Carries values between the controls of the surface pages and the surfaces they hold. A page
 * filters entities with AsConstructionSurface, merges flags with SurfaceBoxState (Fold per
 * surface, then Show, then Read on Apply) and writes through WriteEachSurface. That hands the
 * page's callback one SurfaceWrite per surface; its Touch puts the undo record ahead of the first
 * store, and only touched surfaces are marked out of date afterwards.
 */
#include "dialogs/EntEditSurfParts.h"

#include <algorithm>
#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/DialogConstants.h"
#include "ui/zolControl.h"
#include "ui/zolCtlPage.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr int kEntEditSurfPartsUndoConstruction = 6;

}  // namespace

ASurfClass* AsConstructionSurface(EntData* entity, std::initializer_list<std::uint8_t> types) {
  if (!entity || !entity->Header.IsType(EntKind::kKernelSurface)) return nullptr;
  if (std::find(types.begin(), types.end(), entity->Header.SubType) == types.end()) return nullptr;
  return dynamic_cast<ASurfClass*>(entity);
}

void SurfaceWrite::Touch() {
  if (touched_) return;
  touched_ = true;
  surface_->UndoAction(kEntEditSurfPartsUndoConstruction, 0);
}

void WriteEachSurface(const std::vector<EntData*>& held, const std::function<void(SurfaceWrite&)>& write) {
  for (EntData* e : held) {
    auto* surface = dynamic_cast<ASurfClass*>(e);
    if (!surface) continue;
    SurfaceWrite w(surface);
    write(w);
    if (w.Touched()) LINK_MarkOutOfDate(1, surface);
  }
}

zolFloatControl* AddNumberField(zolDialog* dialog, zolCtlPage* page, std::int32_t id, const zolRect& rect) {
  if (!dialog || !page || !dialog->GetSysObj()) return nullptr;
  auto* field = new zolFloatControl(dialog, id, 0, 0.0, rect);
  page->AddControl(field, 0);
  return field;
}

bool TypedFieldValue(const zolFloatControl* field, double* out) {
  double v = 0;
  // On failure out keeps what the caller put there.
  if (!field || !field->GetDoubleValue(&v) || !std::isfinite(v)) return false;
  if (out) *out = v;
  return true;
}

void ShowSurfaceRefusal(std::uint32_t text) {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kSurfaceRefusalTitle).c_str());
}

void SurfaceBoxState::Fold(bool first, std::int16_t value) {
  if (first) {
    // The first value stays in state until Show: folding 1, 0, 1 leaves state 1 and mixed 1.
    state = value;
    mixed = 0;
  } else if (!mixed && value != state) {
    mixed = 1;
  }
}

void SurfaceBoxState::Show(zolCheckBtnControl* box) {
  if (mixed) state = -1;
  if (!box) return;
  if (mixed)
    box->SetIndeterminate();
  else
    box->SetChecked(state != 0 ? 1 : 0);
}

bool SurfaceBoxState::Read(const zolCheckBtnControl* box, std::int16_t* out) const {
  if (!box || box->IsIndeterminate()) return false;
  const std::int16_t now = box->IsChecked() ? 1 : 0;
  // After a mixed merge either definite position counts as a change; otherwise a kept state of 2
  // equals a checked box.
  if (!mixed && now == (state != 0 ? 1 : 0)) return false;
  if (out) *out = now;
  return true;
}

bool UncheckIndeterminateBox(zolCheckBtnControl* box, zolEvent* event) {
  if (!box || !event || event->reason != CHK_CLICKED) return false;
  // Any CHK_CLICKED event returns true, even when the box needed no unchecking.
  if (box->IsIndeterminate()) box->Uncheck();
  return true;
}
