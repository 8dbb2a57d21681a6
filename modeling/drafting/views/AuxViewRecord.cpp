// The drawing view's record in the native model file.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "drafting/PictClass.h"
#include "drafting/views/AuxViewCamera.h"
#include "drafting/views/AuxViewClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// LoadData declines records above this number, so a new field needs a higher one and a matching
// version test in both saving and loading.
constexpr short kNewestRecord = 7;

// File version 8, for example, gets record 3, which has pen styles but no scale flag, picture or
// separate pass modes. Records 4 to 6 are not chosen here, though SaveRecordVersion and LoadData
// still handle them.
std::int16_t VersionForFile(short fileVersion) {
  if (fileVersion >= 9) return 7;
  if (fileVersion >= 6) return 3;
  return 2;
}

// Older records carry one mode code for both passes.
void SplitMode(std::int16_t k, AuxViewData* d) {
  // Code 5 becomes second pass 5 with an empty first pass, 18 fills both passes, and a code such
  // as 4 goes to the first pass alone.
  if (k == 2 || k == 3 || k == 5 || k == 17 || k == 19) {
    d->Pass2Mode = k;
    d->Pass1Mode = 0;
  } else if (k == 18) {
    d->Pass2Mode = 18;
    d->Pass1Mode = AuxMode::kKernelHiddenLines;
  } else {
    d->Pass2Mode = 0;
    d->Pass1Mode = k;
  }
}

}  // namespace

std::int16_t AuxViewClass::RecordVersionFor(short fileVersion) { return VersionForFile(fileVersion); }

short AuxViewClass::SaveData(ModelStream* s, short mode, short fileVersion) {
  return SaveRecordVersion(s, mode, fileVersion, RecordVersionFor(fileVersion));
}

// The order of the writes is the format: LoadData reads the same fields in the same order under
// the same version tests. The tests follow the position in the stream, not the version number, so
// they must not be sorted.
short AuxViewClass::SaveRecordVersion(ModelStream* s, short mode, short fileVersion, std::int16_t version) {
  const long field = ModelWriteLengthBegin(s, mode);
  ModelWriteShort(s, mode, version);
  ModelWriteSectionBegin(s, mode, "AuxView");
  for (double v : {data.ModelLeft, data.ModelRight, data.ModelBottom, data.ModelTop, data.Scale})
    ModelWriteDouble(s, mode, v);
  std::int16_t writtenMode = data.Mode;
  // Record 2 knows a single hidden-line code, so modes 2 to 6 are folded into it. Only the written
  // value changes; data.Mode stays.
  if (version == 2 && writtenMode >= 2 && writtenMode <= 6) writtenMode = AuxMode::kKernelHiddenLines;
  for (std::int16_t v : {data.Reserved, data.AutoFit, data.FillBackground, data.ShowFrame, data.ShowLabel,
                         data.ReverseDirection, writtenMode, static_cast<std::int16_t>(data.Settled),
                         data.CutOrientation, data.HatchSection, data.NoSectionSolids, data.FlattenToPlane})
    ModelWriteShort(s, mode, v);
  for (double v : {data.LineWidth, data.Reserved2, data.Simplify, data.RegenState}) ModelWriteDouble(s, mode, v);
  if (version >= 7) {
    ModelWriteShort(s, mode, data.Pass2Mode);
    ModelWriteShort(s, mode, data.Pass1Mode);
  }
  if (version >= 5) ModelWriteShort(s, mode, data.ShowScale);
  WriteAuxViewCamera(s, mode, fileVersion, *this);
  if (version >= 2)
    for (double v : {data.SheetNormal.x, data.SheetNormal.y, data.SheetNormal.z}) ModelWriteDouble(s, mode, v);
  if (version >= 3)
    for (std::uint8_t b : data.LineStyles) ModelWriteShort(s, mode, b);
  if (version >= 4) {
    // A deleted view is saved without its picture. The flag is still written, because the reader
    // expects it from record 4 on.
    const bool picture = data.Image && !Header.Deleted;
    ModelWriteULong(s, mode, picture ? 1u : 0u);
    if (picture) {
      if (version >= 6)
        data.Image->Save(s, mode, fileVersion);
      else  // the class data alone, as the files of those records held it
        data.Image->SaveData(s, mode, fileVersion < 8 ? fileVersion : 8);
    }
  }
  ModelWriteSectionEnd(s, mode);
  ModelWriteLengthEnd(s, mode, field);
  return kEntKeep;
}

