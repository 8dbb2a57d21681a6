#pragma once
// What the work-plane commands ask of the user. The tool input code installs
// the interactive form; tests script it. Each asking operation answers false
// when the user interrupted the tool.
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
  // False also when no value was entered.
  virtual bool AskValue(const char* prompt, double* inches) = 0;
  // The plane dialog: name, origin and axes edited in place; false when
  // cancelled. Options: 1 a name is given, 2 custom plane, 4 editing.
  virtual bool EditPlane(char* name, int size, Pt3D* xAxis, Pt3D* yAxis, Pt3D* origin, int options) = 0;
  virtual bool Confirm(const char* question, const char* title) = 0;
  virtual void Message(const char* text, const char* title) = 0;
};

void SetPlaneToolInput(PlaneToolInput* input);
PlaneToolInput* GetPlaneToolInput();

// The face picks of the work-plane tools.
bool PickPlaneFromEntities(Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal, Pt3D* origin, const char* prompt);
bool EntityNormalAt(EntData* entity, std::int32_t face, double u, double v, Pt3D* normal, int pickedCount);
bool PlaneFromThreePoints(Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal, Pt3D* origin);
void PickPlaneOrigin(Pt3D* origin);
void OffsetPlaneAlongNormal(const Pt3D& normal, Pt3D* origin);
void RotatePlaneAboutX(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
void RotatePlaneAboutY(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
void RotatePlaneAboutNormal(const Pt3D& origin, Pt3D* xAxis, Pt3D* yAxis, Pt3D* normal);
void PlaneFromSnapFrame(const Pt3D& snapPoint, const Pt3D axes[3]);
short HitTestPlaneSymbol(short x, short y);
// The menu of the work plane and its stored-plane submenus.
void BuildPlaneSubmenus();
std::int16_t OnPlaneSubmenu(int submenu, int item);
