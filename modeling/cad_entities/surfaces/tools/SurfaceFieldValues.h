#pragma once
// Reading the data-entry bar's texts of a surface tool as numbers the same
// way under every locale.
#include "misc/DataEntryBar.h"

// The first count texts as finite numbers (a point as decimal mark, blanks
// around allowed). False, with out untouched, when any text is not one
// whole number: a typed entry that does not read changes nothing.
bool ReadSurfaceFields(const DataEntryTexts& texts, int count, double* out);
