#pragma once
// The Mesh Parameters dialog: the faceting of solids and surfaces for an
// export, as four reals (grid aspect ratio, surface tolerance, normal
// tolerance in degrees, longest edge) and an integer carried with them.
#include <cstdint>
#include <functional>

#include "acis/FacetSettings.h"
#include "ui/zolDialog.h"

class EntData;

class zolMeshParamsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAspectField = 101, kSurfaceField = 102, kNormalField = 103, kEdgeField = 104,
                                kIntegerField = 105;

  // The entity is the one previewed; the two values are kept for callers
  // that name a first and last preview state.
  zolMeshParamsDlgC(EntData* entity, int first, int last);
  ~zolMeshParamsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // Shown first; read back after OK.
  FacetSettings Values;

  double RealValue(int i) const;
  int IntegerValue() const { return static_cast<int>(Values.extra); }

 private:
  void Show();
  bool Take();

  EntData* entity_;
};

// Runs the dialog over the settings: true on OK (settings taken), false on
// Cancel or when no dialog can be shown.
bool RunMeshParamsDlg(EntData* entity, FacetSettings& settings);

// Runs without a user answer the dialog through this: it may change the
// settings and answers as OK (true) or Cancel; an empty function restores
// the dialog.
using MeshParamsDlgAnswerer = std::function<bool(EntData* entity, FacetSettings& settings)>;
void SetMeshParamsDlgAnswerer(MeshParamsDlgAnswerer answerer);

// Makes the STL export ask through the dialog.
void InstallMeshParamsDlg();
