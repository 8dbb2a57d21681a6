#include "dialogs/DuplicateDlgs.h"

#include <utility>

#include "base/IString.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"

namespace {

constexpr int kOkStyle = 1;

PolarDupValues gPolar;
CylinDupValues gCylin;
SpherDupValues gSpher;

DuplicateDlgAnswerer<LinearDupValues> gLinearAnswerer;
DuplicateDlgAnswerer<PolarDupValues> gPolarAnswerer;
DuplicateDlgAnswerer<CylinDupValues> gCylinAnswerer;
DuplicateDlgAnswerer<SpherDupValues> gSpherAnswerer;

DuplicateRefusalFn gRefusal = nullptr;

// The answerer edits a copy; the values change only when it says OK and
// the copy passes the check. A disabled linked switch keeps its value, and
// disabled centre fields keep the centre the caller set.
template <class Values, class Check, class Fix>
std::int16_t Run(const DuplicateDlgAnswerer<Values>& answerer, Values& values, const DuplicateDlgOptions& options,
                 Check check, Fix fixDisabled) {
  if (!answerer) {
    Log::Warning("The duplicate dialog is not available; nothing is duplicated.");
    return 0;
  }
  Values edited = values;
  if (!answerer(edited, options)) return 0;
  fixDisabled(edited, values);
  if (const std::uint32_t refusal = check(edited)) {
    ShowDuplicateRefusal(refusal);
    return 0;
  }
  values = edited;
  return 1;
}

}  // namespace

PolarDupValues& PolarDupDlgSettings() { return gPolar; }
CylinDupValues& CylinDupDlgSettings() { return gCylin; }
SpherDupValues& SpherDupDlgSettings() { return gSpher; }

void ResetDuplicateDlgSettings() {
  gPolar = {};
  gCylin = {};
  gSpher = {};
}

void SetDuplicateRefusal(DuplicateRefusalFn refusal) { gRefusal = refusal; }

void ShowDuplicateRefusal(std::uint32_t textId) {
  if (gRefusal) {
    gRefusal(textId);
    return;
  }
  const LocalString text(textId);
  RunMessageBoxDlg(text.c_str() ? text.c_str() : "", "Error", kOkStyle);
}

std::int16_t RunLinearDupDlg(LinearDupValues& values, const DuplicateDlgOptions& options) {
  return Run(gLinearAnswerer, values, options, CheckLinearDupValues, [&](LinearDupValues& e, const LinearDupValues& o) {
    if (!options.linkedEnabled) e.linked = o.linked;
  });
}

std::int16_t RunPolarDupDlg(PolarDupValues& values, const DuplicateDlgOptions& options) {
  return Run(gPolarAnswerer, values, options, CheckPolarDupValues, [&](PolarDupValues& e, const PolarDupValues& o) {
    if (!options.linkedEnabled) e.assocDups = o.assocDups;
    if (!options.centreEnabled) e.rotCenter = o.rotCenter;
  });
}

std::int16_t RunCylinDupDlg(CylinDupValues& values, const DuplicateDlgOptions& options) {
  return Run(gCylinAnswerer, values, options, CheckCylinDupValues, [&](CylinDupValues& e, const CylinDupValues& o) {
    if (!options.linkedEnabled) e.assocDups = o.assocDups;
    if (!options.centreEnabled) e.rotCenter = o.rotCenter;
  });
}

std::int16_t RunSpherDupDlg(SpherDupValues& values, const DuplicateDlgOptions& options) {
  return Run(gSpherAnswerer, values, options, CheckSpherDupValues, [&](SpherDupValues& e, const SpherDupValues& o) {
    if (!options.linkedEnabled) e.assocDups = o.assocDups;
  });
}

void SetLinearDupDlgAnswerer(DuplicateDlgAnswerer<LinearDupValues> answerer) { gLinearAnswerer = std::move(answerer); }
void SetPolarDupDlgAnswerer(DuplicateDlgAnswerer<PolarDupValues> answerer) { gPolarAnswerer = std::move(answerer); }
void SetCylinDupDlgAnswerer(DuplicateDlgAnswerer<CylinDupValues> answerer) { gCylinAnswerer = std::move(answerer); }
void SetSpherDupDlgAnswerer(DuplicateDlgAnswerer<SpherDupValues> answerer) { gSpherAnswerer = std::move(answerer); }