// A record that cannot be read whole is declined: the reader keeps it as it
// stands, never as half a view.
short AuxViewClass::LoadData(ModelStream* s, short mode) {
  if (mode == kEntLoadNothingMode || !s) return kEntSkip;
  const int level = ModelTextSectionLevel();
  const auto decline = [&] {
    // Sections left open must not change how the records after this one,
    // or this one read again as it stands, are read.
    while (ModelStreamIsText(mode) && ModelTextSectionLevel() > level) ModelTextSectionEnd(nullptr);
    return kEntSkip;
  };
  const long length = ModelReadLength(s, mode);
  if (length <= 0) return decline();
  const std::int16_t version = ModelReadShort(s, mode);
  if (version < 1 || version > kNewestRecord || ModelReadPastEnd(s, mode)) return decline();
  // Everything is read into this local block, so a decline at any later point leaves the view's
  // own data, camera and picture as they were.
  AuxViewData d;
  ModelReadSectionBegin(s, mode);
  for (double* v : {&d.ModelLeft, &d.ModelRight, &d.ModelBottom, &d.ModelTop, &d.Scale}) *v = ModelReadDouble(s, mode);
  // Read only to keep the stream in step; the loaded view is set to settled whatever the file
  // says.
  std::int16_t settled = 1;
  for (std::int16_t* v : {&d.Reserved, &d.AutoFit, &d.FillBackground, &d.ShowFrame, &d.ShowLabel,
                          &d.ReverseDirection, &d.Mode, &settled, &d.CutOrientation, &d.HatchSection,
                          &d.NoSectionSolids, &d.FlattenToPlane})
    *v = ModelReadShort(s, mode);
  for (double* v : {&d.LineWidth, &d.Reserved2, &d.Simplify, &d.RegenState}) *v = ModelReadDouble(s, mode);
  if (version >= 7) {
    d.Pass2Mode = ModelReadShort(s, mode);
    d.Pass1Mode = ModelReadShort(s, mode);
  } else {
    // Runs after Mode has been read and derives both pass modes from it.
    SplitMode(d.Mode, &d);
  }
  if (version >= 5) d.ShowScale = ModelReadShort(s, mode);
  std::unique_ptr<CameraRecord> camera = ReadAuxViewCamera(s, mode);
  if (!camera) return decline();
  if (version >= 2)
    for (double* v : {&d.SheetNormal.x, &d.SheetNormal.y, &d.SheetNormal.z}) *v = ModelReadDouble(s, mode);
  if (version >= 3) {
    for (std::uint8_t& b : d.LineStyles) b = static_cast<std::uint8_t>(ModelReadShort(s, mode));
  } else {
    // Records before 3 hold no pens, so they follow from the mode: mode 10 gives 255, 255, 0, 255,
    // 0 and mode 11 gives 255, 0, 255, 255, 0.
    d.LineStyles = {255, static_cast<std::uint8_t>(d.Mode == 10 ? 255 : 0),
                    static_cast<std::uint8_t>(d.Mode == 11 ? 255 : 0), 255, 0};
  }
  // Owned here until the whole record is accepted, so each decline below frees it.
  std::unique_ptr<PictClass> picture;
  if (version >= 4 && ModelReadULong(s, mode) != 0) {
    picture.reset(new (std::nothrow) PictClass);
    if (!picture || picture->Failed()) return decline();
    const short read = version >= 6 ? picture->Load(s, mode) : picture->LoadData(s, mode);
    if (read != kEntKeep || picture->Failed()) return decline();
  }
  ModelReadSectionEnd(s, mode);
  // The last check before the view is changed; a record cut short anywhere in its fields must not
  // get past it.
  if (ModelReadPastEnd(s, mode)) return decline();

  // Read whole: the view takes it.
  delete data.Camera;
  // The old picture is freed here because the assignment of the block below overwrites its
  // pointer.
  delete data.Image;
  // The camera has to be taken while the local pointer still holds the record; the move into
  // cameraRecord below empties it.
  d.Camera = TakeAuxViewCamera(camera.get());
  d.Image = picture.release();
  d.Settled = 1;
  d.Active = 0;
  data = d;
  cameraRecord = std::move(camera);
  return kEntKeep;
}
