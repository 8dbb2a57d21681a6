#pragma once
// Free functions that work on any entity through its header and virtual
// operations.
#include <cstdint>

class EntData;
class EntListClass;
struct Pt3D;

// Counting modes of CountEntities; modes 0 and above count one layer.
constexpr int kCountMembers = -4;
constexpr int kCountTopLevel = -3;
constexpr int kCountSelected = -2;
constexpr int kCountAll = -1;

// Over the given list, or the current one for null.
int CountEntities(int mode, EntListClass* list);
// Copies the drawing attributes after an operation replaced or duplicated an
// entity.
void CopyEntityData(const EntData* source, EntData* target);
// Scales the pen widths of a sheet's entities; answers how many changed.
int RescaleSheetEntities(std::int32_t sheetId, double a, double b);
bool IsCurveOrPolygon(const EntData* entity);
bool IsLineworkEntity(const EntData* entity);
// q strictly inside the triangle, in x and y.
bool PointInTriangle2D(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& q);

bool TestMask16(std::uint16_t value, std::uint16_t mask, bool all);
bool TestBit16(std::uint16_t value, int bit);
std::uint16_t SetBit16(std::uint16_t value, int bit, bool on);
std::uint16_t ClearBit16(std::uint16_t value, int bit);
