#include "files/filters/ExchangeBufferCommands.h"

#include "base/ExchangeBuffer.h"
#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "files/filters/FilterImport.h"
#include "files/filters/zolTRXFilterC.h"
#include "undo/UndoManager.h"

namespace {

constexpr const char* kProduct = "Quillmar";
// The Edit menu's paste item, which names the paste's undo step.
constexpr std::uint32_t kPasteItemText = 6057;

}  // namespace

std::int16_t CopyToExchangeBuffer() {
  zolTRXFilterC filter(nullptr, 0, kProduct);
  filter.modeFlag = 1;
  FileSpec spec;
  if (!GetExchangeBufferSpec(spec)) return 0;
  return filter.Export(spec);
}

std::int16_t PasteFromExchangeBuffer() {
  zolTRXFilterC filter(nullptr, 0, kProduct);
  filter.modeFlag = 1;
  FileSpec spec;
  if (!GetExchangeBufferSpec(spec)) return 0;
  if (!spec.Exists()) {
    ReportFilterFailure(spec, "There is nothing to paste: nothing has been copied to the exchange buffer.", true);
    return 0;
  }
  // A paste brings the copied entities alone: the sheet the buffer's
  // format always holds, with its view of the model, stays behind.
  filter.ReadSheetViews = false;
  filter.UndoName = UndoGroupName(MenuTextShown(LanguageText(kPasteItemText)));
  return filter.Import(&spec);
}
