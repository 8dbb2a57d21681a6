#pragma once
// Reading the canonical texts the data-entry bar hands to value handlers.

// The number of a canonical text ("." decimal separator, optional sign and
// exponent, blanks around it), read the same in every locale. False, with
// the value untouched, for a null or empty text, anything after the number,
// and values that are not finite.
bool ReadDataEntryNumber(const char* text, double* value);
