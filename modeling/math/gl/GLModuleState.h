#pragma once
// The one module state of the OpenGL layer, shared by its files (and read by
// its tests). Main thread only.
#include <cstdint>

#include "cad_entities/core/AppContext.h"
#include "math/pt3d.h"
#include "math/RGBColor.h"
#include "plat/types.h"

struct ClipPlaneSlot {
  double plane[4] = {0, 0, 0, 0};
  int state = -1;  // -1 free, 0 set
};

struct GLContextState {
  using LockArraysFn = void (*)(int first, int count);
  using UnlockArraysFn = void (*)();

  plat::Wnd current3DWindow = 0;
  plat::GlContext currentContext = 0;
  short ntPlatform = 1;
  LockArraysFn lockArrays = nullptr;
  UnlockArraysFn unlockArrays = nullptr;
  bool arrayLockLookedUp = false;
  short noFinish = 0;
  short subX0 = 0, subY0 = 0, subX1 = 0, subY1 = 0;
  bool subRectOn = false;
  Pt3D viewDirection;
  ClipPlaneSlot clipPlanes[6];
  short starting = 1;
  // A failed make-current is reported once until a pass succeeds again.
  bool makeCurrentFailureReported = false;
  // Between a pass's start and its swap.
  bool passOpen = false;

  // Wrapper state.
  RGBColor currentColor;
  std::uint8_t currentAlpha = 128;
  std::uint8_t objectAlpha = 128;
  std::uint8_t spAlpha = 128;
  std::uint8_t clipPlaneAlpha = 128;
  short lineWidth = 1;
  unsigned lightCount = 0;
  int maxLights = -1;

  // The settings last sent, and the count of OpenGL uses then: while no
  // other use came since, sending the same again changes nothing.
  std::uint64_t colorSentAt = 0;
  std::uint64_t widthSentAt = 0;
  std::uint64_t stippleSentAt = 0;
  bool stippleOn = false;
  // The current colour OpenGL holds, as the layer last sent or read it, and
  // the count of uses then: another use may have changed it since.
  std::uint8_t heldColor[4] = {0, 0, 0, 255};
  std::uint64_t heldColorAt = 0;
  // The same of the line width.
  float heldWidth = 1;
  std::uint64_t heldWidthAt = 0;

  // Primitive state.
  std::uint8_t keepCulling = 0;
  short colorToRestore = 0;
};

// Every polyline asks the state and the count below, some several times:
// they are plain variables, read without a call.
namespace gl_detail {
inline constinit GLContextState gModuleState;
inline constinit std::uint64_t gUseCount = 1;
}  // namespace gl_detail

inline GLContextState& GL_ModuleState() { return gl_detail::gModuleState; }

// Counts the uses of OpenGL other than polylines joining the waiting ones
// (each calls GL_FlushLines first); never goes back.
inline std::uint64_t GL_UseCount() { return gl_detail::gUseCount; }
// Sends the waiting polylines without counting a use: for the setters of
// the colour, width and stipple, whose own changes are tracked above.
void GL_SendWaitingLines();
// Sends the colour as OpenGL's current one and remembers it.
void GL_SendColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// The current colour OpenGL holds (red, green, blue, alpha): the one last
// sent while no other use came since, else read back from OpenGL.
const std::uint8_t* GL_HeldColor();
// The same of the line width.
float GL_HeldWidth();

// True while the application context says drawing goes through OpenGL.
inline bool GL_3DOn() { return globals && globals->GLAvailable != 0; }
