#pragma once
// The STL filter: triangles read into a mesh entity in the chosen length
// unit, and the model's solids, kernel surfaces and meshes written as text
// or binary STL. The text output flag follows the text/binary choice.
#include <cstdint>
#include <vector>

#include "files/filters/FilterImport.h"
#include "files/filters/zolFileFilterC.h"

class zolSTLFilterC : public zolFileFilterC {
 public:
  zolSTLFilterC(FilterPage* page, std::int32_t lowerLayout, const char* description = "*.STL");

  std::int16_t Import(FileSpec* file) override;
  std::int16_t Export(FileSpec& file) override;
  std::int16_t CreateOptionsPage(bool forImport) override;
  bool HideOptionsPage() override;
  void HandleOptionsEvent(int key, int code) override;
  void SaveOptions() override;
  void LoadOptions() override;

  // "ExportFormat": 1 text STL, 0 binary.
  std::int16_t TextFormat = 1;
  // "Units": entry of the units list the file's coordinates are read in.
  std::int16_t UnitsIndex = 0;

  static constexpr int kTextButton = 500;
  static constexpr int kBinaryButton = 501;
  static constexpr int kUnitsList = 502;

 private:
  void SetTextFormat(bool text);

  std::int32_t lowerLayout_ = 0;
  bool importBuilt_ = false;
  bool exportBuilt_ = false;
};

constexpr std::int16_t kFileTypeStl = 5;

// The model length (inches) of one unit of the units list's entry; 1 (inch)
// for an entry outside the list.
double StlUnitScale(int unitsIndex);
// Reads the file into mesh entities (one a text solid, one for a binary
// file) of the current document (insert) or a new one, in the filter's unit
// (without a filter, the unit of the previous import); 1 when placed, 0 (and
// no new window left behind) otherwise.
std::int16_t ImportStl(FileSpec file, const zolSTLFilterC* filter, ImportTarget target);
inline std::int16_t ImportStl(FileSpec file, const zolSTLFilterC* filter, bool insert) {
  return ImportStl(file, filter, ImportTargetOf(insert));
}
