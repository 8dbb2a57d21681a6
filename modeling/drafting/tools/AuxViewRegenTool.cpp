// Regen Views (the out-of-date drawing views rebuilt on request) and Model
// To Sheet (a sheet laid out from the selection).
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PickLoop.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/ModelToSheet.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/views/AuxViewClass.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ShellGlobals.h"

namespace {

// Rebuilds out-of-date drawing views after asking the user, and starts the sheet layout from a
// selection. RegenAuxViewsTool counts the stale views, asks once for all of them, then rebuilds
// each along with its out-of-date dependents. The counting and the rebuilding share IsStale, so
// the number in the question follows the same rule as the work.
constexpr int kNothingToDoText = 4553, kRegenCaption = 4554, kRegenPrompt = 4555, kStaleQuestionText = 4556;
constexpr int kPickPrompt = 4575;

bool IsStale(const AuxViewClass& view) {
  return !view.Header.Deleted && (view.data.RegenState > 1.0 || view.Header.OutOfDate);
}

// The next element is read after f returns, so f must not remove the current view from the list.
// Deleted views are passed as well.
template <class F>
void ForEachView(F f) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* view = dynamic_cast<AuxViewClass*>(e->GetEnt())) f(view);
}

}  // namespace

int CountStaleAuxViews() {
  int n = 0;
  ForEachView([&](AuxViewClass* view) { n += IsStale(*view) ? 1 : 0; });
  return n;
}

void RegenStaleMembers(AuxViewClass* view) {
  if (!view) return;
  zolList members;
  view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &members);
  for (int i = 0; i < members.Count(); ++i) {
    auto* e = static_cast<EntData*>(members.Get(i));
    if (e->Header.OutOfDate) e->Regenerate();
  }
}

std::string StaleViewsQuestion(int count) { return std::to_string(count) + " " + LanguageText(kStaleQuestionText); }

void RegenAuxViewsTool() {
  const int n = CountStaleAuxViews();
  if (n == 0) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kNothingToDoText).c_str(), LanguageText(kRegenCaption).c_str());
    return;
  }
  if (!ShowMessageBox(kMessageBoxQuestion, StaleViewsQuestion(n).c_str(), LanguageText(kRegenCaption).c_str())) return;
  ShowStatusText(1, kRegenPrompt);
  ForEachView([](AuxViewClass* view) {
    if (!IsStale(*view)) return;
    // IsStale looks for a state above 1.0 or the OutOfDate mark, so both have to be reset for the
    // view to count as current.
    view->data.RegenState = 0.0;
    view->Regenerate();
    view->data.RegenState = 1.0;
    view->Header.OutOfDate = 0;
    // Dependents follow once their view has been rebuilt.
    RegenStaleMembers(view);
    view->Draw(1);
  });
}

void ModelToSheetTool() {
  if (CountSelected(1) == 0 && gSelect) {
    ShowStatusText(1, kPickPrompt);
    // A copy, so asking for one entity leaves the shared mask unchanged.
    SelectRequest request = gSelect->Mask;
    request.RequiredCount = 1;
    gSelect->SelectEntities(request, 0, 0);
  }
  if (ToolChanged == 0) ModelToSheet();
}
