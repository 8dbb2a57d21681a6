#pragma once
// The line tools: the "Line" palette hung off item 1 of the main tool
// palette, its dispatcher, what every line tool shares (the last line, the
// eight line fields of the data-entry bar, the rubber band, the commit) and
// the single and midpoint line tools with their Ctrl repeat mode, which
// places translated copies of the last line with single clicks.
#include <array>
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class LineClass;
class PopUpClass;
struct InputEvent;

extern PopUpClass* gLinePalette;

// The line (or arc) a line tool committed last, held by entity id: undo or a
// delete may take it away between two uses.
struct LastLineRef {
  std::int32_t id = 0;
  // Null once it has left the current entity list.
  EntData* Get() const;
  void Set(const EntData* entity);
  void Clear() { id = 0; }
};
extern LastLineRef gLastLine;

// The running connected-line input, or null; the single and midpoint tools
// only clear it.
extern InputEvent* gLineInput;

// The values of the eight line fields: start X, Y, Z, delta X, Y, Z, length
// (inches) and angle (degrees in the work plane, 0 to below 360).
constexpr int kLineFieldCount = 8;
enum LineField : std::uint8_t {
  kStartX = 0, kStartY, kStartZ, kDeltaX, kDeltaY, kDeltaZ, kLength, kAngle,
};
extern std::array<double, kLineFieldCount> gLineValues;

// The distance the parallel tool offers; set once for metric documents by
// the first run of the dispatcher.
extern double gParallelDistance;

// Ctrl press stamp the single and midpoint tools last acted on (-2: none).
extern int gRepeatPress;

// Tool values the rubber band tells the tools apart by.
constexpr std::int32_t kSingleLineTool = 1;
constexpr std::int32_t kConnectedLineTool = 2;
constexpr std::int32_t kMidPointLineTool = 3;

// The palette, built once at start-up; also sets the starting line values:
// all 0 but delta Y and length, which get 10 mm, 1 cm or 1 inch by the
// document unit.
void RegisterLineToolPopup();
// Runs the palette's selected tool until the tool changes.
void LineToolDispatch();

void SingleLineTool();
void MidPointLineTool();
// One pass of either tool: two points and the line they make. 1 when a
// line was committed.
short SingleLineToolOnce();
short MidPointLineToolOnce();

// The eight labels, kinds and values into the bar, with LineBar_OnValue as
// its handler.
void LineBar_Setup();
// The fields from the line's first two defining points.
void LineBar_FillFromLine(const EntData* line);
// Shows gLineValues in the bar again.
void LineBar_ShowValues();
// The unit direction of an angle in degrees in the work plane (from its X
// axis towards its Y axis).
Pt3D LineAngleDirection(double degrees);
// The end a rubber band reaches from its first point towards the pointer
// while the user holds a typed length or angle in the bar: the length
// along the pointer's direction, the pointer's reach along the angle, or
// both. `lengthFactor` is the line's length per unit of end - start (2 for a
// midpoint line, whose first point is its middle).
Pt3D LineBandEndHeld(const Pt3D& start, const Pt3D& pointer, double lengthFactor);

// Appends, regenerates and records the entity as one undo group and binds it
// to the bar; nothing (0) without both or with fewer than two points in the
// event. Takes the entity over: on failure it is deleted.
short CommitLine(EntData* entity, InputEvent* event);

// The tracking callback of the line tools' inputs; 1 when it handled the
// call, 0 when there is no band.
short LineRubberBand(InputEvent* event, const Pt3D& point, short reason);
// The band of the running input, or null.
LineClass* LineBand();
// What ends the running input when typed values finished the line begun:
// its band goes and the next line starts afresh.
inline constexpr std::uint8_t kLineFromValuesInterrupt = 66;
// The band handed over to the caller, who owns it from now on; null when
// there is none.
LineClass* TakeLineBand();

// Ctrl in the single and midpoint tools: a new press starts the repeat mode.
short LineCtrlKeyHook(short state);
// Ctrl in the repeat mode: its release ends it.
short RepeatLineCtrlHook(short state);
// Copies of the last line, one per click, while Ctrl stays down.
void RepeatLastLine();
// One copy of the last line moved so that its first point (its middle for a
// midpoint line) lands on the point; null without a last line.
EntData* PlaceLineCopyAt(const Pt3D& point);

// Typed values: texts are the bar's canonical texts (inches, "." decimal
// separator), field the one the user changed, quiet non-zero when the bar
// only hands the values over (the values are then only stored).
void LineBar_OnValue(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t field, std::int16_t quiet);
// Shows the line's values in the bar and makes it the line typed values
// change (it becomes selected).
void LineBar_BindLine(LineClass* line);

// The angle of a direction in the work plane, degrees from 0 to below 360.
double WorkPlaneAngle(const Pt3D& direction);
