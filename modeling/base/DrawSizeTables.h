#pragma once
// The named sheet sizes and drawing scales the print layout offers, read
// from "DrawSize.ini" (never written). Sizes are listed under
// "_EnglishDrawingSizes" (inches) or "_MetricDrawingSizes" (millimetres),
// each key naming a section of its own with "Width" and "Height"; scales
// under "_DrawingScales" as paper length per model length. Lists keep the
// file's order; a repeated key stands once, where it first stands, with the
// value the INI engine gives it (the last).
// Values that are not finite numbers of a sensible size read as missing.
#include <string>
#include <vector>

struct DrawSizeEntry {
  double shownWidth = 0, shownHeight = 0;  // as the file holds them
  double width = 0, height = 0;            // in inches
};

class DrawSizeTable {
 public:
  // The installed "DrawSize.ini".
  DrawSizeTable();
  explicit DrawSizeTable(std::string path);

  std::vector<std::string> SizeNames(bool metric) const;
  std::vector<std::string> ScaleNames() const;
  // A size without a section of its own reads as 0 x 0.
  DrawSizeEntry ReadSize(const std::string& name, bool metric) const;
  // 1 for a name the list lacks.
  short SizeCode(const std::string& name, bool metric) const;
  // 1.0 for a name the list lacks or a value that cannot be read.
  double ReadScale(const std::string& name) const;
  // The first size whose inch values lie within 0.001 of the given ones:
  // the document's own list first, then the inch list.
  bool FindSizeName(double width, double height, bool metric, std::string* name) const;
  // 1 + the position of the first scale within 0.0001, 0 when none is: the
  // item of a scale list whose item 0 is the custom entry.
  int FindScaleIndex(double scale) const;
  // The item of a size list (item 0 custom, the names after it) that shows
  // the sheet, compared without regard to case; 0 when none does.
  int SizeItemFor(const std::vector<std::string>& items, double width, double height, bool metric) const;

 private:
  std::string path_;
};

// The same on the installed file, with the document's unit deciding the list.
bool DrawSizeDlg_DocumentIsMetric();
// Copies at most size - 1 characters and a terminator; with no buffer or a
// size of 0 only the answer counts.
bool DrawSizeDlg_FindSizeName(double width, double height, char* buffer, int size);
int DrawSizeDlg_FindScaleIndex(double scale);
