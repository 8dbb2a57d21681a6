#pragma once
// The texts in which the shader argument pages show values and limits on
// the help line. An open end reads "-" or "+" (by the sign of its value)
// followed by the "unlimited" word; a range is "<lower> to <upper>".
#include <cstdint>
#include <string>

struct Pt3D;
struct RGBColor;

// At most 63 bytes.
std::string FormatIntValue(std::int64_t value, bool open, bool isSigned);
// At most 63 bytes; places as the document shows numbers, trailing zeros
// trimmed. Inside a point each component keeps to 15 bytes.
std::string FormatRealValue(double value, bool open, int places = 4, std::size_t size = 63);
// At most 255 bytes each.
std::string FormatIntRange(std::int64_t low, bool lowOpen, std::int64_t high, bool highOpen, bool isSigned);
std::string FormatRealRange(double low, bool lowOpen, double high, bool highOpen, int places = 4);
std::string FormatColor(const RGBColor& colour, const bool open[3]);
std::string FormatPoint(const Pt3D& point, const bool open[3], int places = 4);
std::string FormatRange(const std::string& low, const std::string& high);
