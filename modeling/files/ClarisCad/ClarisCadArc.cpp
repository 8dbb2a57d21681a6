// The arc record: Macintosh angles (clockwise from 12 o'clock) become
// counter-clockwise angles from the x axis; the rotated form takes its
// centre from the fourth and eighth point of the ring that follows it.
#include "files/ClarisCad/ClarisCadDecoders.h"

namespace ClarisCad {

namespace {

constexpr std::size_t kArcRecordSize = 52;
constexpr std::size_t kExtendedArcOffset = 28;
constexpr std::size_t kRingOffset = 80;
constexpr std::size_t kRingSize = 64;
constexpr Fx kDegrees360 = Fx{360} << 16;
constexpr Fx kDegrees450 = Fx{450} << 16;

}  // namespace

void DecodeArc(ClarisCadReader& reader, const RecordHeader& header, std::int16_t layer, EntityList& target) {
  if (header.Bit(RecordBit::kSkipped)) return;
  const bool extended = header.Bit(RecordBit::kExtended);
  const auto block = RecordBlock(reader, header, extended ? kRingOffset + kRingSize : kArcRecordSize);
  if (!block) return;
  auto arc = std::make_unique<EntArc>();
  SetCommonAttributes(reader, header, layer, *arc);
  const ByteView record = extended ? block->From(kExtendedArcOffset) : *block;
  const Fx a = record.I32(12), s = record.I32(16);
  const FixedPt start = record.Point(20), end = record.Point(28);
  const FixedRect r = record.Rect(36);
  Fx centreH = (Fx{r.left} + r.right + 1) >> 1, centreV = (Fx{r.top} + r.bottom + 1) >> 1;
  const Fx horizontal = Fx{r.right} - centreH, vertical = Fx{r.bottom} - centreV;
  const Fx p = reader.PenOffset(header);
  const Fx toV = Fx{header.rect.top} + p, toH = Fx{header.rect.left} + p;
  if (extended) {
    arc->rotation = static_cast<float>(FixedValue(block->I32(12)));
    const FixedPt k4 = block->Point(kRingOffset + 3 * 8), k8 = block->Point(kRingOffset + 7 * 8);
    centreH = (Fx{k4.h} + toH + Fx{k8.h} + toH) >> 1;
    centreV = (Fx{k4.v} + toV + Fx{k8.v} + toV) >> 1;
  } else {
    centreH += toH;
    centreV += toV;
  }
  arc->centre = Inches(centreH, centreV);
  arc->start = Inches(Fx{start.h} + toH, Fx{start.v} + toV);
  arc->end = Inches(Fx{end.h} + toH, Fx{end.v} + toV);
  Fx first = kDegrees450 - (a + s);
  if (first > kDegrees360) first -= kDegrees360;
  if (first < 0) first += kDegrees360;
  Fx last = first + s;
  if (last > kDegrees360) last -= kDegrees360;
  arc->startAngle = static_cast<float>(FixedValue(first));
  arc->sweep = static_cast<float>(FixedValue(s));
  arc->endAngle = static_cast<float>(FixedValue(last));
  arc->horizontalRadius = InchLength(horizontal);
  arc->verticalRadius = InchLength(vertical);
  target.Add(std::move(arc));
}

}  // namespace ClarisCad
