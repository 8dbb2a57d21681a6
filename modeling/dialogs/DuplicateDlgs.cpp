#include "dialogs/DuplicateDlgs.h"

#include <utility>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/DuplicateFormDlg.h"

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
namespace Label {
constexpr std::uint32_t kCopies = 7381, kAngle = 7382, kTotal = 7385, kCentre = 7386, kReference = 7387,
                        kTurn = 7388, kLinked = 7389, kRings = 7390, kSpacing = 7391, kDisc = 7392, kStagger = 7393,
                        kTurnPerLevel = 7394, kFirst = 7395, kRows = 7396, kSecond = 7397, kMeridian = 7398,
                        kRowAngle = 7399, kLevels = 7400;
}

constexpr std::uint32_t kLinearTitle = 2740, kPolarTitle = 2579, kCylinTitle = 5505;
constexpr const char* kSpherTitle = "Spherical Duplicate";

DuplicateFormRow Count(std::uint32_t label, std::int64_t* v) { return {label, v, nullptr, nullptr, nullptr, true}; }
DuplicateFormRow Number(std::uint32_t label, double* v) { return {label, nullptr, v, nullptr, nullptr, true}; }
DuplicateFormRow Point(std::uint32_t label, Pt3D* v, bool on = true) {
  return {label, nullptr, nullptr, v, nullptr, on};
}
DuplicateFormRow Flag(std::uint32_t label, std::int16_t* v, bool on = true) {
  return {label, nullptr, nullptr, nullptr, v, on};
}

std::vector<DuplicateFormRow> Rows(LinearDupValues& v, const DuplicateDlgOptions& o) {
  return {Count(Label::kCopies, &v.count1), Point(Label::kFirst, &v.vector1), Count(Label::kRows, &v.count2),
          Point(Label::kSecond, &v.vector2), Flag(Label::kLinked, &v.linked, o.linkedEnabled)};
}
std::vector<DuplicateFormRow> Rows(PolarDupValues& v, const DuplicateDlgOptions& o) {
  return {Count(Label::kCopies, &v.numCopies),      Number(Label::kAngle, &v.angle),
          Flag(Label::kTotal, &v.angleAsTotal),     Point(Label::kCentre, &v.rotCenter, o.centreEnabled),
          Point(Label::kReference, &v.rotRef),      Flag(Label::kTurn, &v.rotateDups),
          Count(Label::kRings, &v.numRings),        Number(Label::kSpacing, &v.spacing),
          Flag(Label::kDisc, &v.doGrid),            Flag(Label::kLinked, &v.assocDups, o.linkedEnabled)};
}
std::vector<DuplicateFormRow> Rows(CylinDupValues& v, const DuplicateDlgOptions& o) {
  return {Count(Label::kCopies, &v.numCopies),         Number(Label::kAngle, &v.angle),
          Flag(Label::kTotal, &v.angleAsTotal),        Point(Label::kCentre, &v.rotCenter, o.centreEnabled),
          Count(Label::kLevels, &v.numRings),          Number(Label::kSpacing, &v.spacing),
          Number(Label::kTurnPerLevel, &v.turnAngle),  Flag(Label::kStagger, &v.doGrid),
          Flag(Label::kLinked, &v.assocDups, o.linkedEnabled)};
}
std::vector<DuplicateFormRow> Rows(SpherDupValues& v, const DuplicateDlgOptions& o) {
  return {Point(Label::kCentre, &v.rotCenter),          Point(Label::kReference, &v.rotRef),
          Point(Label::kMeridian, &v.rotMer),           Count(Label::kRows, &v.verNumCopies),
          Number(Label::kRowAngle, &v.verAngle),        Flag(Label::kTotal, &v.verAngleAsTotal),
          Count(Label::kCopies, &v.horNumCopies),       Number(Label::kAngle, &v.horAngle),
          Flag(Label::kTotal, &v.horAngleAsTotal),      Flag(Label::kLinked, &v.assocDups, o.linkedEnabled)};
}

std::string Title(const LinearDupValues&) { return LanguageText(kLinearTitle); }
std::string Title(const PolarDupValues&) { return LanguageText(kPolarTitle); }
std::string Title(const CylinDupValues&) { return LanguageText(kCylinTitle); }
std::string Title(const SpherDupValues&) { return kSpherTitle; }

template <class Values, class Check, class Fix>
std::int16_t Run(const DuplicateDlgAnswerer<Values>& answerer, Values& values, const DuplicateDlgOptions& options,
                 Check check, Fix fixDisabled) {
  Values edited = values;
  const std::int16_t ok = answerer ? answerer(edited, options) : RunDuplicateForm(Title(edited), Rows(edited, options));
  if (!ok) return 0;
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
