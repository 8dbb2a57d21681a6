#pragma once
// The drawing-view driver of exact hidden lines: the solids of a view become
// curve entities on their model edges, each with the pen of its kind
// (visible, hidden, outline, tangent edge or hidden full circle).
#include <cstdint>

#include "math/pt3d.h"

class ViewClass;
class zolList;
namespace kern {
class Body;
class D3EW_scene;
}  // namespace kern

// The pen choice per segment class, one byte each: 255 by object, any other
// non-zero value a 1-based index into the pen-style table, 0 not drawn (see
// HLM_CollectEdges).
enum HlmStyleByte { kHlmVisible = 0, kHlmHidden = 1, kHlmFullCircle = 2, kHlmTangent = 3, kHlmOutline = 4 };
constexpr int kHlmStyleCount = 5;
constexpr std::uint8_t kHlmByObject = 255;
// Taken when a caller gives no styles: visible and hidden edges by object.
inline constexpr std::uint8_t kHlmDefaultStyles[kHlmStyleCount] = {255, 255, 0, 0, 0};

// Segment states.
constexpr short kHlmStateNone = 0;
constexpr short kHlmStateVisible = 1;
constexpr short kHlmStateHidden = 2;
constexpr short kHlmStateOutline = 3;
constexpr short kHlmStateTangent = 5;
constexpr short kHlmStateFullCircle = 6;

// The hidden lines of the sources' bodies as seen by the view, appended to
// results as new curve entities (the caller's). mode and simplify are not
// read; hiddenWidth is the pen width of hidden full circles drawn by object;
// styles may be null (kHlmDefaultStyles). -1 when the sources hold no body
// (no scene is made); 0 when the view's hiddenLineKit switch is clear, the
// computation failed, the user stopped it, or another run is under way, with
// nothing appended; 1 when computed. Every temporary body is freed on every
// way out.
short HLM_ComputeDrawingView(ViewClass* view, short mode, double hiddenWidth, short perspective, zolList* sources,
                             zolList* results, const std::uint8_t* styles, int simplify);

// Sets up and computes the scene over the bodies; true when computed.
bool HLM_RunScene(kern::D3EW_scene& scene, const std::uint8_t* styles, const Pt3D& eye, const Pt3D& target,
                  kern::Body* const* bodies, int count, short perspective);

// The scene's edges of one body as curve entities appended to results, with
// the current source's pens; segments whose edge or curve cannot be made are
// skipped. 1.
short HLM_CollectEdges(ViewClass* view, kern::D3EW_scene& scene, kern::Body* body, zolList* results,
                       double hiddenWidth, const std::uint8_t* styles, std::uint8_t curveResolution);

// True when the current run must stop: the user stopped kernel work
// (AppContext::KernelInterrupt is kErrorInterrupted, asking the kernel's
// interrupt check first) or the shell's interrupt byte is raised.
bool HLM_IsAborted();

// The display resolution of the new curves: the curves' "Resolution"
// preference, at least 3; 3 without display preferences.
std::uint8_t HLM_GetCurveResolution();

// The scene reads the bodies itself: there is no gateway to hand over.
void* HLM_GetGate();

// The shell's interrupt byte (raised when the user changes the tool), which
// lies above this library; without a hook it reads 0.
using HlmInterruptByte = std::uint8_t (*)();
void SetHlmInterruptByteHook(HlmInterruptByte hook);
HlmInterruptByte GetHlmInterruptByteHook();
