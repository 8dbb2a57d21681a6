/*
 * Exchanges the style and text records with the stream and turns a read text block into text
 * entities. Most exchange functions serve both directions, with the stream deciding whether a
 * field is filled or put out. Reading a style leaves it in the stream's pendingStyle, from where
 * ReadReference moves it into the stream's style table. That table owns the styles, while records,
 * runs and changes hold plain pointers into it, so the stream must outlive their use. ToEntity
 * comes last, once a record has been read in full.
 */
#include "files/tarvexread/OldTextRecords.h"

#include <cmath>
#include <memory>

#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/ExchangeFields.h"
#include "files/tarvexread/OldCurveRecords.h"
#include "files/tarvexread/PackedFields.h"
#include "files/tarvexread/RecordLoop.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace tarvex {
namespace {

constexpr std::int16_t kStyleClass = 36;
constexpr std::int16_t kTextClass = 35;
// A tab entry takes eleven bytes of the file at least; a style change two,
// a run five.
constexpr std::int64_t kSmallestTab = 11;
constexpr std::int64_t kSmallestChange = 2;
constexpr std::int64_t kSmallestRun = 5;

// Adds two byte counts but keeps a failure once there is one: (3, 5) gives 8, (-1, 5) and (3, -1)
// give -1. A chain of calls can thus be checked at its end.
int OldTextRecordsSum(int a, int b) { return a < 0 || b < 0 ? -1 : a + b; }

// On writing the length argument is not used, since the count comes from the text itself. On
// reading it is the length announced earlier in the record.
int ExchangeCounted(OldFormatStream& stream, std::string& text, std::int32_t length) {
  if (stream.Writing()) {
    auto n = static_cast<std::uint16_t>(text.size());
    return ExchangeFields(stream, "C", &n, text.data());
  }
  // The upper limit lets length + 1 still fit the 16-bit room below. The comparison with the bytes
  // left keeps a damaged length from causing a large allocation.
  if (length < 0 || length > 0xFFFE || length > BytesLeft(stream)) return -1;
  std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
  auto room = static_cast<std::uint16_t>(buffer.size());
  const int result = ExchangeFields(stream, "C", &room, buffer.data());
  // Room is passed by address, so the buffer is cut to the count the exchange left there before
  // the bytes are converted to UTF-8.
  buffer.resize(room);
  text = Cp1252ToUtf8(buffer);
  return result;
}

int ExchangeKindFields(StyleRecord& style, std::uint16_t version, OldFormatStream& stream) {
  // Writing takes the newest layout whatever version is passed in; only reading has to follow
  // older ones.
  const bool modern = stream.Writing() || version >= 3;
  switch (style.kind) {
    case StyleKind::kText: {
      auto fontLength = static_cast<std::int16_t>(style.fontName.size());
      int result = ExchangeFields(stream, "ffsss", &style.size, &style.secondSize, &style.styleBits,
                                  &style.textValue, &fontLength);
      if (result < 0) return result;
      // FontLength was filled by the call above when reading, so the name can only be exchanged
      // after it.
      result = OldTextRecordsSum(result, ExchangeCounted(stream, style.fontName, fontLength));
      if (stream.Writing() || version >= 2)
        result = OldTextRecordsSum(result, ExchangeFields(stream, "c", &style.textByte));
      // The font index is not part of the record. It is looked up from the name, and only after a
      // read that succeeded.
      if (stream.Reading() && result >= 0) style.fontIndex = FontTable::IdOfName(style.fontName);
      return result;
    }
    case StyleKind::kSpacing:
      return ExchangeFields(stream, modern ? "4x" : "4D", style.values.data());
    case StyleKind::kParagraph:
      return ExchangeFields(stream, modern ? "s5x" : "s5D", &style.alignment, style.values.data());
    case StyleKind::kTabs: {
      auto count = static_cast<std::int16_t>(style.tabs.size());
      // The head values lie in the file in the order 0, 2, 3, 1 of the array; both directions
      // depend on this order.
      int result = ExchangeFields(stream, "sffff", &count, &style.tabHead[0], &style.tabHead[2], &style.tabHead[3],
                                  &style.tabHead[1]);
      if (result < 0) return result;
      if (stream.Reading()) {
        // Bounds the allocation by what the file can still hold: with 100 bytes left, at most 100
        // / 11 = 9 entries are accepted.
        if (count < 0 || count > BytesLeft(stream) / kSmallestTab) return -1;
        style.tabs.assign(static_cast<std::size_t>(count), {});
      }
      for (StyleRecord::TabEntry& t : style.tabs) {
        result = OldTextRecordsSum(result, ExchangeFields(stream, "5f2s2f", t.a.data(), t.b.data(), t.c.data()));
        if (stream.Writing() || version >= 4)
          result = OldTextRecordsSum(result, ExchangeFields(stream, "sfs6f", &t.d, &t.e, &t.f, t.g.data()));
        if (result < 0) return result;
      }
      return result;
    }
    default: return -1;
  }
}

}  // namespace

