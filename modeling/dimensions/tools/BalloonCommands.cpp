// The Balloon tool: two clicks (the arrow tip, then the elbow) make one
// balloon of the shape chosen in the status line, with the texts and the
// size last typed in the bar.
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dimensions/BalloonDim.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/tools/DimensionTools.h"
#include "drafting/TextClass.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/Palettes.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

// Runs the balloon tool and keeps its entry bar in step with the defaults that new balloons take.
// BalloonCommand hands gBalloonOption to RunDimOptions, which stores the pressed button there
// before it calls BalloonRun through RunBalloonOption. BalloonRun then fills the bar, installs
// BalloonBar_OnEdit and turns pairs of points into balloons until the tool changes or the program
// quits. The link between bar and clicks is shared state: BalloonBar_OnEdit writes
// gDimDefaultTexts and gDefaultBalloonSize, and MakeBalloon reads them for the next balloon.
std::uint8_t gBalloonOption = 0;

namespace {

constexpr int kShapes = 9;
constexpr int kSplitCircleOption = 6, kSplitSquareOption = 7, kTextOnlyOption = 8;
constexpr std::uint32_t kPrompt = 449, kCreateUndoText = 450, kEditUndoText = 3262;
constexpr std::uint32_t kTextLabel = 439, kFirstTextLabel = 440, kSecondTextLabel = 441, kSizeLabel = 2203;
constexpr double kLeastSize = 1e-6;

// The position in this table is the option number stored in gBalloonOption and passed to
// SubtypeOfShape, so entries 6, 7 and 8 must stay in line with the split and text-only constants
// above.
constexpr DimOptionButton kBalloonOptions[kShapes] = {{550, 3272}, {551, 3274}, {552, 3276}, {553, 3278}, {554, 3280},
                                                      {555, 3282}, {556, 3284}, {557, 3286}, {220, 3288}};

bool Interrupted() { return ToolChanged != 0 || QuitRequested != 0; }

bool IsSplitOption(int option) { return option == kSplitCircleOption || option == kSplitSquareOption; }

// The leading number of a field in the "C" form; false when there is none.
bool ReadSize(const char* text, double* size) {
  char* end = nullptr;
  const double value = CStrToD(text, &end);
  // A field with no number at its start leaves end at text and is refused, as are infinities and
  // NaN; a minus sign is dropped, so -3 gives 3.
  if (end == text || !std::isfinite(value)) return false;
  *size = std::fabs(value);
  return true;
}

// Called after the balloon has joined the list. The creation is recorded even when no group could
// be opened, and the group is closed only if this call opened it.
void RecordCreation(EntData* entity) {
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kCreateUndoText).c_str(), 1);
  entity->UndoAction(3, 0);
  if (grouped) gUndo->CloseGroup();
}

// The balloon belongs to this function until AppendNewDimension succeeds. If the regeneration or
// the append fails it is deleted here, before any undo step or drawing refers to it.
void MakeBalloon(int option, const Pt3D* points) {
  DimenClass* d = SetUpNewDimension(new (std::nothrow) BalloonDim(DefaultDimStyle), BalloonDim::SubtypeOfShape(option));
  if (!d) return;
  d->AssignPoints(points, 2);
  d->SetItem(0, gDimDefaultTexts.BalloonFirst);
  d->SetBalloonSize(gDefaultBalloonSize);
  if (IsSplitOption(option)) d->SetItem(1, gDimDefaultTexts.BalloonSecond);
  if (!d->Regenerate() || !AppendNewDimension(d)) {
    delete d;
    return;
  }
  RecordCreation(d);
  DataEntryBar_Update(d);
  d->Draw(1);
}

void RunBalloonOption(int option, std::uint8_t) { BalloonRun(option); }

}  // namespace

void BalloonCommand() { RunDimOptions(kBalloonOptions, kShapes, &gBalloonOption, RunBalloonOption, 0); }

// One run serves one option. Choosing another button ends the input, and RunDimOptions calls this
// again with the new option, which also refills the bar with the fields that shape needs.
void BalloonRun(int option) {
  if (gSelect) gSelect->DeselectAll(1);
  BalloonBar_SetFields();
  DataEntryBar_SetHandler(BalloonBar_OnEdit, 0);
  while (!Interrupted()) {
    ShowStatusText(1, static_cast<int>(kPrompt));
    InputEvent event;
    event.Init(2, 2);
    event.callback = Balloon_OnEvent;
    event.GetPlanarInputEvent(kInputUntilMinimum);
    // The input can end early because the tool changed, so both the interruption and the count are
    // checked before the two points are read. Destroy follows on either path.
    if (!Interrupted() && event.count >= 2) {
      const Pt3D points[2] = {event.GetPt(0), event.GetPt(1)};
      MakeBalloon(option, points);
    }
    event.Destroy();
  }
  DataEntryBar_SetHandler(nullptr, 0);
}

