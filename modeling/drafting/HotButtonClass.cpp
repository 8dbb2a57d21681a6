#include "drafting/HotButtonClass.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/Log.h"
#include "base/Memory.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/core/UndoRecorder.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "math/Xform3D.h"

namespace {

void CopyText(char (&to)[HotButtonClass::kTextSize], const char* from) {
  std::memset(to, 0, sizeof to);
  if (from) std::strncpy(to, from, sizeof to - 1);
}

void WriteText(ModelStream* stream, short mode, const char (&text)[HotButtonClass::kTextSize]) {
  for (char c : text) ModelWriteChar(stream, mode, static_cast<std::int8_t>(c));
}

void ReadText(ModelStream* stream, short mode, char (&text)[HotButtonClass::kTextSize]) {
  for (char& c : text) c = static_cast<char>(ModelReadChar(stream, mode));
  text[HotButtonClass::kTextSize - 1] = '\0';
}

void HotButtonClassReplaySnapshot(EntData* entity, void* data, int length) {
  if (data && length == static_cast<int>(sizeof(HotButtonClass::OwnFields)))
    HotButtonClass::RestoreSnapshot(entity, *static_cast<const HotButtonClass::OwnFields*>(data));
}

bool HotButtonClassCaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* button = dynamic_cast<HotButtonClass*>(entity);
  if (!button || !data || !length) return false;
  auto* block = static_cast<HotButtonClass::OwnFields*>(MemAlloc(sizeof(HotButtonClass::OwnFields), kMemTagGeneral));
  if (!block) return false;
  *block = button->Own;
  *data = block;
  *length = static_cast<int>(sizeof(HotButtonClass::OwnFields));
  return true;
}

}  // namespace

HotButtonClass::HotButtonClass() { Header.SetKind(EntKind::kHotButton); }

HotButtonClass::HotButtonClass(const Pt3D& centre) : HotButtonClass() {
  AssignPoints(&centre, 1);
  Regenerate();
}

void HotButtonClass::SetLabel(const char* label) { CopyText(Own.Label, label); }

void HotButtonClass::SetLayerName(const char* name) { CopyText(Own.LayerName, name); }

short HotButtonClass::SaveData(ModelStream* stream, short mode, short) {
  const long field = ModelWriteLengthBegin(stream, mode);
  ModelWriteShort(stream, mode, kRecordVersion);
  WriteText(stream, mode, Own.Label);
  ModelWriteShort(stream, mode, Own.Width);
  ModelWriteLong(stream, mode, static_cast<std::int32_t>(Own.ActionFlags));
  ModelWriteShort(stream, mode, Own.ViewChoice);
  WriteText(stream, mode, Own.LayerName);
  ModelWriteLengthEnd(stream, mode, field);
  return kEntKeep;
}

short HotButtonClass::LoadData(ModelStream* stream, short mode) {
  if (mode == kEntLoadNothingMode || !stream) return kEntSkip;
  const long start = std::ftell(stream);
  const long available = ModelBytesLeft(stream);
  const long length = ModelReadLength(stream, mode);
  auto skip = [&](const char* why) -> short {
    Log::Warning(std::string("A hot button of the model file is skipped: ") + why + ".");
    if (start >= 0 && length > 0 && length <= available) std::fseek(stream, start + length, SEEK_SET);
    return kEntSkip;
  };
  if (length > available) return skip("the record is cut short");
  if (ModelReadShort(stream, mode) != kRecordVersion) return skip("unknown record version");
  OwnFields read;
  ReadText(stream, mode, read.Label);
  read.Width = ModelReadShort(stream, mode);
  read.ActionFlags = static_cast<std::uint32_t>(ModelReadLong(stream, mode));
  read.ViewChoice = ModelReadShort(stream, mode);
  ReadText(stream, mode, read.LayerName);
  if (ModelReadPastEnd(stream, mode)) return skip("the record is cut short");
  if (start >= 0 && length > 0 && std::ftell(stream) < start + length) std::fseek(stream, start + length, SEEK_SET);
  Own = read;
  return kEntKeep;
}

int HotButtonClass::RestoreSnapshot(EntData* entity, const OwnFields& fields) {
  auto* button = dynamic_cast<HotButtonClass*>(entity);
  if (!button || entity->Header.Kind != EntKind::kHotButton) return 0;
  button->Own = fields;
  return 1;
}

void HotButtonClass::UndoAction(int command, long data) {
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 6:
      undo->RecordPoints(this);
      undo->RecordCustom(this, &Own, static_cast<int>(sizeof Own), HotButtonClassReplaySnapshot, nullptr, HotButtonClassCaptureSnapshot);
      undo->RecordChange(this);
      break;
    case 1: undo->RecordPoints(this); break;
    case 2: undo->RecordChange(this); break;
    case 3: undo->RecordCreate(this, static_cast<int>(data)); break;
    case 5: undo->RecordFlag(this, static_cast<int>(data)); break;
    default: break;
  }
}

EntData* HotButtonClass::Copy(const Xform3D& xform) const {
  if (!HasCentre()) return nullptr;
  Pt3D centre;
  Xform3D::TransformPoint(&centre, Pts[0], xform);
  auto* copy = new (std::nothrow) HotButtonClass(centre);
  if (!copy) return nullptr;
  if (!copy->HasCentre()) {
    delete copy;
    return nullptr;
  }
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.Selected = 0;
  copy->Own = Own;
  copy->Regenerate();
  return copy;
}

bool HotButtonClass::Regenerate() {
  ComputeExtents(17);
  // The drafting assistant takes the centre afresh the next time it asks.
  DropSnapCache(this);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}
