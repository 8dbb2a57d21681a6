#pragma once
// What the polygon tools share: the preview polygon of the running input,
// the output choice in the status line, reading typed values and the
// frame of new polygons.
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class PolyClass;
struct InputEvent;

namespace polytools {

// Text ids of the polygon tools.
constexpr std::uint32_t kCommitGroup = 644;
constexpr std::uint32_t kSidesLabel = 645;
constexpr std::uint32_t kRegularEditGroup = 646;
constexpr std::uint32_t kWidthLabel = 647, kHeightLabel = 648;
constexpr std::uint32_t kRectangleEditGroup = 649;
constexpr std::uint32_t kCopyHint = 650;
constexpr std::uint32_t kCommitFailed = 654, kCommitFailedTitle = 655;
constexpr std::uint32_t kOutputTipPoints = 652, kOutputTip = 662;
constexpr std::uint32_t kX = 134, kY = 135, kZ = 136, kDiameter = 137;
constexpr std::uint8_t kOutputChoiceList = 22;
constexpr short kIdleCursor = 38;
constexpr double kSame = 1e-6;

std::string Text(std::uint32_t id);
// Lines output: the polygon's edges stand for it.
bool LinesOutput();
// Shows gPolySmartType as a choice field of the status line (sketch mode
// forces lines output and shows none).
void ShowOutputChoice(std::uint8_t field, std::uint32_t tip);
// Takes the choice field back into gPolySmartType (not in sketch mode).
void ReadOutputChoice(std::uint8_t field);

// A whole field text as a finite number, read the same under every locale.
bool ReadNumber(const char* text, double* value);
// A whole field text as a whole number.
bool ReadCount(const char* text, int* value);

bool Differs(const Pt3D& a, const Pt3D& b);
Pt3D PlaneOrigin();
Pt3D PlaneXAxis();
Pt3D PlaneYAxis();
// The vector at the given signed length; zero for a zero vector.
Pt3D ScaledTo(const Pt3D& v, double length);

// The preview polygon of the running input (the input owns it until the
// commit) and the variant of the input.
extern PolyClass* gPreview;
extern short gVariant;
// A new black polygon of the subtype on the snap frame or the current
// plane; under polygon output without fill when clearFill is set.
PolyClass* NewPolygon(std::uint8_t subtype, bool clearFill);
// Removes the previous preview image, takes the points, regenerates and
// draws the preview.
void ShowPreview(PolyClass* polygon, const std::vector<Pt3D>& points);
// The end of a drawing input: the preview in the current pen's colour is
// committed (a box tells when it cannot be), or an interrupted input's
// preview is erased and deleted. erased: its preview image is gone already.
void FinishPreview(bool commit, bool erased = false);
// One pass of a drawing input of exactly `points` points; the preview is
// left in gPreview.
void RunDrawingInput(short points, void (*track)(InputEvent*, Pt3D, short), short variant, short cursor,
                     std::uint32_t prompt);
// Whether the running input has its first point placed (its callback tells).
extern bool gInputBegun;
// Values typed while an input is begun made what it draws: the input ends
// without its preview, and the next pass starts.
constexpr std::uint8_t kTypedValuesInterrupt = 66;
void EndBegunInputForTypedValues();
// The Ctrl hook and the bar handler of a drawing tool, on and off.
void StartDrawingTool(DataEntryBarHandler handler);
void EndDrawingTool();
// Whether the polygon is still in the current entity list.
bool Listed(const PolyClass* polygon);
// The polygon the bar edits: its bound polygon, else gCurrentPolygon,
// when it is of one of the tool's subtypes [first, last].
PolyClass* EditedPolygon(std::uint8_t first, std::uint8_t last);

}  // namespace polytools
