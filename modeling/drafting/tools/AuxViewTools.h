#pragma once
// The drawing-view palette (command group 150) and its tools: Model To
// Sheet, Drawing (a base view framed on the sheet), Auxiliary, Section,
// Detail and Regen Views, with the services they share: picking a drawing
// view, making one the active view, the label of the next derived view and
// the placement drag.
#include <cstdint>
#include <string>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class AuxViewClass;
class PopUpClass;
struct InputEvent;

constexpr short kAuxViewPaletteGroup = 150;
enum AuxViewPaletteItem : short {
  kModelToSheetItem = 0,
  kDrawingItem = 1,
  kAuxiliaryItem = 2,
  kSectionItem = 3,
  kDetailItem = 4,
  kRegenViewsItem = 5,
};

// Tool state shared by the drawing-view tools.
extern PopUpClass* gAuxViewPalette;
// The view the running tool made last; reset when a tool starts.
extern AuxViewClass* gLastAuxView;
// The label of the next derived view: at most 79 bytes.
constexpr std::size_t kAuxViewLabelSize = 80;
extern char gAuxViewLabel[kAuxViewLabelSize];
// The screen corner of the last rubber frame; (-1, -1) for none.
extern short gRubberCorner[2];
extern double gDetailFactor;
extern double gLastDetailRadius;
// The section-line kind last chosen (0 vertical, 1 horizontal, 2 two points);
// kept with the last tool options.
extern std::uint8_t& gSectionKind;
extern short gSectionLineActive;
// Drawing views are in use on the sheet.
extern short AuxViewsInUse;

// --- the palette ---
void BuildAuxViewPalette();
void RunAuxViewPalette();
// Model To Sheet builds its views through the drawing-view entity.
void InstallAuxViewSheetHooks();

// --- shared services ---
// Modes: 0 and 1 any view (1 takes an active one at once), 2 and 7 base
// views, 4 base or auxiliary views. Null when interrupted.
AuxViewClass* PickDrawingView(int promptTextId, short mode);
// 0 (and no active view) for a view being deleted, else 1.
short CheckActiveAuxView(AuxViewClass* view);
void ActivateAuxView(AuxViewClass* view);
// Whether a view of that subtype may be picked in the mode.
bool AuxViewFitsPickMode(const AuxViewClass& view, short mode);

// --- the Drawing tool ---
void AuxViewTool();
// A base view in the frame of two sheet points; null when the frame is
// under 2 pixels either way on the screen (a beep) or memory ran out.
AuxViewClass* CreateBaseAuxView(const Pt3D corners[2]);
void TrackAuxViewFrame(InputEvent* event, Pt3D point, short reason);

// --- Regen Views and Model To Sheet ---
void RegenAuxViewsTool();
int CountStaleAuxViews();
void RegenStaleMembers(AuxViewClass* view);
// The question Regen Views asks: the count, a blank and text 4556.
std::string StaleViewsQuestion(int count);
void ModelToSheetTool();

// --- labels and the bars ---
// One past the highest one-letter label of the section and detail callouts.
void NextAuxViewLabel();
// The label taken from a bar text: at most 79 bytes, never splitting a
// UTF-8 sequence.
void SetAuxViewLabel(const char* text);
// A detail factor read from bar text: a plain number above 0, read the same
// under every locale; false (out unchanged) for anything else.
bool ParseDetailFactor(const char* text, double* out);
void OnAuxiliaryBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void OnSectionBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void OnDetailBar(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void ShowAuxiliaryBar();
void ShowSectionBar();
void ShowDetailBar();

// --- placement ---
// The frame centre m moved towards the cursor c under the placement axis:
// (0, 0, 0) free, exactly (1, 0, 0) vertical only, exactly (0, 1, 0)
// horizontal only, else along the screen line through the anchor a with
// direction (axis.x, -axis.y).
void ConstrainPlacement(const Pt3D& axis, short anchorX, short anchorY, short* mx, short* my, short cx, short cy);
// One step of the drag: the view's place (x, y) follows the cursor (cx, cy)
// as the axis allows.
void PlacementStep(const Pt3D& axis, short anchorX, short anchorY, short* x, short* y, short cx, short cy);
void PlaceAuxView(AuxViewClass* view, const Pt3D& axis);
// Moves the frame corners by a screen offset through the window view.
void MoveAuxViewFrame(AuxViewClass* view, short dx, short dy);
Pt3D AuxViewPlacementAxis(AuxViewClass* parent, const Pt3D& p2, const Pt3D& p3);
Pt3D SectionPlacementAxis(AuxViewClass* parent, std::uint8_t kind, const Pt3D& p2, const Pt3D& p3);

// --- the derived-view tools ---
void AuxiliaryViewTool();
void SectionViewTool();
void SectionViewStep(std::uint8_t kind);
void DetailViewTool();
AuxViewClass* CreateAuxiliaryView(AuxViewClass* parent, const Pt3D line[2]);
AuxViewClass* CreateSectionView(AuxViewClass* parent, std::uint8_t kind, Pt3D line[2]);
AuxViewClass* CreateDetailView(AuxViewClass* parent, const Pt3D circle[2]);
void AddFoldLineCallout(AuxViewClass* parent, AuxViewClass* view);
void AddSectionLineCallout(AuxViewClass* parent, AuxViewClass* view, std::uint8_t kind);
void AddDetailCallout(AuxViewClass* parent, AuxViewClass* view, const Pt3D circle[2]);
void TrackDetailCircle(InputEvent* event, Pt3D point, short reason);
