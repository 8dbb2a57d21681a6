#pragma once
// The four duplicate dialogs (linear, polar, cylindrical, spherical) as
// scriptable forms: each edits its values through an answerer (the
// windowed form or a script); without one no dialog can be shown and the
// run counts as cancelled. Values the tool cannot use (counts below 1, too
// many copies, spacing not above 0, angles beyond +-360, collinear sphere
// points) are refused with a message and leave the values as they were.
#include <cstdint>
#include <functional>

#include "math/DuplicateGeometry.h"

struct DuplicateDlgOptions {
  // Off when the centre comes from picked points.
  bool centreEnabled = true;
  // Off in features mode.
  bool linkedEnabled = true;
};

template <class Values>
using DuplicateDlgAnswerer = std::function<std::int16_t(Values& values, const DuplicateDlgOptions& options)>;

// The polar, cylindrical and spherical dialogs keep their settings between
// runs; the linear dialog edits the tool's own values.
PolarDupValues& PolarDupDlgSettings();
CylinDupValues& CylinDupDlgSettings();
SpherDupValues& SpherDupDlgSettings();
// Back to the dialogs' start values.
void ResetDuplicateDlgSettings();

// Non-zero when closed with OK and the values were taken.
std::int16_t RunLinearDupDlg(LinearDupValues& values, const DuplicateDlgOptions& options);
std::int16_t RunPolarDupDlg(PolarDupValues& values, const DuplicateDlgOptions& options);
std::int16_t RunCylinDupDlg(CylinDupValues& values, const DuplicateDlgOptions& options);
std::int16_t RunSpherDupDlg(SpherDupValues& values, const DuplicateDlgOptions& options);

// An empty function removes the answerer.
void SetLinearDupDlgAnswerer(DuplicateDlgAnswerer<LinearDupValues> answerer);
void SetPolarDupDlgAnswerer(DuplicateDlgAnswerer<PolarDupValues> answerer);
void SetCylinDupDlgAnswerer(DuplicateDlgAnswerer<CylinDupValues> answerer);
void SetSpherDupDlgAnswerer(DuplicateDlgAnswerer<SpherDupValues> answerer);

// The refusal shown for a text id of CheckLinearDupValues and the others;
// the default shows the "Error" message box. Null restores it.
using DuplicateRefusalFn = void (*)(std::uint32_t textId);
void SetDuplicateRefusal(DuplicateRefusalFn refusal);
void ShowDuplicateRefusal(std::uint32_t textId);
