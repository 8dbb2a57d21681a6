#pragma once
// The filters of the DXF and DWG exchange formats, with their layer and unit
// options on the import page and their version and unit options on the
// export page.
#include <cstdint>

#include "files/filters/zolFileFilterC.h"

class zolAutocadFilterC : public zolFileFilterC {
 public:
  // The plain DXF filter, without a page.
  zolAutocadFilterC();
  // The product list's entry.
  zolAutocadFilterC(FilterPage* page, std::int32_t lowerLayout);
  zolAutocadFilterC(FilterPage* page, std::int16_t typeId, const char* description, const char* extension,
                    std::int16_t canImport, std::int16_t canExport, std::int16_t textOutput, std::int32_t lowerLayout);

  std::int16_t Import(FileSpec* file) override;
  // The import of a file opened by name (command line, dropped file): into
  // the document the open dispatcher has made ready.
  std::int16_t ImportIntoCurrent(FileSpec& file);
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t ExportVersion = 0;
  std::int16_t CreateLayers = 1;
  std::int16_t KeepEmptyLayers = 0;
  std::int16_t DisplayAllLayers = 1;
  std::int16_t Units = 0;

  static constexpr int kCreateLayers = 304;
  static constexpr int kKeepEmptyLayers = 305;
  static constexpr int kDisplayAllLayers = 306;
  static constexpr int kSpareCheck = 307;
  static constexpr int kUnitsList = 308;
  static constexpr int kVersionList = 309;

 protected:
  bool IsDwg() { return GetTypeId() == kFileTypeDwg; }
  bool IsArchiCad() const;

 private:
  std::int16_t RunImport(const FileSpec& file, bool intoCurrent);
  void BuildImportPage();
  void BuildExportPage();

  std::int32_t lowerLayout_ = 0;
  bool importBuilt_ = false;
  bool exportBuilt_ = false;
};

class zolDXFFilterC : public zolAutocadFilterC {
 public:
  zolDXFFilterC();
  zolDXFFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);
};

class zolDWGFilterC : public zolAutocadFilterC {
 public:
  zolDWGFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);
};
