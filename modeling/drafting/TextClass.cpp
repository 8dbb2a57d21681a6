/*
 * Holds the state of a text entity and keeps what is derived from it in step. Own carries the
 * stored fields, while Glyphs is a cache that changes of characters, font or angle empty and
 * Regenerate rebuilds together with the extents. Transform changes points, axes and height and
 * then regenerates; Copy duplicates the fields and passes through Transform, so a copy comes out
 * already built. Undo flattens Own into one block of bytes, and replay checks that block before
 * putting the fields back.
 */
#include "drafting/TextClass.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/Memory.h"
#include "base/TextEncoding.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "math/Xform3D.h"

namespace {

TextClass::Hooks gTextClassHooks;

// The constant exists for its initializer, which registers the factory during static
// initialization; the factory gives null when allocation fails.
const bool kRegistered =
    RegisterEntityClass(EntKind::kText, []() -> EntData* { return new (std::nothrow) TextClass; });

// Snapshot block: the fixed fields, then the bytes of LongText.
struct TextClassSnapshotHead {
  // The head is copied to and from raw bytes with memcpy, so its fields must stay trivially
  // copyable; LongText, a std::string, therefore travels behind it with its size in LongTextSize.
  std::array<char, TextClass::kTextSize> Text;
  TextStyle Style;
  Pt3D Normal, XAxis, YAxis;
  std::int16_t ViewSubtype;
  std::uint8_t Justification;
  std::uint32_t LongTextSize;
};

// On success the caller owns the block and releases it with MemFree; on failure neither output is
// written.
bool TextClassCaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text || !data || !length) return false;
  const TextClass::OwnFields& own = text->Own;
  const std::size_t size = sizeof(TextClassSnapshotHead) + own.LongText.size();
  auto* block = static_cast<char*>(MemAlloc(static_cast<long>(size), kMemTagGeneral));
  if (!block) return false;
  const TextClassSnapshotHead head{own.Text,          own.Style,         own.Normal,
                          own.XAxis,         own.YAxis,         own.ViewSubtype,
                          own.Justification, static_cast<std::uint32_t>(own.LongText.size())};
  std::memcpy(block, &head, sizeof head);
  std::memcpy(block + sizeof head, own.LongText.data(), own.LongText.size());
  *data = block;
  *length = static_cast<int>(size);
  return true;
}

void TextClassReplaySnapshot(EntData* entity, void* data, int length) {
  if (!data || length < static_cast<int>(sizeof(TextClassSnapshotHead))) return;
  TextClassSnapshotHead head;
  std::memcpy(&head, data, sizeof head);
  // The recorded size must account for exactly the bytes after the head, so a block cut short or
  // too long is ignored and the entity stays unchanged.
  if (head.LongTextSize != static_cast<std::size_t>(length) - sizeof head) return;
  TextClass::OwnFields fields;
  fields.Text = head.Text;
  // Text is read as a C string elsewhere, so the last byte is forced to end it whatever the block
  // held.
  fields.Text.back() = '\0';
  fields.Style = head.Style;
  fields.Normal = head.Normal;
  fields.XAxis = head.XAxis;
  fields.YAxis = head.YAxis;
  fields.ViewSubtype = head.ViewSubtype;
  fields.Justification = head.Justification;
  fields.LongText.assign(static_cast<const char*>(data) + sizeof head, head.LongTextSize);
  TextClass::RestoreSnapshot(entity, fields);
}

}  // namespace

void TextClass::SetHooks(const Hooks& hooks) { gTextClassHooks = hooks; }
const TextClass::Hooks& TextClass::GetHooks() { return gTextClassHooks; }

