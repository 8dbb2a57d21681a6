// The feature control frame inside the dimension record. Each block starts
// with a version short that is always 1 and read without testing.
#include <cstring>
#include <memory>
#include <new>

#include "dimensions/GDTDim.h"
#include "files/stream/ModelStream.h"

namespace {

// Writes a frame record to a model stream and reads it back as one fixed sequence of fields.
// SaveFrameData and LoadFrameData handle the callout fields and hand the two rows to WriteRow and
// ReadRow. Nothing here marks the single fields, so both directions must change together, in order
// and in type. Failures are gathered rather than acted on at once: Writer keeps them in ok, and
// reading is checked once at the end.
constexpr std::int16_t kBlockVersion = 1;

struct Writer {
  ModelStream* stream;
  short mode;
  bool ok = true;
  // The write stands before && ok, so it is still attempted after a failure, and ok never returns
  // to true.
  void Short(std::int16_t v) { ok = ModelWriteShort(stream, mode, v) && ok; }
  // Any nonzero value is stored as true and reads back as 1, so a -1 would not survive the trip.
  void Flag(std::int16_t v) { ok = ModelWriteBool(stream, mode, v != 0) && ok; }
  void Double(double v) { ok = ModelWriteDouble(stream, mode, v) && ok; }
  void Letters(const std::array<char, GDTDatumRef::kLettersSize>& letters) {
    char text[GDTDatumRef::kLettersSize] = {};
    // Copies three characters and leaves the fourth zero, so the string ends even if the array
    // holds no terminator.
    std::memcpy(text, letters.data(), GDTDatumRef::kLettersSize - 1);
    ok = ModelWriteString(stream, mode, text) && ok;
  }
};

struct Reader {
  ModelStream* stream;
  short mode;
  std::int16_t Short() { return ModelReadShort(stream, mode); }
  std::int16_t Flag() { return ModelReadBool(stream, mode) ? 1 : 0; }
  double Double() { return ModelReadDouble(stream, mode); }
  void Letters(std::array<char, GDTDatumRef::kLettersSize>& letters) {
    // Cleared first so that nothing older remains behind a shorter string.
    letters.fill('\0');
    ModelReadString(stream, mode, letters.data(), static_cast<int>(letters.size()));
  }
};

void WriteRow(Writer& w, const GDTFrameRow& row) {
  w.Short(kBlockVersion);
  w.Short(row.Characteristic);
  w.Short(row.DiameterZone);
  w.Double(row.Tolerance);
  w.Short(row.MaterialCondition);
  w.Short(row.RowModifier);
  w.Short(row.ProjectedZone);
  w.Double(row.ProjectedHeight);
  w.Short(kBlockVersion);
  w.Short(row.UnitBasis.Kind);
  w.Double(row.UnitBasis.FirstSize);
  w.Double(row.UnitBasis.SecondSize);
  for (const GDTDatumRef& datum : row.Datums) {
    w.Short(kBlockVersion);
    w.Short(datum.Kind);
    w.Letters(datum.FirstLetters);
    w.Letters(datum.SecondLetters);
    w.Short(datum.FirstModifier);
    w.Short(datum.SecondModifier);
  }
}

void ReadRow(Reader& r, GDTFrameRow& row) {
  r.Short();
  row.Characteristic = r.Short();
  row.DiameterZone = r.Short();
  row.Tolerance = r.Double();
  row.MaterialCondition = r.Short();
  row.RowModifier = r.Short();
  row.ProjectedZone = r.Short();
  row.ProjectedHeight = r.Double();
  r.Short();
  row.UnitBasis.Kind = r.Short();
  row.UnitBasis.FirstSize = r.Double();
  row.UnitBasis.SecondSize = r.Double();
  for (GDTDatumRef& datum : row.Datums) {
    r.Short();
    datum.Kind = r.Short();
    r.Letters(datum.FirstLetters);
    r.Letters(datum.SecondLetters);
    datum.FirstModifier = r.Short();
    datum.SecondModifier = r.Short();
  }
}

}  // namespace

short GDTDim::SaveFrameData(const DimenClass& dimension, ModelStream* stream, short mode) {
  static const GDTFrameData kEmpty;
  // A frame that lost its record is written as the default one, so that the
  // record keeps the layout its version promises.
  const GDTFrameData& f = dimension.FrameData ? *dimension.FrameData : kEmpty;
  Writer w{stream, mode};
  // Two version shorts in a row open the record, and LoadFrameData skips both.
  w.Short(kBlockVersion);
  w.Short(kBlockVersion);
  w.Flag(f.LeaderShown);
  w.Flag(f.NoSizeCallout);
  w.Short(f.ToleranceType);
  w.Short(f.Count);
  w.Short(f.FeatureSymbol);
  w.Double(f.Value);
  w.Double(f.Upper);
  w.Double(f.Lower);
  w.Short(f.RangeWord);
  w.Short(f.CalloutModifier);
  w.Flag(f.Reference);
  w.Short(f.FrameKind);
  w.Flag(f.AllAround);
  WriteRow(w, f.Rows[0]);
  if (w.ok) WriteRow(w, f.Rows[1]);
  return w.ok ? kEntKeep : kEntSkip;
}

short GDTDim::LoadFrameData(DimenClass& dimension, ModelStream* stream, short mode) {
  std::unique_ptr<GDTFrameData> f(new (std::nothrow) GDTFrameData);
  if (!f) return 102;
  Reader r{stream, mode};
  r.Short();
  r.Short();
  f->LeaderShown = r.Flag();
  f->NoSizeCallout = r.Flag();
  f->ToleranceType = r.Short();
  f->Count = r.Short();
  f->FeatureSymbol = r.Short();
  f->Value = r.Double();
  f->Upper = r.Double();
  f->Lower = r.Double();
  f->RangeWord = r.Short();
  f->CalloutModifier = r.Short();
  f->Reference = r.Flag();
  f->FrameKind = r.Short();
  f->AllAround = r.Flag();
  ReadRow(r, f->Rows[0]);
  ReadRow(r, f->Rows[1]);
  // The new record reaches the dimension only past this test, so a short stream leaves the former
  // frame in place. FrameOrigin and Sizes are not read and stay zero until Layout runs.
  if (ModelReadPastEnd(stream, mode)) return kEntSkip;
  dimension.FrameData = std::move(f);
  return kEntKeep;
}
