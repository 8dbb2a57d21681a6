#pragma once
// The filter lists the file dialog offers for each file type: entries of a
// description, '|', one or more patterns separated by ';', and '|'.
#include <string>

namespace FileDialog {

// Longest filter text a request carries (its buffer holds one byte more).
inline constexpr std::size_t kMaxFilterText = 1023;

// The type's own list; empty for a type without one. Types 1 and 59 offer a
// longer list for opening than for saving.
std::string GetFilters(short type, bool forOpen);

// The list a request offers: the type's own list followed by the all-files
// entry, except where a type offers only its own formats.
std::string FilterText(short type, bool forOpen);

}  // namespace FileDialog
