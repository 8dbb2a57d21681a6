#pragma once
// The file types that the import, export and conversion dialogs offer: the
// format table, whose rows are named by file-name patterns, and the
// application table, whose rows are named after the programs whose files a
// filter reads or writes. Every row makes its own filter object, so two rows
// of one class keep separate options (each under its own description).
#include <cstddef>
#include <memory>
#include <span>

#include "files/filters/zolFileFilterC.h"

class FilterPage;

struct FileTypeRow {
  // The description the lists show; null where the class describes itself.
  const char* description;
  std::unique_ptr<zolFileFilterC> (*make)(FilterPage* page, const char* description);
  // The PDF rows are left out of the lists for a file attached to a PDF.
  bool pdf = false;
};

std::span<const FileTypeRow> FormatTable();
std::span<const FileTypeRow> ApplicationTable();

// The row's filter with its options on the page (which may be null).
std::unique_ptr<zolFileFilterC> MakeRowFilter(const FileTypeRow& row, FilterPage* page);
