/*
 * Converts the sheet between paper and model sizes, keeps text and dimension heights constant on
 * paper, and stores the sheet in the model stream. Each family of heights has a switch and a
 * reference scale, which is the scale its heights were last brought to. SetScale changes neither,
 * so RescaleText and RescaleDimensionText have to be called after it for the heights to follow.
 * The installed scaler does the work on the entities. The stored record holds neither the two
 * switches nor the reference scales.
 */
#include "display/view/PageSetup.h"

#include <string>

#include "base/Log.h"

namespace {

constexpr std::int16_t kPageSetupVersion = 1;
constexpr std::int16_t kPageOptionsVersion = 1;
constexpr short kRead = 101;
constexpr short kOtherVersion = 100;
// Reference scales this close to 1 need no undoing.
constexpr double kUnitScaleSlack = 0.0001;

PageTextScaler gTextScaler = nullptr;
PageOrientationHook gOrientationHook = nullptr;

}  // namespace

void SetPageTextScaler(PageTextScaler scaler) { gTextScaler = scaler; }
void SetPageOrientationHook(PageOrientationHook hook) { gOrientationHook = hook; }

short PageOptions::Write(ModelStream* stream, short kind) const {
  short ok = ModelWriteShort(stream, kind, kPageOptionsVersion);
  for (bool value : values_) ok &= ModelWriteBool(stream, kind, value);
  return ok;
}

short PageOptions::Read(ModelStream* stream, short kind) {
  // The version number is already taken from the stream when this returns, and the five switches
  // keep the values they had.
  if (ModelReadShort(stream, kind) != kPageOptionsVersion) return kOtherVersion;
  for (bool& value : values_) value = ModelReadBool(stream, kind);
  return kRead;
}

double PageSetup::GetScaledPageSize(double* height, double* width, double useScale) const {
  // The negated comparison also sends NaN to the setup's own scale. At scale 0.5 an automatic
  // height of -10.5 comes out as 10.5 / 0.5 = 21 in the model.
  if (!(useScale > 0)) useScale = scale;
  // A scale of 0 stored in a damaged file gives the unscaled page rather
  // than an infinite one.
  const double divisor = useScale > 0 ? useScale : 1.0;
  if (height) *height = GetHeight(true) / divisor;
  if (width) *width = GetWidth(true) / divisor;
  return useScale;
}

void PageSetup::SetLandscape(short value) {
  landscape = value;
  if (gOrientationHook) gOrientationHook(value != 0);
}

void PageSetup::Rescale(short kind, bool on, double& referenceScale, bool undo) {
  if (!on) return;
  if (undo && referenceScale > 1.0 - kUnitScaleSlack && referenceScale < 1.0 + kUnitScaleSlack) return;
  // Heights already at this scale are left alone, so calling again with an unchanged scale does
  // not multiply them twice.
  if (!undo && referenceScale == scale) return;
  if (!undo && !(scale > 0)) {
    Log::Warning("Text heights were not rescaled: the drawing scale is not above 0.");
    return;
  }
  // Heights in the model grow as the scale shrinks. From reference 1 to scale 0.5 the factor is 1
  // / 0.5 = 2 and the reference becomes 0.5; undoing then multiplies by 0.5 and sets the reference
  // back to 1.
  const double by = undo ? referenceScale : referenceScale / scale;
  if (gTextScaler) {
    gTextScaler(kind, by);
  } else {
    Log::Trace("Text heights were not rescaled: no entity of kind " + std::to_string(kind) +
               " can change its height yet.");
  }
  referenceScale = undo ? 1.0 : scale;
}

void PageSetup::RescaleDimensionText(bool undo) {
  Rescale(kDimensionKind, scaleDimensionText, dimensionReferenceScale, undo);
}

void PageSetup::RescaleText(bool undo) { Rescale(kTextKind, scaleText, textReferenceScale, undo); }

