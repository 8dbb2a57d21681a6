#pragma once
// The surface analysis commands: reflection and highlight lines (the
// stripe displays while their settings are edited), the curvature and
// draft-angle plots, and the window's environment map.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
class EnvMapSettings;

// Codes: 1 reflection lines, 5 highlight lines, 6 curvature plot, 7 draft-
// angle plot, 8 the window's environment map; others do nothing. The
// display modes are put back afterwards.
void RunAnalysisCommand(short command);
// The analysis command of an item of the surface analysis menu; 0 for an
// item without one.
short AnalysisCommandOfMenuItem(short item);

// With a selection: the visible selected solids and kernel surfaces
// (targets) and every other visible entity (others).
void SplitSelectionForAnalysis(std::vector<EntData*>& others, std::vector<EntData*>& targets);
void RunReflectionLines(const std::vector<EntData*>& targets);
void RunHighlightLines(const std::vector<EntData*>& targets);
void RunCurvaturePlot(const std::vector<EntData*>& targets);
void RunDraftAnglePlot(const std::vector<EntData*>& targets);

// The faceting refinement of the fine analysis faceting for a display
// level: 6, 0, then the normal angle and the box diagonal over a divisor,
// (5, 45) at level 4, (7, 20) at level 5 and (12, 10) otherwise.
struct FineRefinement {
  double values[4];
};
FineRefinement FineRefinementFor(short displayLevel, double boxDiagonal);
// Re-facets the visible selected solids and kernel surfaces finely; stops
// when the kernel work is interrupted, and that entity loses its display
// data. False when interrupted.
bool FacetSelectionFine();

// Edits the current window's environment map. Accepting gives the window
// and the global settings the edited copy, marks the window modified and
// redraws; cancelling changes nothing.
void EditWindowEnvMap();
// The dialog that edits the copy: true when the user accepted. Without one
// the command says the dialog is not available and cancels.
using EnvMapDialogFn = bool (*)(EnvMapSettings& edited);
void SetEnvMapDialog(EnvMapDialogFn dialog);

// What the commands need of the shell: the window's redraw in a display
// mode and the modified mark. Without hooks the current window is
// invalidated and Window::SetModified is used.
struct AnalysisCommandHooks {
  void (*redraw)(short displayMode) = nullptr;
  void (*setModified)() = nullptr;
  // Pumps tool events until ToolChanged is raised.
  void (*waitForToolChange)() = nullptr;
  // Tells the user why a plot shows nothing; a message box without it.
  void (*tell)(const std::string& text) = nullptr;
};
void SetAnalysisCommandHooks(const AnalysisCommandHooks& hooks);