TextClass::TextClass() {
  Header.SetKind(EntKind::kText);
  Header.SubType = kScreen;
  Header.Shown = 1;
  Header.Pen.SetWeight(1.0f);
  Header.Pen.SetPattern(1);
  Header.Pen.SetValue2(0);
  Header.Pen.SetValue3(0);
  if (globals) {
    Own.Style = globals->DefaultTextStyle;
  } else {
    Own.Style = TextStyle{};
    Own.Style.height = 0.25f;
  }
  // Without a work plane the axes keep the defaults of OwnFields: X, Y and the Z normal.
  if (gWorkPlane) {
    Own.XAxis = gWorkPlane->GetXAxis();
    Own.YAxis = gWorkPlane->GetYAxis();
    Own.Normal = gWorkPlane->GetNormal();
  }
}

TextClass::TextClass(const Pt3D& at) : TextClass() { AssignPoints(&at, 1); }

TextClass::TextClass(const Pt3D& at, const char* text) : TextClass(at) {
  if (text) SetText(text);
  Regenerate();
}

void TextClass::SetText(const std::string& text) {
  Own.Text.fill('\0');
  // One byte is left for the terminator that fill has already written. For 300 ASCII characters
  // Text takes the first 255 and LongText all 300.
  const std::size_t n = Utf8CutLength(text, kTextSize - 1);
  std::memcpy(Own.Text.data(), text.data(), n);
  Own.LongText = text.substr(0, Utf8CutLength(text, kLongTextMax));
  Glyphs.clear();
}

std::string TextClass::FullText() const {
  const std::string shortText = Own.Text.data();
  // LongText counts only when it extends Text: "Hello" with "Hello world" gives the longer one,
  // while an unrelated LongText is passed over. With Text empty, a non-empty LongText is returned.
  if (Own.LongText.size() > shortText.size() && Own.LongText.compare(0, shortText.size(), shortText) == 0)
    return Own.LongText;
  return shortText;
}

double TextClass::GetSize(bool raw) const {
  return raw ? Own.Style.height : Own.Style.height * EntityOwnerScale(this, nullptr);
}

void TextClass::SetSize(double value, bool raw) {
  const double scale = raw ? 1.0 : EntityOwnerScale(this, nullptr);
  Own.Style.SetHeight(static_cast<float>(value), static_cast<float>(scale));
  RefreshPixelSize();
}

void TextClass::RefreshPixelSize() {
  if (gCurView) Own.Style.pixelSize = TextSizeToPixels(Own.Style.height);
}

void TextClass::SetFontId(short id) {
  Own.Style.fontId = id;
  Glyphs.clear();
}

void TextClass::SetAngle(float degrees) {
  Own.Style.SetAngle(degrees);
  if (Header.SubType == kAlongCurve) return;
  if (Header.SubType == kScreen && (Own.Style.angle != 0.0f || IsStrokeFont())) Header.SubType = kFixed;
  else if (Header.SubType == kFixed && Own.Style.angle == 0.0f) Header.SubType = kScreen;
  // At angle 0 the branch above has just turned a fixed stroke-font text to face the viewer; this
  // turns it back.
  if (IsStrokeFont()) Header.SubType = kFixed;
  Glyphs.clear();
}

void TextClass::SetLongText(const char* text) {
  Own.LongText = text ? std::string(text) : std::string();
  Own.LongText.resize(Utf8CutLength(Own.LongText, kLongTextMax));
}

void TextClass::SetBoxFlag(short flag) {
  if (flag == 0) Header.SetBits(EntBits::kTextBox);
  else Header.ClearBits(EntBits::kTextBox);
}

int TextClass::RestoreSnapshot(EntData* entity, const OwnFields& fields) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text || entity->Header.Kind != EntKind::kText) return 0;
  // Only the glyphs are dropped here; points and extents are not rebuilt.
  text->Own = fields;
  text->Glyphs.clear();
  return 1;
}

void TextClass::UndoAction(int command, long data) {
  UndoRecorder* undo = gUndoRecorder;
  if (!undo) return;
  switch (command) {
    case 6: {
      void* block = nullptr;
      int length = 0;
      if (TextClassCaptureSnapshot(this, &block, &length)) {
        undo->RecordCustom(this, block, length, TextClassReplaySnapshot, nullptr, TextClassCaptureSnapshot);
        // The block stays this method's own: it is released once the record is made. The points
        // are recorded even when the capture failed.
        MemFree(block);
      }
      undo->RecordPoints(this);
      break;
    }
    case 1: undo->RecordPoints(this); break;
    case 2: undo->RecordChange(this); break;
    case 3: undo->RecordCreate(this, static_cast<int>(data)); break;
    case 5: undo->RecordFlag(this, static_cast<int>(data)); break;
    default: break;
  }
}

