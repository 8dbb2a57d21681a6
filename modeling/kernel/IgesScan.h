#pragma once
// A look over an IGES file's directory and parameter sections before the
// modelling library reads it. The library's reader takes the counts of an
// entity's parameters as they stand (the loops of a face, the edges of a
// loop, the control points of a spline) and makes room for and reads that
// many items one by one, each failing with a message: one count of a billion
// in a file of a few kilobytes keeps it busy for minutes. A count of more
// items than its own record holds parameters is not true of any file, so the
// look refuses it; it runs in time linear in the file.
#include <istream>
#include <string>

namespace kern {

// Empty when every count the look knows fits its record, or when the file is
// not in the fixed 80-column form the look reads; else the reason the file
// is refused.
std::string IgesCountFault(std::istream& in);

}  // namespace kern
