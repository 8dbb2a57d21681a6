#pragma once
// The Linear Duplicate dialog run over the tool's values (zolLinearDupDlgC),
// or a scripted answer in its place. The dialog keeps OK disabled for
// values the tool cannot use; a scripted answer with such values (counts
// below 1, too many copies) is refused with a message and leaves the values
// as they were. The polar, cylindrical and spherical dialogs are
// zolPolarDupDlgC, zolCylinDupDlgC and zolSpherDupDlgC, which keep OK
// disabled in the same way and refuse a scripted answer likewise.
#include <cstdint>
#include <functional>

#include "math/DuplicateGeometry.h"

struct DuplicateDlgOptions {
  // Off in features mode.
  bool linkedEnabled = true;
};

using LinearDupDlgAnswerer = std::function<std::int16_t(LinearDupValues& values, const DuplicateDlgOptions& options)>;

// Non-zero when closed with OK and the values were taken.
std::int16_t RunLinearDupDlg(LinearDupValues& values, const DuplicateDlgOptions& options);
// An empty function removes the answerer.
void SetLinearDupDlgAnswerer(LinearDupDlgAnswerer answerer);

// The refusal shown for a text id of CheckLinearDupValues and the others;
// the default shows the "Error" message box. Null restores it.
using DuplicateRefusalFn = void (*)(std::uint32_t textId);
void SetDuplicateRefusal(DuplicateRefusalFn refusal);
void ShowDuplicateRefusal(std::uint32_t textId);