// Zero means a kind that has no body; Write relies on this to put out -1 instead of the kind.
std::uint32_t StyleRecord::KindFlag() const {
  switch (kind) {
    case StyleKind::kText: return 0x300;
    case StyleKind::kSpacing: return 0x100;
    case StyleKind::kParagraph: return 0x200;
    case StyleKind::kTabs: return 0x400;
    default: return 0;
  }
}

void StyleRecord::Read(OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kStyleClass, 4);
  if (!stream.Reading()) return;
  std::int16_t kind = 0;
  std::int32_t nameLength = 0;
  if (ExchangeFields(stream, "si", &kind, &nameLength) < 0) return;
  // The style is built locally and handed over only at the end, so a read that fails part way
  // leaves no half-filled pending style.
  auto style = std::make_unique<StyleRecord>();
  if (nameLength != 0) {
    std::string name;
    if (ExchangeCounted(stream, name, nameLength) < 0) return;
    style->name = name;
  }
  // Checked only after the name has been consumed. A kind of -1, as Write puts out for an unknown
  // kind, ends here without a style.
  if (kind < StyleKind::kText || kind > StyleKind::kTabs) return;
  style->kind = kind;
  if (ExchangeKindFields(*style, version, stream) < 0) return;
  stream.pendingStyle = std::move(style);
}

int StyleRecord::Write(StyleRecord& style, OldFormatStream& stream) {
  const std::uint16_t version = ClassVersion(stream, kStyleClass, 4);
  auto kind = static_cast<std::int16_t>(style.KindFlag() ? style.kind : -1);
  auto nameLength = static_cast<std::int16_t>(style.name ? style.name->size() : 0);
  int result = ExchangeFields(stream, "ss", &kind, &nameLength);
  if (nameLength != 0) result = OldTextRecordsSum(result, ExchangeCounted(stream, *style.name, nameLength));
  if (kind < 0) return result;
  return OldTextRecordsSum(result, ExchangeKindFields(style, version, stream));
}

StyleRecord* StyleTable::ReadReference(OldFormatStream& stream) {
  std::int32_t number = 0;
  if (ExchangeFields(stream, "l", &number) < 0) return nullptr;
  const auto count = static_cast<std::int32_t>(stream.styles.size());
  if (number < 0 || number > count) return nullptr;
  // Numbers start at 1, so number 1 is styles[0]. The entry may be null when its record gave no
  // style.
  if (number > 0) return static_cast<StyleRecord*>(stream.styles[static_cast<std::size_t>(number - 1)].get());
  // Cleared first, so that a style left over from an earlier record cannot be taken for this one.
  stream.pendingStyle.reset();
  std::int16_t status = 0;
  ReadNextRecord(stream, status);
  std::unique_ptr<StreamOwned> taken = std::move(stream.pendingStyle);
  auto* style = dynamic_cast<StyleRecord*>(taken.get());
  // An object that is not a style is dropped, yet its empty slot is still added below. Without the
  // slot, later references by number would point one entry off.
  if (!style) taken.reset();
  stream.styles.push_back(std::move(taken));
  return style;
}

int StyleTable::WriteReference(StyleRecord* style, OldFormatStream& stream) {
  std::int32_t zero = 0;
  int result = ExchangeFields(stream, "l", &zero);
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, kStyleClass, true)));
  // A null style goes out as this default one, which is of the text kind with size 0 and an empty
  // font name. It therefore reads back as a real style, not as null.
  StyleRecord empty;
  result = OldTextRecordsSum(result, StyleRecord::Write(style ? *style : empty, stream));
  EndBlock(stream, true);
  return result;
}

void TextRecord::Init(std::int16_t code, TextRecord& record) {
  record = TextRecord();
  GObjectHeader::Init(static_cast<std::uint16_t>(code), record.header);
}

