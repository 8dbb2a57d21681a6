#pragma once
// The Mesh Parameters dialog: how finely solids and kernel surfaces are
// faceted, as grid aspect ratio, surface tolerance, normal tolerance in
// degrees and longest facet edge (lengths held in inches, shown in the
// document's unit), each with a field and a slider, and a flag carried with
// them. It previews the choice by faceting the target, or every visible
// solid and kernel surface, and counts the facets and nodes.
#include <cstdint>
#include <functional>

#include "acis/FacetSettings.h"
#include "ui/zolDialog.h"

class EntData;

class zolMeshParamsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kAspectLabel = 102, kAspectField = 103, kAspectSlider = 104, kSurfaceLabel = 105,
                                kSurfaceField = 106, kSurfaceSlider = 107, kNormalLabel = 108, kNormalField = 109,
                                kNormalSlider = 110, kEdgeLabel = 111, kEdgeField = 112, kEdgeSlider = 113,
                                kPreview = 115, kFacetCount = 117, kNodeCount = 119, kReset = 120, kFullBox = 121;

  // The target is previewed and its refinement shown; the extra value is
  // kept as the dialog's user value.
  zolMeshParamsDlgC(EntData* target, int extra, std::uint32_t style);
  ~zolMeshParamsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  void SetAllEntities() { allEntities_ = 1; }
  void SetSelectedOnly() { selectedOnly_ = 1; }
  void SetAspectRatio(double v) { values_.gridAspectRatio = v; }
  void SetSurfaceTolerance(double v) { values_.surfaceTolerance = v; }
  void SetNormalTolerance(double v) { values_.normalTolerance = v; }
  void SetMaxEdgeLength(double v) { values_.maxEdgeLength = v; }
  void SetFullFlag(std::int16_t on) { full_ = on ? 1 : 0; }
  double GetAspectRatio() const { return values_.gridAspectRatio; }
  double GetSurfaceTolerance() const { return values_.surfaceTolerance; }
  double GetNormalTolerance() const { return values_.normalTolerance; }
  double GetMaxEdgeLength() const { return values_.maxEdgeLength; }
  std::int16_t GetFullFlag() const { return full_; }
  // The four values and the flag as the fifth, as callers store them.
  FacetSettings Values() const;
  bool Changed() const { return changed_ != 0; }

  // Facets the targets with the settings; the counts of facets and nodes.
  void FacetTargets(const FacetSettings& settings, std::uint32_t* facets, std::uint32_t* nodes);
  // Puts back the targets' own display facets.
  void RestoreTargets();

 private:
  struct Row {
    std::int32_t label, field, slider;
    double low, high;
    bool length;
  };
  static const Row* RowOfField(std::int32_t field);
  static const Row* RowOfSlider(std::int32_t slider);
  double* Slot(const Row& row);
  void ReadTargetRefinement();
  void SetSliderRanges(double tolerance);
  void Fill();
  void ShowRow(const Row& row, bool asInitial);
  bool ReadField(const Row& row, double* inches) const;
  FacetSettings ReadFields() const;
  bool FieldsValid() const;
  void UpdateButtons();
  void Preview(bool withCounts);
  void EnableRows(bool on);
  template <class Fn>
  void ForEachTarget(Fn fn);

  EntData* target_;
  FacetSettings values_{10, 0.01, 10, 0, 0};
  std::int16_t full_ = 0;
  std::int16_t allEntities_ = 0;
  std::int16_t selectedOnly_ = 0;
  std::int16_t changed_ = 1;
  bool previewed_ = false;
  bool restored_ = false;
};

// Runs the dialog for the entity, showing the settings: true on OK (the
// settings taken), false on Cancel or when no dialog can be shown. Without
// an entity it previews every visible solid and kernel surface.
bool RunMeshParamsDlg(EntData* entity, FacetSettings& settings);

// Answers in place of the user: it may change the settings and answers as OK
// (true) or Cancel; an empty function restores the dialog.
using MeshParamsDlgAnswerer = std::function<bool(EntData* entity, FacetSettings& settings)>;
void SetMeshParamsDlgAnswerer(MeshParamsDlgAnswerer answerer);

// Makes the STL export ask through the dialog.
void InstallMeshParamsDlg();