void TextClass::Transform(XformRequest request) {
  if (!Pts || NumDefPts <= 0 || NumPointRefs <= 0) {
    // With no points or no references there is nothing to shift singly, so the whole text is
    // transformed. The request is a by-value copy, and the caller's mode does not change.
    if (request.mode == kXformReferencedPoints) request.mode = kXformAllPoints;
  }
  if (request.mode == kXformReferencedPoints) {
    // Only the translation row is used in this mode: with (5, 0, 0) there, the referenced points
    // move by 5 in x, while axes and height stay as they are.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    for (int i = 0; i < NumPointRefs; ++i) {
      const int index = PointRefs[i].index;
      if (index >= 0 && index < NumDefPts) Pts[index] = Pts[index] + shift;
    }
  } else {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    // The axes turn as directions but keep their lengths: XAxis's is the
    // characters' width factor.
    const double xLength = Own.XAxis.Length(), yLength = Own.YAxis.Length();
    Pt3D axes[2] = {Own.XAxis, Own.YAxis};
    Xform3D::TransformDirections(2, axes, request.xform);
    // With a width factor of 0.8, scaling by 2 leaves this length at 0.8; the growth goes into the
    // height below instead.
    Own.XAxis = axes[0].Normalized().WithLength(xLength);
    Own.YAxis = axes[1].Normalized().WithLength(yLength);
    // Derived from the turned axes rather than transformed, so it stays perpendicular to both and
    // of unit length.
    Own.Normal = Pt3DCross(Own.XAxis, Own.YAxis).Normalized();
    const short type = request.xform.GetType();
    // A text facing the viewer would not show the rotation, so it becomes fixed in its plane.
    if (type == XformType::kRotation && Header.SubType == kScreen) Header.SubType = kFixed;
    if (type == XformType::kScale) {
      // The length of the first row is taken as the scale factor: a row of (2, 0, 0) takes a
      // height of 0.25 to 0.5. Raw heights keep the owner's scale out of it.
      const Pt3D row{request.xform.m[0][0], request.xform.m[0][1], request.xform.m[0][2]};
      SetSize(GetSize(true) * row.Length(), true);
    }
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* TextClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) TextClass;
  if (!copy) return nullptr;
  if (Pts && NumDefPts > 0) copy->AssignPoints(Pts, NumDefPts);
  EntHeader::InitForCopy(&Header, &copy->Header);
  copy->Header.Selected = 0;
  copy->Own = Own;
  // The font name as read goes along, so that the copy can write it back as its source would.
  copy->readFontName_ = readFontName_;
  copy->readFontId_ = readFontId_;
  XformRequest request;
  // This mode moves all points and the axes together. Transform ends in Regenerate, which builds
  // the copy's glyphs; they are not taken from the source.
  request.mode = kXformAllPoints;
  request.xform = xform;
  copy->Transform(request);
  return copy;
}

bool TextClass::Regenerate() {
  Glyphs.clear();
  BuildDisplayPoints(0, 0, 0);
  // Comes after the display points are built, so that the extents are not taken from the emptied
  // glyphs.
  ComputeExtents(17);
  DropSnapCache(this);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}

bool TextClass::ScalePenWidth(double a, double b) {
  double ratio = 1.0;
  if (!ScaleRatio(&ratio, a, b)) return false;
  Own.Style.height = static_cast<float>(Own.Style.height * ratio);
  return true;
}

short TextFontOf(EntData* entity) {
  // A null entity fails the cast as well and gives -1.
  auto* text = dynamic_cast<TextClass*>(entity);
  return text && entity->Header.Kind == EntKind::kText ? text->GetFontIndex() : -1;
}