int TextRecord::Exchange(TextRecord& record, OldFormatStream& stream) {
  ClassVersion(stream, kTextClass, 1);
  int result = GObjectHeader::Exchange(record.header, stream);
  // Only these two bits are written. On reading the variable is overwritten and merged into
  // textFlags further down.
  std::int32_t flags = record.textFlags & 0x1100;
  std::int32_t runCount = 1;
  result =
      OldTextRecordsSum(result, ExchangeFields(stream, "16dxxs3dii", record.frame.data(), &record.width, &record.depth,
                                               &flags, &record.insertPoint.x, &record.extra, &runCount));
  if (result < 0) return result;
  if (stream.Writing()) {
    result = OldTextRecordsSum(result, StyleTable::WriteReference(record.style, stream));
    TextRun empty;
    TextRun& run = record.runs.empty() ? empty : record.runs.front();
    result = OldTextRecordsSum(result, StyleTable::WriteReference(run.style, stream));
    // The two -1 values fill the fields the reading branch takes into its ignored array.
    std::int32_t none = -1, changes = 1, length = static_cast<std::int32_t>(run.characters.size());
    result = OldTextRecordsSum(result, ExchangeFields(stream, "iiii", &none, &none, &changes, &length));
    TextRun::Change first = run.changes.empty() ? TextRun::Change{} : run.changes.front();
    result = OldTextRecordsSum(result, StyleTable::WriteReference(first.style, stream));
    result = OldTextRecordsSum(result, ExchangeFields(stream, "i", &first.position));
    return OldTextRecordsSum(result, ExchangeCounted(stream, run.characters, length));
  }
  // An infinite width is capped here too; a NaN passes the comparison and is turned down later by
  // ToEntity.
  if (record.width > 1e15) record.width = 1e15;
  record.textFlags |= static_cast<std::uint16_t>(flags);
  record.style = StyleTable::ReadReference(stream);
  if (runCount < 0 || runCount > BytesLeft(stream) / kSmallestRun) return -1;
  for (std::int32_t r = 0; r < runCount && !stream.endOfData; ++r) {
    TextRun run;
    run.style = StyleTable::ReadReference(stream);
    std::int32_t ignored[2] = {}, changes = 0, length = 0;
    if (ExchangeFields(stream, "iiii", &ignored[0], &ignored[1], &changes, &length) < 0) return -1;
    // A -1 in either count marks a run without content: nothing more follows for it, and it is not
    // added to the runs.
    if (changes == -1 || length == -1) continue;
    if (changes < 0 || length < 0 || changes > BytesLeft(stream) / kSmallestChange) return -1;
    for (std::int32_t c = 0; c < changes; ++c) {
      TextRun::Change change;
      change.style = StyleTable::ReadReference(stream);
      if (ExchangeFields(stream, "i", &change.position) < 0) return -1;
      run.changes.push_back(change);
    }
    if (ExchangeCounted(stream, run.characters, length) < 0) return -1;
    record.runs.push_back(std::move(run));
    record.hasRuns = 1;
  }
  // The run loop also stops quietly when the data ends, so the end is reported as a failure here.
  return stream.endOfData ? -1 : result;
}

bool TextRecord::ToEntity(TextRecord& record) {
  for (const double v : record.frame)
    if (!std::isfinite(v)) return false;
  if (!IsUsablePoint(record.insertPoint) || !std::isfinite(record.width)) return false;
  const Pt3D x = record.Column(0), y = record.Column(1), n = record.Column(2), top = record.Column(3);
  double offset = 0, lastSize = 1.0;
  bool made = false;
  for (TextRun& run : record.runs) {
    const StyleRecord* change = run.changes.empty() ? nullptr : run.changes.front().style;
    if (run.characters.empty()) {
      // A run without characters makes no entity but still moves the following lines on, like a
      // blank line.
      if (change && std::isfinite(change->size) && change->size >= 0) offset += change->size;
      continue;
    }
    auto* text = new (std::nothrow) TextClass(record.insertPoint);
    if (!text) continue;
    text->SetText(run.characters);
    if (change) {
      if (change->fontIndex >= 0) text->SetFontId(change->fontIndex);
      double size = change->size;
      if (!std::isfinite(size) || size < 0 || size > 2147483647.0) size = lastSize;
      text->SetSize(size, true);
      // Only taken while nothing has been stacked yet, so the fallback is the size of the first
      // line: sizes 5, 3 and NaN become 5, 3 and 5.
      if (offset == 0) lastSize = size;
      offset += size;
      Pt3D position = top;
      if (y.Length() > 0) position = top - offset * y.Normalized();
      if (run.style) {
        const double w = text->MeasureWidth();
        const Pt3D along = x.Length() > 0 ? x.Normalized() : Pt3D(1, 0, 0);
        // The spare width is put before the text: with a width of 10 and a text of 4, right
        // alignment shifts by 6 and centring by 3.
        if (run.style->alignment == 1) position += (record.width - w) * along;
        if (run.style->alignment == 2) position += (record.width / 2 - w / 2) * along;
        if (IsUsablePoint(position)) text->AssignPoints(&position, 1);
        text->SetStyleBits(static_cast<std::uint8_t>(change->styleBits & 0xFF));
      }
    }
    Pt3D axis1, axis2;
    if (n.Length() > 0 && x.Length() > 0 && Pt3DAxesFromDirection(n, &axis1, &axis2)) {
      // The angle is that of the X column against the reference axis derived from the normal,
      // measured about the normal. A frame without a usable normal or X leaves the angle alone.
      const double angle = Pt3DAngleDegrees(axis1, Pt3D(), x, n.Normalized());
      if (std::isfinite(angle)) text->SetAngle(static_cast<float>(angle));
      // An unturned text without a font of its own takes the default one.
      if (std::fabs(angle) < 0.000036 && text->GetFontIndex() == 0) text->SetFontId(GetDefaultFontIndex());
    }
    text->Regenerate();
    // The call stands before the "|| made" so that it runs for each text, also after one has
    // succeeded.
    made = ApplyGraphicAttributes(text, record.header) || made;
  }
  return made;
}

}  // namespace tarvex
