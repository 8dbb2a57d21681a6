#include "dialogs/AnalysisPlotDialogs.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "base/NotAvailable.h"
#include "display/FalseColorAnalysis.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"

namespace {

constexpr std::uint32_t kNotBuiltText = 6853, kCaptionText = 3150;
constexpr int kDraftRange = 4;

WindowAnalysisSettings* WindowSettings() { return ViewClass::GetDisplaySettings(gCurView); }

bool TellOnce() {
  static bool told = false;
  if (!told) TellNotAvailable("The analysis settings dialogs", kNotBuiltText, kCaptionText);
  told = true;
  return false;
}

}  // namespace

zolFalseColorDlgC::zolFalseColorDlgC(std::vector<EntData*> targets, std::int32_t creationFlags)
    : targets_(std::move(targets)), flags_(creationFlags) {}

bool zolFalseColorDlgC::Start() { return TellOnce(); }

zolCrvPlotSettingsDlgC::zolCrvPlotSettingsDlgC(std::vector<EntData*> targets, std::int32_t creationFlags)
    : zolFalseColorDlgC(std::move(targets), creationFlags) {
  if (const WindowAnalysisSettings* w = WindowSettings()) {
    kind_ = w->CurvatureKind;
    w->GetRange(kind_, &low_, &high_);
  }
}

zolCrvPlotSettingsDlgC::~zolCrvPlotSettingsDlgC() {
  if (WindowAnalysisSettings* w = WindowSettings()) {
    w->SetCurvatureKind(kind_);
    w->SetRange(kind_, low_, high_);
  }
}

int zolCrvPlotSettingsDlgC::Apply(short) {
  int coloured = 0;
  const double low = low_, high = high_;
  for (EntData* e : targets_) {
    double l = low, h = high;
    if (!ComputeCurvatureColors(e, kind_, &l, &h)) continue;
    // The span shown is that of every target together.
    if (low > high) {
      low_ = coloured ? std::min(low_, l) : l;
      high_ = coloured ? std::max(high_, h) : h;
    }
    ++coloured;
  }
  return coloured;
}

zolDraftAnglePlotSettingsDlgC::zolDraftAnglePlotSettingsDlgC(std::vector<EntData*> targets,
                                                             std::int32_t creationFlags)
    : zolFalseColorDlgC(std::move(targets), creationFlags) {
  if (const WindowAnalysisSettings* w = WindowSettings()) w->GetRange(kDraftRange, &low_, &high_);
}

zolDraftAnglePlotSettingsDlgC::~zolDraftAnglePlotSettingsDlgC() {
  if (WindowAnalysisSettings* w = WindowSettings()) w->SetRange(kDraftRange, low_, high_);
}

int zolDraftAnglePlotSettingsDlgC::Apply(short) {
  int coloured = 0;
  const double low = low_, high = high_;
  for (EntData* e : targets_) {
    double l = low, h = high;
    if (!ComputeDraftColors(e, &l, &h)) continue;
    if (low > high) {
      low_ = coloured ? std::min(low_, l) : l;
      high_ = coloured ? std::max(high_, h) : h;
    }
    ++coloured;
  }
  return coloured;
}

zolZebraSettingsDlgC::zolZebraSettingsDlgC(std::uint32_t titleText, ZebraSettings& settings, short command,
                                           std::vector<EntData*> targets, std::int32_t)
    : title_(titleText), settings_(settings), command_(command), targets_(std::move(targets)) {}

bool zolZebraSettingsDlgC::Start() {
  Log::Trace("Reflection-line settings for command " + std::to_string(command_) + ": the dialog is not built.");
  return TellOnce();
}