// Works out one factor per family from the two reference scales, counting a family that is
// switched off as scale 1. With a reference of 0.5 now and the switch off before, the factor is
// 0.5 / 1, which halves the doubled heights. This record's own fields stay as they are.
void PageSetup::RestoreScaledHeights(const PageSetup& before) const {
  const struct {
    short kind;
    bool on, wasOn;
    double reference, wasReference;
  } families[] = {{kDimensionKind, scaleDimensionText, before.scaleDimensionText, dimensionReferenceScale,
                   before.dimensionReferenceScale},
                  {kTextKind, scaleText, before.scaleText, textReferenceScale, before.textReferenceScale}};
  for (const auto& f : families) {
    // Heights under a reference scale r are the heights at scale 1 over r.
    const double now = f.on ? f.reference : 1.0, was = f.wasOn ? f.wasReference : 1.0;
    if (!(now > 0) || !(was > 0)) continue;
    const double by = now / was;
    if (by > 1.0 - kUnitScaleSlack && by < 1.0 + kUnitScaleSlack) continue;
    if (gTextScaler) gTextScaler(f.kind, by);
  }
}

// On: the switch first, then the heights follow the scale. Off: the
// heights go back to scale 1 while the switch still allows it.
void PageSetup::Switch(short kind, bool on, bool& flag, double& referenceScale) {
  // Setting a switch to the state it already has must not touch the heights, so it ends here.
  if (on == flag) return;
  if (on) flag = true;
  Rescale(kind, flag, referenceScale, !on);
  flag = on;
}

void PageSetup::SetScaleDimensionText(bool on) {
  Switch(kDimensionKind, on, scaleDimensionText, dimensionReferenceScale);
}

void PageSetup::SetScaleText(bool on) { Switch(kTextKind, on, scaleText, textReferenceScale); }

short PageSetup::Write(ModelStream* stream, short kind, short fileVersion) const {
  if (!stream) return 0;
  // Reports 101 although nothing goes into the stream, so skipping the record for an old file does
  // not look like a failure.
  if (fileVersion <= 1) return kRead;
  // The fields carry no tags: their order and types here must match Read exactly, or everything
  // after the first difference is misread.
  ModelWriteShort(stream, kind, kPageSetupVersion);
  origin.Write(stream, kind);
  ModelWriteLong(stream, kind, spare);
  ModelWriteDouble(stream, kind, factor);
  for (bool flag : {pageShown, switchB, switchC, switchD}) ModelWriteBool(stream, kind, flag);
  ModelWriteDouble(stream, kind, margin);
  ModelWriteBool(stream, kind, landscape != 0);
  ModelWriteDouble(stream, kind, pageWidth);
  ModelWriteDouble(stream, kind, pageHeight);
  ModelWriteDouble(stream, kind, scale);
  options.Write(stream, kind);
  return kRead;
}

short PageSetup::Read(ModelStream* stream, short kind) {
  if (!stream) return 0;
  if (ModelReadShort(stream, kind) != kPageSetupVersion) return kOtherVersion;
  // Read into a copy: a record cut short by a sub-record of another version
  // still takes the fields before it, as they were stored.
  PageSetup read(*this);
  read.origin.Read(stream, kind);
  read.spare = ModelReadLong(stream, kind);
  read.factor = ModelReadDouble(stream, kind);
  for (bool* flag : {&read.pageShown, &read.switchB, &read.switchC, &read.switchD}) *flag = ModelReadBool(stream, kind);
  read.margin = ModelReadDouble(stream, kind);
  // Set directly and not through SetLandscape, so reading a file does not call the orientation
  // hook.
  read.landscape = ModelReadBool(stream, kind) ? 1 : 0;
  read.pageWidth = ModelReadDouble(stream, kind);
  read.pageHeight = ModelReadDouble(stream, kind);
  read.scale = ModelReadDouble(stream, kind);
  const short options = read.options.Read(stream, kind);
  *this = read;
  spare = read.spare;
  // The result is that of the options alone: 100 here still means that the page fields before them
  // were taken over.
  return options;
}
