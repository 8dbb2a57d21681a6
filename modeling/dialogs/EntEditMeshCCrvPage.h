#pragma once
// The Edit Object page of meshes built from curves: extruded meshes (one
// profile) and meshes spanned across several curves. It edits the points
// taken along each curve and, for spanned meshes, how they are spaced.
#include <cstdint>

#include "dialogs/EntEditPage.h"

class zolMeshCCrvEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 19;
  enum ControlId : std::int32_t {
    kSpacing = 650, kPointsPerCurve = 651, kVertexLabel = 652, kVertexCount = 653, kFaceLabel = 654,
    kFaceCount = 655
  };
  // The fewest points a curve gives.
  static constexpr std::int16_t kLeastPoints = 2;

  zolMeshCCrvEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  static bool IsCurveMesh(const EntData* entity);

 private:
  // Only spanned meshes take a spacing.
  void EnableSpacing();

  int spacing = -1;
  // While loading: the meshes differ; during Apply: keep each mesh's own.
  std::int16_t spacingMixed = 0;
  std::int16_t pointsPerCurve = 0;
  std::int16_t pointsMixed = 0;
  std::int16_t spanned = 0;
};
