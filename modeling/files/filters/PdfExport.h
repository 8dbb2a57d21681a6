#pragma once
// The PDF page setup that the PDF filter keeps for the PDF writer, the page
// setup dialog that edits it, and the writer itself. The dialog is installed
// by the toolkit; the writer is not part of the program yet and says so.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/stream/ModelPlacement.h"

class FileSpec;
class zolPDFFilterC;

// One page of the setup; its contents are the page setup dialog's and the
// writer's.
class PdfPageObject {
 public:
  virtual ~PdfPageObject() = default;
};

struct PdfPageEntry {
  std::string name;
  std::unique_ptr<PdfPageObject> page;
};

// Units of the page sizes, in the order of the dialog's unit list.
constexpr std::int32_t kPdfUnitPoints = 0;
constexpr std::int32_t kPdfUnitInches = 1;
constexpr std::int32_t kPdfUnitMillimetres = 2;

struct PdfPageSetup {
  std::vector<PdfPageEntry> pages;
  std::vector<ShortSet> layers;  // per page: the layers drawn on it
  std::vector<PlacementRecord> sizes;
  std::int32_t unit = kPdfUnitPoints;
  // Whether the setup is kept with the drawing window.
  bool storeWithWindow = false;
};

// Runs the page setup dialog over the setup; true when the user confirmed.
using PdfSetupDialog = bool (*)(PdfPageSetup& setup);
void SetPdfSetupDialog(PdfSetupDialog dialog);
PdfSetupDialog GetPdfSetupDialog();

// The page unit for a length unit: inch, foot, feet and inches and yard give
// inches; millimetre, centimetre, metre and decimetre millimetres; the rest
// points.
std::int32_t PdfUnitForLengthUnit(std::int16_t unit);

// Writes the PDF of the filter's setup; 0 on failure. No writer is built in
// yet: the failure is reported and nothing is written.
std::int16_t PdfExportRun(FileSpec& file, zolPDFFilterC& filter);

// The copy of the current document that a PDF carries when the model is
// attached: written to the per-user temporary folder without touching the
// document's file record, its modified flag or the recent files. Its path,
// or empty when it could not be written.
std::string PdfWriteModelCopy();
