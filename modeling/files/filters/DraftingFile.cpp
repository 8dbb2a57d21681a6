#include "files/filters/DraftingFile.h"

#include "files/filters/zolTRXFilterC.h"

std::int16_t WriteDraftingFile(FileSpec file, std::int16_t exportSet, zolFileFilterC*, std::int16_t flag) {
  return ExportOldProduct(file, exportSet, nullptr, flag);
}
