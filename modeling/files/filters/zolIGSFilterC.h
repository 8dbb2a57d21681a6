#pragma once
// The IGES filter: its options are read by the IGES reader and writer. The
// options of both pages can also be loaded without a dialog (LoadAllOptions)
// for exports run from outside any dialog.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolIGSFilterC : public zolFileFilterC {
 public:
  static constexpr const char* kDescription = "*.IGS, *.IGES";

  explicit zolIGSFilterC(FilterPage* page = nullptr, std::int32_t lowerLayout = 0);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  // IGES files are always rewritten, and lose their empty lines.
  std::int16_t FixLineEndings(const char* path, const char* lineEnd, bool force) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;
  // Every key of both pages from the dialog settings file.
  virtual void LoadAllOptions();

  // Target systems: 0 the default, 1 .. 6 as listed on the export page.
  std::int32_t FlavorExport = 0;
  std::int16_t WriteMSBO = 1;
  std::int16_t Write2dCurves = 1;
  std::int16_t WriteSilhouette = 0;
  std::int16_t WriteTrimmedSurfacesAsNurbs = 0;
  std::int16_t Units = 0;
  std::int32_t FlavorImport = 0;
  std::int16_t AutoHeal = 1;
  std::int32_t TrimCrvOpt = -1;

  // Control keys of the pages.
  static constexpr int kSystemList = 601;
  static constexpr int kMsboCheck = 602;
  static constexpr int kHiddenCheck = 603;
  static constexpr int kNurbsCheck = 604;
  static constexpr int kCurves2d = 605;
  static constexpr int kCurves3d = 606;
  static constexpr int kUnitsList = 607;
  static constexpr int kTrimList = 608;

 private:
  void LoadImportKeys(const std::string& path);
  void LoadExportKeys(const std::string& path);
  void BuildImportPage();
  void BuildExportPage();
  // Shows the export controls that belong to a target system.
  void ShowTarget(int target);

  std::int32_t lowerLayout_ = 0;
  bool importBuilt_ = false;
  bool exportBuilt_ = false;
};


#include "files/filters/IgesExport.h"  // ExportIges
#include "files/filters/IgesImport.h"  // ImportIges, ReadIgesIntoList
