#pragma once
// What the mass properties dialog keeps for each solid, and for all of them
// together: the kernel's properties at density 1, the density and material,
// and the quantities in a display unit. Unit 0 means internal units
// (inches, pounds), with no conversion.
#include <cstdint>
#include <string>
#include <vector>

#include "acis/AcisMeasures.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/Pen.h"
#include "math/pt3d.h"

class EntData;

class MassPropItem {
 public:
  // Inertia elements in the order the dialog and the report list them.
  enum Inertia { kIxx, kIyy, kIzz, kIyz, kIzx, kIxy };

  // Null makes the combined item.
  explicit MassPropItem(EntData* entity);

  void Init(EntData* entity);
  // Asks the kernel again; the combined item has nothing of its own.
  bool Compute();
  void AddChild(MassPropItem* item);
  bool IsCombined() const { return Children.size() >= 2; }

  // On this item and every child; nothing is recomputed.
  void SetDensity(double poundsPerCubicInch);
  void SetMaterialId(std::int16_t id);

  std::string GetName() const;
  double GetVolume(LengthUnit u) const;
  // The combined item's density is mixed (answer 0) when its solids differ.
  double GetDensity(LengthUnit u, bool* mixed = nullptr) const;
  double GetMass(LengthUnit u) const;
  std::int16_t GetMaterialId(bool* mixed = nullptr) const;
  double GetCentroid(int axis, LengthUnit u) const;
  double GetCentroidX(LengthUnit u) const { return GetCentroid(0, u); }
  double GetCentroidY(LengthUnit u) const { return GetCentroid(1, u); }
  double GetCentroidZ(LengthUnit u) const { return GetCentroid(2, u); }
  Pt3D GetCentroid(LengthUnit u) const;
  double GetInertia(Inertia element, LengthUnit u) const;
  double GetIxx(LengthUnit u) const { return GetInertia(kIxx, u); }
  double GetIyy(LengthUnit u) const { return GetInertia(kIyy, u); }
  double GetIzz(LengthUnit u) const { return GetInertia(kIzz, u); }
  double GetIyz(LengthUnit u) const { return GetInertia(kIyz, u); }
  double GetIzx(LengthUnit u) const { return GetInertia(kIzx, u); }
  double GetIxy(LengthUnit u) const { return GetInertia(kIxy, u); }
  // index 1 to 3; 0 for the combined item.
  double GetPrincipalMoment(int index, LengthUnit u) const;

  // The solid's material or density differs from the item's.
  bool IsChanged() const;
  void RecordUndo();
  // The item's material and density given to its solid; true when a BOM
  // table that lists the solid's part was marked for rebuilding.
  bool ApplyToSolid(bool recordUndo);
  // Draws the solid (every solid of the combined item) with a heavier pen
  // while on.
  void Highlight(bool on);

  EntData* Entity = nullptr;
  float SavedPenWeight = 0;
  std::int16_t Highlighted = 0;
  std::int16_t MaterialId = -1;
  double Density = 0;
  MassPropertiesRecord Props;
  std::int16_t Valid = 0;
  std::vector<MassPropItem*> Children;

 private:
  // Setting a weight drops the pen's style: the whole pen comes back.
  ::Pen savedPen_;
};

// Densities closer than 1e-6 count as one.
bool DensitiesEqual(double a, double b);
