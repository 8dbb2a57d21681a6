#include "files/filters/DraftingFile.h"

#include "files/ExchangeReaders.h"
#include "files/filters/FilterImport.h"

std::int16_t WriteDraftingFile(FileSpec file, std::int16_t, zolFileFilterC*, std::int16_t) {
  ReportFilterFailure(file, FormatUnavailableText("Tarvex Draft"), false);
  return 0;
}
