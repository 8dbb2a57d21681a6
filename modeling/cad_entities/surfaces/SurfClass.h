#pragma once
// The older surface entity (kind 2). Subtype 10 is a plane: an origin, a
// unit normal and an in-plane frame, shown as a small symbol or as a sized
// square with handles that turn and move it, and able to clip the view.
// Subtype 73 is the plane of a constraint sketch (origin, a point on its X
// axis, a point on its Y axis). The kernel-evaluated subtypes keep only
// their record here: they load and save but have no body and no display.
#include <cstdint>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "math/RGBColor.h"

// Degrees folded into 0..360: 725.5 gives 5.5, -90 gives 270, -360 gives 360.
double NormalizeAngle360(double degrees);

// The size every new plane takes, a length in the document's unit; kept
// until the program ends.
extern double gSurfDefaultSize;

// The fields undo keeps, from the normal to the selected-only switch.
struct SurfClassSnapshot {
  Pt3D Normal, AxisU, AxisV, BaseZ, BaseX, BaseY;
  double AngleU = 0, AngleV = 0;
  double Param1 = 0, Param2 = 0, SurfaceSize = 0;
  std::int32_t ClipPlaneIndex = -1, SizeMode = 0, ActiveHandle = -1, CapColorMode = 2;
  RGBColor CapColor;
  std::uint8_t ClipOn = 0, SelectedOnly = 0;
};

// Called after every transform of a sketch plane but a quiet one, so that
// its sketch follows; installed by the library that keeps sketch frames.
using SketchPlaneMovedHook = void (*)(EntData* plane, const Xform3D& xform);
void SetSketchPlaneMovedHook(SketchPlaneMovedHook hook);

class SurfClass : public EntData, public EntRedrawInfo {
 public:
  static constexpr std::uint8_t kClipPlaneSubType = 10;
  static constexpr std::uint8_t kSketchPlaneSubType = 73;
  static constexpr std::int32_t kMaxSizeMode = 5;
  static constexpr int kPlanePoints = 9;
  // The screen length of one pixel span of the symbol and the handles.
  static constexpr int kPlaneSymbolPixels = 10;

  SurfClass();

  bool IsClipPlane() const { return Header.SubType == kClipPlaneSubType; }
  bool IsSketchPlane() const { return Header.SubType == kSketchPlaneSubType; }
  bool IsKernelSubtype() const;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  EntData* Copy(const Xform3D& xform) const override;
  void Transform(XformRequest request) override;
  void ReverseDirection() override;
  std::uint8_t GetHoverCursor() const override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;

  // 0 to 5 (the size modes): the points are built again for it and the
  // extents follow. False, with nothing changed, for another mode.
  bool SetSizeMode(std::int32_t mode);
  std::int32_t GetSizeMode() const { return SizeMode; }
  // 1 caps in the capped solid's pen colour, 2 in the plane's (copied into
  // the cap colour), 3 and above in the colour given; 0 clips without caps.
  void SetCapColorMode(std::int32_t mode, RGBColor color);
  // The defining points for the size factor (the mode's): the origin alone
  // in size mode 0, else origin, four corners and four edge midpoints.
  void BuildPlanePoints(double factor);
  // The square of half-side factor pixel spans around the origin (P4 = P0);
  // a negative factor fits it to the model. Stores the axes it computes
  // while the plane has none.
  void ComputePlaneCorners(Pt3D out[5], double factor);
  // Turns the base frame by a about U, then by b about the turned V.
  void SetOrientation(double a, double b);
  void SetNormal(const Pt3D& normal);
  void AnglesFromNormal(const Pt3D& normal, double* a, double* b) const;

  // A drag of a handle: an edge handle (5 to 8) turns the plane about its
  // centre line, a corner handle (1 to 4) moves it along its normal, each
  // step measured from the cursor's last place in this drag; other drags
  // apply the transform as it is.
  void DragTransform(short mode, Xform3D xform, const Pt3D& cursor);
  // A new handle drag starts: its first step has no last place to measure
  // from.
  static void BeginHandleDrag();

  SurfClassSnapshot TakeSnapshot() const;
  static short RestoreSnapshot(EntData* entity, const SurfClassSnapshot* snapshot);

  // The model length of kPlaneSymbolPixels screen pixels in the current view.
  static double PixelSpan();

  Pt3D Normal, AxisU, AxisV;
  Pt3D BaseZ, BaseX, BaseY;
  double AngleU = 0, AngleV = 0;
  double Param1 = 0, Param2 = 0;
  double SurfaceSize = 1;
  std::uint8_t ClipOn = 0;
  // The OpenGL clip plane the redraw gave it, -1 none.
  std::int32_t ClipPlaneIndex = -1;
  std::int32_t ActiveHandle = -1;
  std::int32_t CapColorMode = 2;
  RGBColor CapColor;
  std::uint8_t SelectedOnly = 0;

 private:
  void ApplyToFrame(const Xform3D& xform);
  int DragHandle() const;
  Xform3D EdgeTurn(int handle, const Pt3D& cursor);
  Xform3D CornerMove(int handle, const Pt3D& cursor);

  std::int32_t SizeMode = 0;
};

// The surface as a SurfClass plane; null for anything else.
SurfClass* AsClipPlaneSurface(EntData* entity);
const SurfClass* AsClipPlaneSurface(const EntData* entity);
