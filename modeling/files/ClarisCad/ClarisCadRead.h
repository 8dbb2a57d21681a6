#pragma once
// The import of a ClarisCAD drawing into the current document: the whole file
// is read and decoded first; then one layer is made for each of its layers,
// named "0" to "n-1" (the file's last layer is "0"), the drawing is
// converted and only then appended to the current entity list.
#include <string>

#include "base/ImportLosses.h"

struct ClarisCadOutcome {
  // Why the file was refused.
  std::string failure;
  // Entities appended (group members included) and records or entities left out.
  int appended = 0;
  int leftOut = 0;
  // What was left out by kind, with the first reason.
  ImportLosses losses;
};

// path: the file's full path. False when the file could not be read or
// decoded; nothing is added to the document then.
bool ClarisCadRead(const char* path, ClarisCadOutcome* outcome = nullptr);
