#pragma once
// The Edit Object page of slabs (subtype 110): height and draft angle over
// every selected slab, and for a single slab the list of its polygon's
// vertices. The vertex picked in the list is marked in the drawing at its
// loaded place and, once edited, at its new place; Apply moves the slab's
// defining points that were edited.
#include <cstdint>
#include <vector>

#include "dialogs/EntEditSolidPage.h"
#include "math/pt3d.h"

class zolListControl;

class zolSolSlabEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 26;
  enum ControlId : std::int32_t {
    kHeight = 1000, kAngle = 1001, kVertexBox = 1002, kX = 1003, kY = 1004, kZ = 1005, kXLabel = 1006,
    kYLabel = 1007, kZLabel = 1008, kVertexList = 1009
  };
  static constexpr std::uint8_t kSlab = 110;
  static constexpr double kMixedAngle = 9999.99;
  static constexpr std::uint32_t kTextBadAngleTitle = 1038;

  // A vertex as loaded and as edited.
  struct Vertex {
    Pt3D loaded, edited;
  };

  // True for an angle within 0.0001 degree of 90 modulo 180.
  static bool AngleRefused(double degrees);

  zolSolSlabEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  ~zolSolSlabEditPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  bool BuildVertexList();
  void FillVertexList();
  void SelectVertex();
  const std::vector<Vertex>& Vertices() const { return vertices; }
  int CurrentVertex() const { return current; }
  // The places marked in the drawing now (inverted: drawing them again
  // takes them away).
  const std::vector<Pt3D>& MarkedPlaces() const { return marked; }

 private:
  SolidClass* Slab() const;
  // Marks the vertex at its loaded place and, when moved, at its edited one.
  void DrawVertexMarkers(int index);
  // Takes the marks away by drawing them again.
  void EraseMarkers();
  bool ReadVertexFields();
  bool WriteVertices(SolidClass* slab) const;
  void ShowCurrentVertex();

  SolidParamSlot height, angle;
  std::vector<Vertex> vertices;
  int current = -1;
  std::vector<Pt3D> marked;
  int redrawKey = 0;
  PointFieldGroup point{0};
  zolEditControl* heightField = nullptr;
  zolEditControl* angleField = nullptr;
  zolControl* vertexBox = nullptr;
  zolListControl* list = nullptr;
  zolControl* vertexControls[6] = {};
};
