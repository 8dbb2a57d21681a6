#pragma once
// The bill of materials as a tab-separated text file: a heading line with
// every item name, then one line per distinct set, numbered from 1. Every
// cell, the last one included, ends with a tab; numbers carry six decimals
// in document units whatever the locale.
#include <string>

#include "drafting/bom/BomParts.h"

class AttributeClass;

// The file's text for the sets (quantities and sums computed again).
std::string FormatBomFile(const AttributeClass& templ, const BomSetList& sets);
// Writes the file; false, with the failure reported, when it cannot be
// written whole.
bool WriteBomFile(const std::string& path, const AttributeClass& templ, const BomSetList& sets);
// The command: asks for the path (Cancel ends it), gathers the parts and
// writes the file when parts were found. 1 written, 0 nothing to do or
// cancelled, -1 the file could not be written.
int ExportBom(const AttributeClass& templ);
