// The question before an unusually long move, and the size it is measured
// against.
#include <algorithm>
#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "misc/transform/XformEntities.h"
#include "preferences/CopyingPrefs.h"

namespace {

constexpr std::uint32_t kTextLargeMove = 5389;
constexpr std::uint32_t kTextLargeMoveTitle = 25;
constexpr std::int16_t kItemRotate = 1;
constexpr std::int16_t kItemMirror = 3;

constexpr int kYesNo = 4;

// The application's message box, which runs without a user answer through
// the answerer they install (and say no, after logging, without one).
bool AskWithMessageBox(const char* text, const char* title) { return RunMessageBoxDlg(text, title, kYesNo) != 0; }

LargeMoveQuestionFn gQuestion = AskWithMessageBox;

}  // namespace

void SetLargeMoveQuestion(LargeMoveQuestionFn question) { gQuestion = question ? question : AskWithMessageBox; }

double GetListExtentSize(zolList* list) {
  if (!list) return 0;
  Pt3D lo, hi;
  bool any = false;
  for (int i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<EntData*>(list->Get(i));
    // Extents are made on demand; an entity that cannot give any adds
    // nothing to the size.
    if (!e || !e->EnsureExtents() || !e->Extents || e->Extents->IsUnset()) continue;
    const EntExtents& x = *e->Extents;
    if (!any) {
      lo = x.Min;
      hi = x.Max;
      any = true;
      continue;
    }
    lo = {std::min(lo.x, x.Min.x), std::min(lo.y, x.Min.y), std::min(lo.z, x.Min.z)};
    hi = {std::max(hi.x, x.Max.x), std::max(hi.y, x.Max.y), std::max(hi.z, x.Max.z)};
  }
  if (!any) return 0;
  const Pt3D d = hi - lo;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool ConfirmLargeMove(const Pt3D& translation, zolList* list) {
  if (gXformItem >= kItemRotate && gXformItem <= kItemMirror) return true;
  const zolCopyingPrefsGroup* prefs = CurrentCopyingPrefs();
  if (!prefs || !prefs->ConfirmMove) return true;
  const double distance =
      std::sqrt(translation.x * translation.x + translation.y * translation.y + translation.z * translation.z);
  // A larger selection only makes a move less large: a move that is not
  // large beside nothing needs no walk over the selection's extents.
  if (!prefs->IsLargeMove(distance, 0) || !prefs->IsLargeMove(distance, GetListExtentSize(list))) return true;
  return gQuestion(LanguageText(kTextLargeMove).c_str(), LanguageText(kTextLargeMoveTitle).c_str());
}
