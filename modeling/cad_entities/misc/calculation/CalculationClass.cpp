#include "cad_entities/misc/calculation/CalculationClass.h"

#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/stream/ModelCountedText.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelRecordSpan.h"

namespace {

constexpr short kRecordVersion = 1;
constexpr int kFirstUndoCommand = 1;
constexpr int kLastUndoCommand = 15;

std::optional<std::string> TextOf(const char* text) {
  if (!text) return std::nullopt;
  return std::string(text);
}

char* CopyText(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  auto* copy = static_cast<char*>(MemAlloc(static_cast<int>(text->size() + 1), kMemTagGeneral));
  if (copy) std::memcpy(copy, text->c_str(), text->size() + 1);
  return copy;
}

void ReplayTexts(EntData* entity, void* data, int length) {
  if (length == static_cast<int>(sizeof(CalculationUndoData)))
    CalculationUndoReplay(entity, static_cast<const CalculationUndoData*>(data));
}

void FreeTexts(void* data) {
  CalculationUndoFree(static_cast<CalculationUndoData*>(data));
  MemFree(data);
}

bool CaptureTexts(EntData* entity, void** data, int* length) {
  auto* calculation = dynamic_cast<CalculationClass*>(entity);
  if (!calculation || !data || !length) return false;
  auto* block = static_cast<CalculationUndoData*>(MemAlloc(sizeof(CalculationUndoData), kMemTagGeneral));
  if (!block) return false;
  *block = CalculationUndoCopy(*calculation);
  *data = block;
  *length = static_cast<int>(sizeof(CalculationUndoData));
  return true;
}

}  // namespace

CalculationClass::CalculationClass() { Header.SetKind(EntKind::kCalculation); }

CalculationClass::CalculationClass(const char* text1, const char* text2, const char* name) : CalculationClass() {
  Text1 = TextOf(text1);
  Text2 = TextOf(text2);
  if (name) SetName(name);
  const Pt3D origin{0, 0, 0};
  AssignPoints(&origin, 1);
}

short CalculationClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  ModelWriteCountedText(stream, mode, Text1);
  ModelWriteCountedText(stream, mode, Text2);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short CalculationClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const ModelRecordSpan span(stream, mode);
  const long end = span.End();
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A calculation of the model file is skipped: ") + why + ".");
    span.SkipToEnd();
    return kEntSkip;
  };
  if (!span.Fits()) return skip("the record is cut short");
  if (ModelReadShort(stream, mode) <= 0) return skip("unknown record version");
  std::optional<std::string> text1, text2;
  if (!ModelReadCountedText(stream, mode, end, &text1) || !ModelReadCountedText(stream, mode, end, &text2))
    return skip("a text does not fit the record");
  if (span.Overran(mode)) return skip("the record is cut short");
  span.SkipToEnd();
  Text1 = std::move(text1);
  Text2 = std::move(text2);
  return kEntKeep;
}

void CalculationClass::UndoAction(int command, long data) {
  if (command < kFirstUndoCommand || command > kLastUndoCommand) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  UndoRecorder* undo = gUndoRecorder;
  if (command == 6) {
    if (!undo) return;
    CalculationUndoData texts = CalculationUndoCopy(*this);
    // The recorder copies the block; the texts it points to become its own.
    if (!undo->RecordCustom(this, &texts, static_cast<int>(sizeof texts), ReplayTexts, FreeTexts, CaptureTexts))
      CalculationUndoFree(&texts);
    undo->RecordChange(this);
    return;
  }
  if (command == 1) {
    if (undo) undo->RecordChange(this);
    return;
  }
  RecordCommonUndo(this, command, data);
}

void CalculationClass::DrawGeometry(short mode) {
  if (const EntDrawFn hook = GetEntityDrawHook()) {
    hook(this, mode);
    return;
  }
  const EntityDrawing& drawing = GetEntityDrawing();
  if (!Pts || NumDefPts <= 0 || !drawing.arrow) return;
  if (drawing.pen) drawing.pen(this, mode == 1 && Header.Selected ? 10 : mode);
  drawing.arrow(Pts[0]);
}

CalculationUndoData CalculationUndoCopy(const CalculationClass& calculation) {
  return CalculationUndoData{CopyText(calculation.Text1), CopyText(calculation.Text2)};
}

int CalculationUndoReplay(EntData* entity, const CalculationUndoData* data) {
  auto* calculation = dynamic_cast<CalculationClass*>(entity);
  if (!data || !calculation) return 0;
  calculation->Text1 = TextOf(data->text1);
  calculation->Text2 = TextOf(data->text2);
  return 1;
}

void CalculationUndoFree(CalculationUndoData* data) {
  if (!data) return;
  MemFree(data->text1);
  MemFree(data->text2);
  data->text1 = data->text2 = nullptr;
}