void BalloonBar_SetFields() {
  if (gSelect) gSelect->DeselectAll(1);
  // An option outside the table falls back to shape 0, the same rule BalloonBar_OnEdit uses, so
  // the fields shown and the fields read back agree.
  const int option = gBalloonOption < kShapes ? gBalloonOption : 0;
  const double size = std::fabs(gDefaultBalloonSize);
  std::string labels[3];
  const char* entries[6] = {};
  double values[3] = {};
  std::uint8_t kinds[3] = {DataEntryKind::kText, DataEntryKind::kText, DataEntryKind::kText};
  int count = 0;
  if (IsSplitOption(option)) {
    labels[0] = LanguageText(kFirstTextLabel);
    labels[1] = LanguageText(kSecondTextLabel);
    labels[2] = LanguageText(kSizeLabel);
    count = 3;
    // Texts sit after the labels, at count + field. With three fields the two texts take slots 3
    // and 4, and slot 5 stays null because the size goes through values[2].
    entries[3] = gDimDefaultTexts.BalloonFirst.c_str();
    entries[4] = gDimDefaultTexts.BalloonSecond.c_str();
    kinds[2] = DataEntryKind::kLength;
    values[2] = size;
  } else if (option == kTextOnlyOption) {
    labels[0] = LanguageText(kTextLabel);
    count = 1;
    entries[1] = gDimDefaultTexts.BalloonFirst.c_str();
  } else {
    labels[0] = LanguageText(kTextLabel);
    labels[1] = LanguageText(kSizeLabel);
    count = 2;
    entries[2] = gDimDefaultTexts.BalloonFirst.c_str();
    kinds[1] = DataEntryKind::kLength;
    values[1] = size;
  }
  // The labels come first, then one text per field (none for numbers).
  const char* ordered[6] = {};
  for (int i = 0; i < count; ++i) {
    ordered[i] = labels[i].c_str();
    ordered[count + i] = entries[count + i];
  }
  DataEntryBar_SetFields(count, ordered, values, kinds);
}

void BalloonBar_OnEdit(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                       std::int16_t flag) {
  (void)kinds;
  (void)changed;
  const int option = gBalloonOption < kShapes ? gBalloonOption : 0;
  // The length is bounded by the field size, so a text that fills its whole buffer is not read
  // past the end.
  auto field = [&texts](int i) { return std::string(texts[i], strnlen(texts[i], kDataEntryTextSize)); };
  if (option == kTextOnlyOption) {
    gDimDefaultTexts.BalloonFirst = field(0);
  } else {
    double size = 0;
    // The size is field 2 for split shapes and field 1 for the others. A missing or too small size
    // returns before anything is stored, so the typed texts are not taken either.
    if (!ReadSize(texts[IsSplitOption(option) ? 2 : 1], &size) || size < kLeastSize) return;
    gDefaultBalloonSize = size;
    gDimDefaultTexts.BalloonFirst = field(0);
    if (IsSplitOption(option)) gDimDefaultTexts.BalloonSecond = field(1);
  }
  if (flag != 0) return;
  auto* balloon = dynamic_cast<DimenClass*>(DataEntryBar_GetEntity(1));
  if (balloon && BalloonDim::IsBalloonSubtype(balloon->Header.SubType)) {
    const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(kEditUndoText).c_str(), 1);
    // The state is recorded before the texts and the size change, so that undo has the former
    // balloon to go back to.
    balloon->UndoAction(6, 0);
    if (grouped) gUndo->CloseGroup();
    balloon->Draw(4);
    balloon->SetItem(0, gDimDefaultTexts.BalloonFirst);
    if (IsSplitOption(option)) balloon->SetItem(1, gDimDefaultTexts.BalloonSecond);
    // The balloon's own subtype decides here, not the option in the status line. A text-only
    // balloon is as wide as its text, so it is measured after SetItem has put the new text in.
    if (balloon->Header.SubType != BalloonDim::kTextOnly) {
      balloon->SetBalloonSize(gDefaultBalloonSize);
    } else if (const TextClass* text = balloon->GetItem(0)) {
      balloon->SetBalloonSize(text->MeasureWidth());
    }
    balloon->Regenerate();
    balloon->Draw(1);
  }
  BalloonBar_SetFields();
}

// BalloonRun installs this callback, but nothing needs doing while the two points are awaited.
void Balloon_OnEvent(InputEvent*, Pt3D, short) {}
