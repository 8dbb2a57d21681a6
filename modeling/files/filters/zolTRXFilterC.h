#pragma once
// The 3D and drafting format of the older products: its import reads a 3D
// file with the layer switches of its page; its export writes the model (or
// the selection) as such a file.
#include <cstdint>
#include <string>

#include "files/filters/zolFileFilterC.h"

class zolTRXFilterC : public zolFileFilterC {
 public:
  zolTRXFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description);

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  std::int16_t CreateLayers = 1;
  std::int16_t KeepEmptyLayers = 0;
  std::int16_t DisplayAllLayers = 1;
  std::int16_t AutoHeal = 1;
  std::int16_t AutoFeatRec = 0;
  // Off, the file's sheet views make no drawing views.
  bool ReadSheetViews = true;
  // The undo step of an insert; empty: named after the file.
  std::string UndoName;

  static constexpr std::int16_t kTypeId = 57;
  static constexpr std::int16_t kImportTypeId = 16;
  static constexpr int kGroupBox = -1;
  static constexpr int kCreateLayers = 1602;
  static constexpr int kKeepEmptyLayers = 1603;
  static constexpr int kDisplayAllLayers = 1604;
  static constexpr int kAutoHeal = 1605;
  static constexpr int kAutoFeatRec = 1606;

 private:
  void EnableDependents();

  std::int32_t lowerLayout_ = 0;
  bool built_ = false;
};

// Reads an older 3D file: with a filter into the current document (its
// insert switch set) as one undo group, else a new one, by the filter's
// switches; without one into the document the open dispatcher prepared.
// 1 when entities were added; 0, with the reason reported, otherwise.
std::int16_t ImportOldProduct(FileSpec file, const zolTRXFilterC* filter);
// Writes the export set (mode 2 everything, 3 the selection) as an older
// 3D file, or flattened to the current view for the drafting format; 1
// when written, 0 with the failure reported and the earlier file kept.
std::int16_t ExportOldProduct(FileSpec file, std::int16_t mode, const zolTRXFilterC* filter, int flatten);
