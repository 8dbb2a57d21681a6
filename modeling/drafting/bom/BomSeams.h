#pragma once
// What the bill-of-materials commands ask the user. A seam not set reports
// that it is not available and answers "cancelled"; the program sets the
// dialogs, tests answer in their place.
#include <cstdint>
#include <string>

// The "BOM Settings" dialog's values: text height, corner mode (1-4, where
// the insertion point lies), a switch the table does not use, and the row
// order (1: row 1 at the top).
struct BomSettings {
  double textHeight = 0.2;
  int cornerMode = 1;
  int switchValue = 0;
  int rowOrder = 1;
};

struct BomSeams {
  // The settings dialog on the proposed values; false when cancelled.
  bool (*settings)(BomSettings* values) = nullptr;
  // The path of the export file; false when cancelled. Without a seam the
  // file dialog is asked.
  bool (*exportPath)(std::string* path) = nullptr;
  // Tells the user why a command did nothing (the text of a language id,
  // with the argument put in); without a seam it goes to the log.
  void (*report)(const std::string& text) = nullptr;
};
// Answers the seams that were set.
BomSeams SetBomSeams(const BomSeams& seams);

// Through the seams; the settings dialog proposes the text height it last
// confirmed.
bool RunBomSettingsDialog(BomSettings* values);
// The height the next table proposes; each opening of the part attribute
// dialog starts again from 0.2.
double BomTextHeight();
void ResetBomTextHeight();
bool AskBomExportPath(std::string* path);
void ReportBomProblem(const std::string& text);
