#pragma once
// Construction (work) planes: a frame in model space onto which tools place
// and read points. Each document owns one current work plane outside its
// entity list; stored planes are entities of the list that keep a frame
// under a name.
#include <cstdint>

#include "cad_entities/core/EntData.h"
#include "math/pt3d.h"
#include "math/Xform3D.h"

enum PlaneNameCode : short {
  kPlaneGlobal = 1,
  kPlaneFront = 2,
  kPlaneSide = 3,
  kPlaneTop = 4,
  kPlaneScreen = 5,
  kPlaneCustom = 12,
};

namespace PlaneSubType {
constexpr std::uint8_t kCustom = 0;
constexpr std::uint8_t kGlobal = 1;
constexpr std::uint8_t kNamed = 10;
constexpr std::uint8_t kAny = 255;
}  // namespace PlaneSubType

class CPClass : public EntData {
 public:
  static constexpr int kSymbolPoints = 13;

  explicit CPClass(std::uint8_t subType);
  ~CPClass() override = default;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void Transform(XformRequest) override {}

  Pt3D GetXAxis() const { return XAxis; }
  Pt3D GetYAxis() const { return YAxis; }
  Pt3D GetNormal() const { return Normal; }
  Pt3D GetOrigin() const { return Origin; }
  void SetFrame(const Pt3D& xAxis, const Pt3D& yAxis, const Pt3D& normal, const Pt3D& origin);
  void CopyFrame(const CPClass* other);
  std::uint8_t GetDisplayMode() const { return DisplayMode; }
  void SetDisplayMode(std::uint8_t mode);

  Pt3D ModelToPlane(const Pt3D& point) const;
  Pt3D PlaneToModel(double u, double v, double w) const;
  Pt3D VectorToPlane(const Pt3D& vector) const;
  Pt3D PlaneVectorToModel(double u, double v, double w) const;
  void ProjectAlongView(const Pt3D& point, Pt3D* out) const;
  void SnapToGrid(double* x, double* y, double* z) const;
  void SnapToGridStep(double dx, double dy, double* x, double* y, double* z) const;
  void ConstrainToAxis(short mode, const Pt3D& base, Pt3D* point) const;
  // Lays the axes in the current view, or in the camera of the drawing view
  // being edited while one is.
  void UpdateDisplayFrame();
  void AlignToView();
  static bool IsOnWorkPlane(EntData* entity);
  void FadeColor(EntData* entity, RGBColor* color) const;
  PlaneNameCode GetPlaneName(char* buffer, int size) const;
  static void SetCurrentFrom(CPClass* plane, bool redraw);

  // Commands of the work-plane menu (see CPCommands.cpp).
  std::uint8_t DoCommand(short command);
  static void UpdateMenu(CPClass* plane);

  // Drawing of the symbol and the grid (see CPDisplay.cpp).
  void DrawPlane(short mode);
  void DrawGrid();
  void GetGridCorners(Pt3D corners[4]) const;
  void DrawGridLines(const Pt3D& x0, const Pt3D& x1, const Pt3D& y0, const Pt3D& y1, bool dots);

  Pt3D DefXAxis, DefYAxis, DefNormal, DefOrigin;
  Pt3D XAxis, YAxis, Normal, Origin;
  Xform3D XformA, XformB;
  std::uint8_t DisplayMode = 0;

 private:
  void ScreenSearch(const Pt3D& point, Pt3D* out) const;
};

extern CPClass* gWorkPlane;

// Told when a plane became current: the data-entry bar shows the indicator
// (1 global plane, 0 custom plane, 2 stored plane); with redraw the window
// and the work-plane menu follow. Installed with the work-plane menu.
using WorkPlaneShownFn = void (*)(short indicator, bool redraw);
void SetWorkPlaneShownHook(WorkPlaneShownFn hook);
extern std::uint8_t gWorkPlaneShowDefault;

// Stored planes of the current entity list.
CPClass* FindStoredPlane(const char* name, std::uint8_t subType, std::int32_t id, bool create);
const char* NextFreePlaneName();
CPClass* GetGlobalPlane(bool create);
CPClass* GetCustomPlane(bool create);
CPClass* FindNamedPlane(const char* name, bool create);

// The planes section of the model file.
extern CPClass* gLoadedWorkPlane;
short WritePlanesSection(ModelStream* stream, short mode);
short ReadPlanesSection(ModelStream* stream, short mode);
void ApplyLoadedWorkPlane();

// How the on-plane test evaluates a curve at a parameter in 0..1; installed by
// the curve entities. Without it no curve counts as lying in the plane.
using CurveEvaluatorFn = bool (*)(EntData* curve, double t, Pt3D* point);
void SetCurveEvaluator(CurveEvaluatorFn fn);

// A vector of the current view's coordinates in model coordinates.
Pt3D ViewVectorToModel(double x, double y, double z);

// Whether a step of the vector is at least that many pixels on the screen.
bool IsScreenStepVisible(const Pt3D& vector, int pixels);
