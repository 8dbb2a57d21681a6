#pragma once
// What the surface tools that span curves share: a kept pick request whose
// picks on kernel surfaces stand for the picked edge, the edge curves made
// for one pass (destroyed unless the pass keeps them), the build of a new
// history surface from its inputs, and the one undo group that records a
// built surface with the edge curves it uses.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;

// A copy of the selection's standing request taking every curve kind, the
// kinds allowed and then those refused; picks on kernel surfaces (when
// allowed) take edges. The loop ends after `count` new picks.
SelectRequest SurfaceToolRequest(std::initializer_list<int> allowed, std::initializer_list<int> refused,
                                 std::int16_t count);

// How a pass picks; tests script it. Null restores the selection's loop.
using SurfacePickRunner = bool (*)(const SelectRequest& request);
void SetSurfacePickRunner(SurfacePickRunner runner);

// Shows the language text as the prompt and picks; true when the picks
// were made and the tool was not interrupted.
bool PickSurfaceInputs(const SelectRequest& request, std::uint32_t prompt);

// The edge curves one pass makes from picked surface edges. Whatever the
// pass does not keep is unlinked and destroyed when it ends.
class PassEdgeCurves {
 public:
  PassEdgeCurves() = default;
  PassEdgeCurves(const PassEdgeCurves&) = delete;
  PassEdgeCurves& operator=(const PassEdgeCurves&) = delete;
  ~PassEdgeCurves() { DestroyAll(); }

  // The input a pick record stands for: the curve of the picked edge for a
  // kernel surface (null when none can be made), else the entity.
  EntData* InputOf(const PickRecord& record);
  bool Made(const EntData* entity) const;
  // The curve is the document's now: it is no longer destroyed.
  void Keep(const EntData* curve);
  void DestroyAll();

 private:
  std::vector<EntData*> made_;
};

// The inputs the current selection stands for, in selection order.
std::vector<EntData*> SelectedInputs(PassEdgeCurves& edges);
// The first input a single pick stands for; null when the pick failed.
EntData* PickSurfaceInput(const SelectRequest& request, std::uint32_t prompt, PassEdgeCurves& edges);

// A new history surface of the construction type, its parameters written
// by `fill`, each input linked with its kind in the given order, rebuilt.
// Null when the rebuild failed (the surface is then gone).
struct SurfaceInputs {
  const std::vector<EntData*>& entities;
  std::uint8_t linkKind;
};
ASurfClass* BuildCurveSurface(std::uint8_t type, std::initializer_list<SurfaceInputs> inputs,
                              const std::function<void(ASurfClass&)>& fill);

// Appends and draws the surface and records it, with every input that is an
// edge curve of the pass (appended too), in one undo group named by the
// language text.
void CommitCurveSurface(ASurfClass* surface, std::uint32_t undoText, std::initializer_list<SurfaceInputs> inputs,
                        PassEdgeCurves& edges);
// The same inside the undo group the caller holds open.
void AddCurveSurface(ASurfClass* surface, std::initializer_list<SurfaceInputs> inputs, PassEdgeCurves& edges);

// The surfaces made by the current run of a tool that applies typed values
// to all of them afterwards.
extern std::vector<ASurfClass*> gLastCreatedSurfaces;
// Nothing selected but the surfaces of the run (with redraw).
void SelectLastCreatedSurfaces();
// In one undo group named by the language text: each surface of the run
// recorded, changed and rebuilt. When one does not rebuild the group is
// taken back, so that values and shapes agree again; false then.
bool ReapplyToLastCreated(std::uint32_t undoText, const std::function<void(ASurfClass&)>& change);
// The same for the surfaces given. Only the group of the change is taken
// back: when it kept nothing, no earlier step is undone in its place.
bool ReapplyToSurfaces(const std::vector<ASurfClass*>& surfaces, std::uint32_t undoText,
                       const std::function<void(ASurfClass&)>& change);

// How a tool reads two points (an axis, a dragged vector); tests script
// it. Null restores the tracking of clicks.
using SurfacePointsRunner = bool (*)(Pt3D points[2]);
void SetSurfacePointsRunner(SurfacePointsRunner runner);
// Shows the prompt and reads two points with the points cursor; true when
// both came and the tool was not interrupted.
bool ReadSurfacePoints(std::uint32_t prompt, Pt3D points[2]);
// The same for one point (a scripted pair gives its first).
bool ReadSurfacePoint(std::uint32_t prompt, Pt3D* point);

// Whether the selection holds a curve.
bool HasSelectedCurves();

// A tool's alternative modes as status-line icon buttons, one help text
// each, the pressed one shown.
struct SurfaceModeButton {
  double picture;
  std::uint32_t help;
};
void ShowSurfaceModeButtons(std::initializer_list<SurfaceModeButton> buttons, std::uint8_t pressed);

// The end of a pass: nothing selected, and the surface made (if any) bound
// to the data-entry bar.
void EndSurfacePass(ASurfClass* made);

// Runs the pass until the tool changes; without pick input it only waits
// for the next tool.
void RunSurfacePasses(const std::function<void()>& pass);
