#pragma once
// What the primitive creation tools share: their three mode buttons on the
// status line, the loop that runs one pass after another in the mode the
// user last chose until the tool changes, and the data-entry bar's fields
// of a pass with the steps around them (reading typed values, undo groups,
// drawing a solid once built, the first-run metric size).
#include <array>
#include <cstdint>
#include <string>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

// The tool changed or the program is quitting: the pass ends.
bool PrimitiveToolStopped();
// The three mode buttons, the pressed one shown held.
void SetupPrimitiveModeButtons(std::uint8_t pressed, const short pictures[3], const std::uint32_t tips[3]);
// Runs passes in lastMode; a mode button pressed during a pass becomes the
// mode of the next. A remembered mode out of range runs defaultMode. The
// status line is cleared at the end.
void RunPrimitiveModes(std::uint8_t& lastMode, std::uint8_t defaultMode, void (*run)(std::uint8_t mode));

// What one mode of a primitive tool asks for and shows.
struct PrimitiveModeSetup {
  std::uint32_t prompt;
  int points;   // points the pass reads; 0 for the box drag
  int count;    // fields
  int current;  // the field the bar marks as current
  std::array<std::uint32_t, kDataEntryFields> labels;
  std::array<std::uint8_t, kDataEntryFields> kinds;
  DataEntryBarHandler handler;
  std::uint32_t modifyUndo, createUndo;
};

// The fields the bar shows for a pass.
struct PrimitiveFields {
  int count = 0;
  std::array<std::string, kDataEntryFields> labels;
  std::array<double, kDataEntryFields> values{};
  std::array<std::uint8_t, kDataEntryFields> kinds{};

  void SetPoint(int first, const Pt3D& p);
  Pt3D PointAt(int first) const;
};

// The mode's labels and kinds, every value 0.
PrimitiveFields PrimitiveModeFields(const PrimitiveModeSetup& setup);
void ShowPrimitiveFields(const PrimitiveFields& fields);
// Starts a pass's bar: the mode's current field marked, the fields shown,
// the mode's handler attached.
void StartPrimitiveBar(const PrimitiveModeSetup& setup, const PrimitiveFields& fields);

// The typed values of the mode's fields over values that start at 0. A text
// that is no finite number refuses the whole input: shown goes back to the
// bar as it was (the mode's own fields when shown belongs to another mode)
// and the user is told. False when refused.
bool ReadPrimitiveFields(const PrimitiveModeSetup& setup, const DataEntryTexts& texts, PrimitiveFields& shown,
                         PrimitiveFields& out);

// Points read for one answer of a pass, at most wanted (1 or 2); the count
// read comes back (0 when the input ended without a point or the tool
// changed).
int ReadPrimitivePoints(int wanted, Pt3D points[3]);

// Reads the two points of a pass that takes a base (or centre) and then a
// second point. Once the base is clicked the bar shows it, with the vector
// to the second point set to offered: values typed and Enter then finish
// the solid on that base in place of the second click (the mode's handler
// calls TakePrimitiveBaseForValues). kNone: the input ended without a
// point, kShort: before its second.
enum class PrimitiveBaseInput { kStop, kFinishedByValues, kNone, kShort, kRead };
PrimitiveBaseInput ReadPrimitiveBaseAndPoint(Pt3D points[3], PrimitiveFields& fields, const Pt3D& offered);
// As a tool's pass reads it: 1 built from, 0 nothing to build (the input
// short or finished by typed values), -1 the tool is to stop (an input with
// no point ends the tool).
int PrimitiveBaseAnswer(PrimitiveBaseInput read);
// Called by a handler about to act on Enter. kFinish: values typed since a
// base was clicked finish the solid on it, which is then a new one (the
// bar's entity is let go), and the pass's input ends. kUntyped: Enter with
// nothing typed after the base ends the input short, the handler does
// nothing. BindPrimitiveMadeFromBase binds the solid so made to the bar
// once it built.
enum class PrimitiveBaseValues { kNoBase, kFinish, kUntyped };
PrimitiveBaseValues TakePrimitiveBaseForValues();
void BindPrimitiveMadeFromBase(bool fromBase, SolidClass* solid, bool built);

// Records the entity in one undo group of the named kind (3 created, 6
// changed).
void RecordPrimitiveUndo(EntData* entity, std::uint32_t name, int action);
// Draws a solid just built; its screen area is known only once its extents
// are, and only then can the view repaint it.
void ShowPrimitive(SolidClass* solid);
// Rebuilds a solid changed by typed values; one that does not build takes
// its change back (the group just recorded). True when it built.
bool RebuildPrimitive(SolidClass* solid);
// The bound solid when it is of the subtype, erased with eraseMode and
// recorded for its change; else a new default solid of the subtype made by
// make, appended and recorded for its creation, with the work plane's axes
// when asked. Null when none can be made.
enum PrimitiveAxes : std::uint8_t { kOwnAxes, kWorkPlaneAxes };
SolidClass* PrimitiveToChange(const PrimitiveModeSetup& setup, std::uint8_t subtype,
                              SolidClass* (*make)(std::uint8_t subtype), PrimitiveAxes axes, int eraseMode = 4);
// Appends a solid that has a body to the model; false (nothing appended)
// for none or one without a body.
bool AppendPrimitive(SolidClass* solid);

// The size of a tool's first run since the program started: clears the
// flag and answers 10 mm in inches in a millimetre or centimetre document;
// 0 in other units and on later runs.
double PrimitiveFirstRunSize(std::int16_t& firstRun);

// The current work plane's origin and axes (0 x, 1 y, 2 normal); the
// model's without a work plane.
Pt3D WorkPlaneOrigin();
Pt3D WorkPlaneAxis(int which);
// Components of a model vector along the work plane's axes.
Pt3D VectorInWorkPlane(const Pt3D& v);
// The point moved along the work plane's normal onto the plane.
Pt3D OntoWorkPlane(const Pt3D& p);

void PrimitiveMessage(std::uint32_t text, std::uint32_t title);
