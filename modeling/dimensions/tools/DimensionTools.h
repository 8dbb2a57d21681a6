#pragma once
// The dimension palette (under main palette item 8) and its tools: the
// dispatcher, the text bar every dimension tool shows, the dragging of a
// dimension's text while a tool waits for points, and the linear commands.
// Every tool loops until ToolChanged; each dimension it makes is one undo step.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class DimenClass;
class EntData;
class OrdinateDim;
class PopUpClass;
struct InputEvent;

enum DimensionToolItem : short {
  kSmartDimensionItem = 0,
  kHorizontalDimItem = 1,
  kVerticalDimItem = 2,
  kObliqueDimItem = 3,
  kOrdinateItem = 4,
  kRadialInItem = 5,
  kRadialOutItem = 6,
  kDiameterOutItem = 7,
  kDiameterInItem = 8,
  kAngularDimItem = 9,
  kCenterMarkItem = 10,
  kBalloonItem = 11,
  kLengthDimItem = 12,
  kGdtCalloutItem = 13,
};

// Start-up: the standards list, the palette and the defaults (once).
void BuildDimensionPalette();
// Shutdown: the standards list goes; nothing when there is none.
void DestroyDimensionStandards();
PopUpClass* DimensionToolPalette();
// The dispatcher the main loop runs while the dimension tool is current.
void DimensionToolCommand();

// The dimension the radius, diameter and length commands made last; null
// once it was deleted, undone or the next dispatch began.
// Whether the entity is still the list's member of that id and not deleted:
// what a command keeps a pointer to may have been undone meanwhile.
bool IsLiveEntity(const EntData* entity, std::int32_t id);
// A bar field holding one number in the "C" form (blanks and a leading "+"
// allowed); false, value untouched, for any other text.
bool ReadBarNumber(const char* text, double* value);

DimenClass* LastToolDim();
void SetLastToolDim(DimenClass* dimension);

// --- the text bar ---
enum DimTextKind : short { kLinearText = 1, kRadiusText = 2, kDiameterText = 3, kAngularText = 4 };
extern short gDimTextKind;
void DimTextBar_SetFields(short kind);
// Field 0 the text with "#" for the value, fields 1 and 2 the tolerances.
// The defaults take them; with flag 0 the bound dimension does too (no undo step).
void DimTextBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag);

// --- text dragging while a tool waits for input ---
short TryDragDimText(DimenClass* dimension, const Pt3D& point, short flag);
void DragDimText(DimenClass* dimension);
short HitDimTextOnScreen(const Pt3D& point, DimenClass* dimension, short flag);
int FindDefPointIndex(EntData* entity, const Pt3D& point);

// --- option buttons of a command: one icon per option ---
struct DimOptionButton {
  short icon;
  std::uint32_t tip;
};
// Runs sub-commands of the chosen option until the tool changes; a click on
// another option ends the running one. remembered: the option kept between runs.
void RunDimOptions(const DimOptionButton* options, int count, std::uint8_t* remembered,
                   void (*run)(int option, std::uint8_t subtype), std::uint8_t subtype);

// --- linear commands ---
void HorizontalDimCommand();
void VerticalDimCommand();
void ObliqueDimCommand();
void ShowLinearDimPrompt(std::uint8_t subtype);
short GetLinearDimPoints(std::uint8_t subtype, Pt3D out[2]);
short GetChainPoints(std::uint8_t subtype, Pt3D* out, int n);
short GetBaselinePoints(std::uint8_t subtype, Pt3D* out, int n);
void ChainLinearDims(std::uint8_t subtype);
void BaselineLinearDims(std::uint8_t subtype);
double BaselineLineOffset(const DimenClass* first, const DimenClass* previous, const Pt3D& p);
void LinearPoints_OnEvent(InputEvent* event, Pt3D point, short reason);
// The options Horizontal and Vertical remember (0 single, 1 baseline, 2 chain).
extern std::uint8_t gHorizontalDimOption;
extern std::uint8_t gVerticalDimOption;

// --- picking the measured curves ---
// The distance from the point to the curve's closest point (its parameter
// in *param); infinite for what is no curve.
double DistanceToCurve(EntData* curve, const Pt3D& point, double* param);
// The curve the drafting assistant snapped to, else the nearest listed
// curve within the pick square; only curves accept() takes (all when null).
EntData* CurveUnderDimPick(const Pt3D& point, bool (*accept)(EntData*));
// Circles and arcs, and drawing-view lines of circular solid edges.
bool IsDimensionableCircle(EntData* entity);
// One click on such a curve (others are ignored); null when interrupted.
EntData* PickCircleForDim(Pt3D* point, short screen[2]);
void PickCircle_OnEvent(InputEvent* event, Pt3D point, short reason);

// --- radius, diameter, angular, centre-mark and length commands ---
void RadialInCommand();
void RadialOutCommand();
void DiameterInCommand();
void DiameterOutCommand();
void AngularDimCommand();
// Two lines in one undo step; null (nothing left behind) for anything else
// or lines that meet at no vertex.
DimenClass* CreateAngularDim(EntData* first, EntData* second, const Pt3D picks[2]);
void CenterMarkCommand();
void CenterMarkBar_SetFields();
// Field 0: the extension, taken as a magnitude; below 1e-6 or unreadable it
// changes nothing. With flag 0 the bound mark takes it too (one undo step).
void CenterMarkBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
DimenClass* CreateCenterMark(EntData* circle);
void LengthDimCommand();
void LengthPoints_OnEvent(InputEvent* event, Pt3D point, short reason);
// Both points within 0.001 of the curve, else null; the parameters are
// kept in increasing order with their codes, the points in click order.
DimenClass* CreateLengthDim(EntData* curve, const Pt3D points[2]);
// --- ordinates: the first click of a run makes the base, every later one an
// ordinate linked to it ---
void OrdinateCommand();
// 77 horizontal ordinates, 78 vertical.
void OrdinateRun(std::uint8_t direction);
void HorzOrdinate_OnEvent(InputEvent* event, Pt3D point, short reason);
void VertOrdinate_OnEvent(InputEvent* event, Pt3D point, short reason);
// points[0] the base point, points[1] the measured point; points[2] is set
// to the leader end. Null when the ordinate cannot be made.
DimenClass* CreateHorzOrdinate(Pt3D* points);
DimenClass* CreateVertOrdinate(Pt3D* points);
void OrdinateBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
// The base of the running input; null before its first click and once the
// base was undone or deleted.
OrdinateDim* OrdinateBase();
// A run starts without a base and with no point taken.
void StartOrdinateInput();
extern std::uint8_t gOrdinateOption;

// --- balloons: options 0 to 8 are the shapes ---
void BalloonCommand();
void BalloonRun(int option);
void BalloonBar_SetFields();
void BalloonBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag);
void Balloon_OnEvent(InputEvent* event, Pt3D point, short reason);
extern std::uint8_t gBalloonOption;
