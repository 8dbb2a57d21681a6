#pragma once
// The ellipse and conic tools: the "Ellipse:" palette hung off item 4 of the
// main tool palette, its dispatcher, the seven tools with their rubber-band
// previews, committing what they make, the values typed for ellipses and
// conics, and the copies placed while Ctrl alone is held. The tools store
// the picked points as the entity's defining points; the entity derives its
// shape when it regenerates.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class ConicClass;
class EllipseClass;
class EntData;
class PopUpClass;

extern PopUpClass* gEllipsePalette;
// The rho of every new conic, within 0.501 .. 0.999.
extern double gConicRho;
// The radii the ellipse bar offers: 20 mm and 10 mm or 2 cm and 1 cm in
// metric documents, 0.5 otherwise, until the user types or draws others.
extern double gEllipseMajor;
extern double gEllipseMinor;
// The bar's two angle fields, kept and shown only.
extern double gEllipseBarAngle1;
extern double gEllipseBarAngle2;
// The palette item of the tool started last.
extern std::int16_t gLastEllipseTool;

// Palette items, in palette order.
enum class EllipseTool : short {
  kCenter = 0,      // ellipse, subtype 6: centre and corner
  kDiagonal = 1,    // ellipse, subtype 1: two opposite corners
  kThreePoints = 2, // ellipse, subtype 2: centre, side midpoint, corner
  kMajor = 3,       // ellipse, subtype 4: three corners
  kConic2 = 4,      // conic, subtype 1: start and end
  kConic3 = 5,      // conic, subtype 2: start, end, apex
  kConic4 = 6,      // conic, subtype 3: start, end, apex, shoulder
};

void RegisterEllipseToolPopup();
// Runs the selected tool of the palette until the tool changes.
void EllipseToolCommand();

// One entity of the tool (1 when it was committed), and the tool's loop.
short EllipseToolOnce(EllipseTool tool);
void RunEllipseTool(EllipseTool tool);

// Whether a two-point conic from start to end can be built with the
// conic's X-Axis: the chord must not run along it, and the corner where the
// end tangents meet must lie apart from both ends.
short Conic2PtsValid(ConicClass* conic, Pt3D start, Pt3D end);

// Appends, regenerates and records an entity a tool built as one undo
// group, and binds it to the typed values. 0 (the entity deleted, nothing
// recorded) for a null entity, one without points, or one whose
// regeneration fails.
short FinishToolEntity(EntData* entity);
// The entity the tools committed last, looked up again by its id: null once
// it has left the current entity list.
EntData* LastToolEntity();
// Each tool starts with nothing to copy.
void ForgetLastToolEntity();
// The entity typed values act on; null when none.
EntData* EllipseBarEntity();

// Fill the data-entry bar with the entity's values (null: the defaults).
void ShowEllipseBar(EllipseClass* ellipse);
// The same with the first point given (the ellipse's radii, else the offered ones).
void ShowEllipseBarAt(const Pt3D& at, EllipseClass* ellipse);
void ShowConicBar(ConicClass* conic);
// Typed values: flag 0 acts on the bound entity (or makes an ellipse), a
// non-zero flag only stores the values. Bar edits are recorded for undo.
// An ellipse made or changed so finishes the one begun by clicks, whose
// input ends (with kEllipseFromValuesInterrupt).
inline constexpr std::uint8_t kEllipseFromValuesInterrupt = 66;
void EndBegunEllipseForTypedValues();
void OnEllipseBarValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t flag);
void OnConicBarValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                     std::int16_t flag);
// The second defining point of a centre-and-corner ellipse for the radii.
void SetEllipseCorner(EllipseClass* ellipse, double major, double minor);

// Copies of the entity committed last: one placed so that its first
// defining point lands on the point (null without an entity to copy), and
// the placement loop that runs while Ctrl alone is held.
EntData* PlaceToolCopyAt(const Pt3D& point);
void PlaceToolCopiesWhileCtrl();
short OnEllipseToolCtrlKey(short state);
