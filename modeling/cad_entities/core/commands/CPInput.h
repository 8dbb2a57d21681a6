#pragma once
// What the work-plane commands ask of the user. The shell installs the
// interactive form at start-up; tests script it. Each asking operation
// answers false when the user interrupted the tool.
#include <cstdint>
#include <vector>

#include "math/pt3d.h"

class EntData;

struct PlanePickItem {
  EntData* entity = nullptr;
  std::int32_t face = 0;
  Pt3D point;
  double u = 0, v = 0;
};

class PlaneToolInput {
 public:
  virtual ~PlaneToolInput() = default;
  virtual bool GetPoints(const char* prompt, int count, Pt3D* points) = 0;
  // One pick run of faces (or whole entities where an entity has none).
  virtual bool PickItems(const char* prompt, std::vector<PlanePickItem>* items) = 0;
  // A value typed in the document's length unit; false also when no value
  // was entered.
  virtual bool AskValue(const char* prompt, double* value) = 0;
};

void SetPlaneToolInput(PlaneToolInput* input);
PlaneToolInput* GetPlaneToolInput();
// Makes the interactive form the input: points from the drawing window, a
// pick run of faces and the number prompt.
void InstallPlaneToolInput();

// The face picks of the work-plane tools.
bool PickPlaneFromEntities(Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal, Pt3D* origin, const char* prompt);
bool EntityNormalAt(EntData* entity, std::int32_t face, double u, double v, Pt3D* normal, int pickedCount);
bool PlaneFromThreePoints(Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal, Pt3D* origin);
void PickPlaneOrigin(Pt3D* origin);
void OffsetPlaneAlongNormal(const Pt3D& normal, Pt3D* origin);
void RotatePlaneAboutX(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
void RotatePlaneAboutY(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
void RotatePlaneAboutNormal(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
// Picks faces until one of the given solid is picked, and puts the custom
// plane on it; the picked face, or -1 when no plane was made. The face
// parameters come back in u and v.
std::int32_t PlaneFromSolidFaces(EntData* solid, double* u, double* v);
void PlaneFromSnapFrame(const Pt3D& snapPoint, const Pt3D axes[3]);
short HitTestPlaneSymbol(short x, short y);
// The work plane dialog over a name and a frame in inches: the origin is
// shown and read in the document's length unit. When accepted the axes come
// back as a right-handed unit frame; axes that span no plane change nothing.
// Switches the drafting assistant off. Non-zero when accepted.
std::int16_t RunPlaneDialog(char* name, int size, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal, Pt3D* origin,
                            bool readOnlyName, bool editTitle);
