#pragma once
// The Edit Object page of one general mesh: its vertex and face counts and,
// for a mesh made from three or four picked nodes, those nodes, one at a
// time, with markers in the drawing at the current node's loaded and edited
// places. Markers are drawn inverting, so drawing them again removes them.
#include <cstdint>
#include <vector>

#include "dialogs/EntEditPage.h"
#include "math/pt3d.h"

class MeshClass;
class zolListControl;

class zolMeshArbEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 18;
  enum ControlId : std::int32_t {
    kNodeBox = 600, kNodeX = 601, kNodeY = 602, kNodeZ = 603, kLabelX = 604, kLabelY = 605, kLabelZ = 606,
    kNodeList = 607, kVertexLabel = 608, kVertexCount = 609, kFaceLabel = 610, kFaceCount = 611
  };

  zolMeshArbEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  ~zolMeshArbEditPage() override;

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  static bool IsArbitraryMesh(const EntData* entity);

  struct Node {
    Pt3D loaded;
    Pt3D edited;
  };
  const std::vector<Node>& Nodes() const { return nodes; }
  int CurrentNode() const { return current; }
  // The model points whose markers are in the drawing now.
  const std::vector<Pt3D>& MarkedPoints() const { return marked; }

 private:
  MeshClass* HeldMesh() const;
  bool BuildNodeList();
  void FillNodeList();
  void SelectNode();
  // Draws the markers of the node unless markers are shown already.
  void DrawNodeMarkers(int index);
  // Takes the shown markers away.
  void HideMarkers();
  void InvertMarker(const Pt3D& point);
  bool ReadNodeFields();
  bool WriteNodes();
  zolListControl* NodeList() const;
  // The node box, fields and list show only for a mesh of three or four nodes.
  void ShowNodeRows();

  std::int16_t editable = 0;
  std::vector<Node> nodes;
  int current = -1;
  PointFieldGroup fields{0};
  std::vector<Pt3D> marked;
};
