#include "dimensions/DimenClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "base/AsciiCase.h"
#include "base/ExprEvaluator.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/msglog.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntRedrawInfo.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchHooks.h"
#include "cad_entities/core/UndoRecorder.h"
#include "dimensions/DimNumberFormat.h"
#include "cad_entities/curves/SketchFrameFollow.h"
#include "cad_entities/curves/SketchGeometry.h"
#include "dimensions/DimStdDefs.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenEdges.h"
#include "dimensions/GDTFrameData.h"
#include "drafting/DimensionQueries.h"
#include "math/Xform3D.h"

namespace {

DimenRestoreHooks gRestoreHooks;

const bool kRegistered =
    RegisterEntityClass(EntKind::kDimension, []() -> EntData* { return new (std::nothrow) DimenClass; });

// A sketch that follows its support turns its dimensions' planes with it.
const bool kSketchAxesInstalled = [] {
  SetDimensionAxesTurner([](EntData* entity, const Xform3D& xform) {
    if (auto* dimension = dynamic_cast<DimenClass*>(entity)) dimension->TurnPlane(xform);
  });
  return true;
}();

// A sketch dimension that ends on a solid edge names it by the id it keeps.
const bool kEdgeIdsInstalled = [] {
  SetDimensionEdgeIdReader([](const EntData* entity, int end) -> std::int32_t {
    const auto* dimension = dynamic_cast<const DimenClass*>(entity);
    if (!dimension) return 0;
    return end == 1 ? dimension->EdgeId1 : end == 2 ? dimension->EdgeId2 : 0;
  });
  return true;
}();

const bool kQueriesInstalled = [] {
  DimensionQueryHooks hooks;
  hooks.value = [](const EntData* entity, EntData** textItem, short halve, bool* measured) {
    const auto* dimension = dynamic_cast<const DimenClass*>(entity);
    TextClass* item = nullptr;
    const double value = dimension ? GetDrivingValue(dimension, &item, halve == 1) : 0.0;
    if (textItem) *textItem = item;
    if (measured) *measured = dimension != nullptr;
    return value;
  };
  hooks.text = [](const EntData* entity, std::string& text) {
    const auto* dimension = dynamic_cast<const DimenClass*>(entity);
    if (dimension) text = dimension->GetText();
    return dimension != nullptr;
  };
  SetDimensionQueryHooks(hooks);
  return true;
}();

constexpr const char* kStandardNames[] = {"ANSI",         "DIN",       "ISO",          "JIS",     "Architecture",
                                          "Dual Side",    "Dual Stacked", "Stacked Fraction", "Fraction"};

constexpr std::uint32_t kTextLabelWord = 3929;
constexpr std::uint32_t kTextDimensionWord = 3931;
constexpr std::uint32_t kTextLinearType = 6630;

bool IsLabelSubtype(int subType) { return (subType >= 84 && subType <= 91) || subType == 103; }

std::uint32_t TypeNameText(int subType) {
  static constexpr std::uint32_t kTexts[] = {
      kTextLinearType, 3932, 3933, 3934, 3935, 0,    3936, 3937, 3938, 3940, 3942, 3943, 3944, 3945, 3939, 3941,
      3947,            3948, 3949, 3950, 3951, 3952, 3953, 3954, 3955, 3956, 3957, 3946, 3958, 3959, 5307};
  if (subType < 76 || subType > 106) return 0;
  return kTexts[subType - 76];
}

// The undo block holds one pointer to a dimension that owns the snapshot.
DimenClass* SnapshotOf(void* block) {
  DimenClass* saved = nullptr;
  std::memcpy(&saved, block, sizeof saved);
  return saved;
}

bool CaptureSnapshot(EntData* entity, void** data, int* length) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension || !data || !length) return false;
  auto* saved = new (std::nothrow) DimenClass;
  if (!saved) return false;
  saved->SetStyle(dimension->Style, dimension);
  void* block = MemAlloc(sizeof saved, kMemTagGeneral);
  if (!block) {
    delete saved;
    return false;
  }
  std::memcpy(block, &saved, sizeof saved);
  *data = block;
  *length = sizeof saved;
  return true;
}

void ReplaySnapshot(EntData* entity, void* data, int length) {
  if (!data || length != static_cast<int>(sizeof(DimenClass*))) return;
  DimenClass::RestoreSnapshot(entity, SnapshotOf(data));
}

void ReleaseSnapshot(void* data) {
  if (!data) return;
  delete SnapshotOf(data);
  MemFree(data);
}

}  // namespace

const char* BuiltInStandardName(int code) {
  if (code < 1 || code > static_cast<int>(std::size(kStandardNames))) return "";
  return kStandardNames[code - 1];
}

int BuiltInStandardCode(const char* name) {
  if (!name || !*name) return 0;
  for (int code = 1; code <= static_cast<int>(std::size(kStandardNames)); ++code)
    if (AsciiEqualNoCase(name, kStandardNames[code - 1])) return code;
  return 0;
}

DimenClass::DimenClass() { Header.SetKind(EntKind::kDimension); }

DimenClass::DimenClass(const DimStyle& style) : DimenClass() { Style = style; }

DimenClass::~DimenClass() = default;

TextClass* DimenClass::GetItem(int index) const {
  if (index < 0 || index >= kSlots) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void DimenClass::StoreItem(int index, TextClass* text) {
  std::unique_ptr<TextClass> taken(text);
  if (index < 0 || index >= kSlots) return;
  items_[static_cast<std::size_t>(index)] = std::move(taken);
}

void DimenClass::ApplyTextStyle(TextClass* item) const {
  item->SetFontId(Style.FontName);
  item->SetStyleBits(Style.FontStyle);
  item->SetSize(Style.FontHeight, true);
  item->Own.XAxis = Style.XAxis;
  item->Own.YAxis = Style.YAxis;
  item->Own.Normal = Style.ZAxis;
}

TextClass* DimenClass::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= kSlots) return nullptr;
  TextClass* item = GetItem(index);
  if (!item) {
    item = new (std::nothrow) TextClass(Pt3D{0, 0, 0});
    if (!item) return nullptr;
    ApplyTextStyle(item);
    StoreItem(index, item);
  }
  item->Header.Member = 1;
  item->Header.SetSubType(TextSubtype());
  item->SetFontId(Style.FontName);
  item->SetSize(Style.FontHeight, true);
  item->Header.Pen.SetColor(Header.Pen.GetColor());
  item->Own.Style.angle = 0;
  item->SetText(text.substr(0, kItemMost));
  return item;
}

std::uint8_t DimenClass::TextSubtype() const {
  const bool horizontal = !(Style.DimFlags & DimFlag::kOwnOrientation) &&
                          (Style.TextPlacement == 1 || ((Style.TextPlacement == 3 || Style.TextPlacement == 4) &&
                                                        Header.SubType == kSubtypeHorizontal));
  return horizontal ? TextClass::kScreen : TextClass::kFixed;
}

std::string DimenClass::ItemText(int index) const {
  const TextClass* item = GetItem(index);
  return item ? item->GetText() : std::string();
}

void DimenClass::SetStyle(const DimStyle& style, const DimenClass* textsFrom) {
  std::array<std::unique_ptr<TextClass>, kSlots> copies;
  if (textsFrom) {
    for (int i = 0; i < kSlots; ++i) {
      const TextClass* item = textsFrom->GetItem(i);
      if (item) copies[static_cast<std::size_t>(i)].reset(static_cast<TextClass*>(item->Copy(Xform3D())));
    }
  }
  std::unique_ptr<GDTFrameData> frame;
  if (textsFrom && textsFrom->FrameData) frame.reset(new (std::nothrow) GDTFrameData(*textsFrom->FrameData));
  Style = style;
  items_ = std::move(copies);
  FrameData = std::move(frame);
}

void DimenClass::CopyStyleFrom(const DimenClass& source) {
  const DimStyle kept = Style;
  Style = source.Style;
  Style.XAxis = kept.XAxis, Style.YAxis = kept.YAxis, Style.ZAxis = kept.ZAxis;
  Style.ValueIsMeasured = kept.ValueIsMeasured;
  Style.Scale = kept.Scale;
  RefreshTextItems();
}

void DimenClass::SetProportional(bool on) {
  if (on) {
    Header.SetBits(EntBits::kProportional);
    Style.DimFlags = static_cast<std::int16_t>(Style.DimFlags | DimFlag::kProportional);
  } else {
    Header.ClearBits(EntBits::kProportional);
    Style.DimFlags = static_cast<std::int16_t>(Style.DimFlags & ~DimFlag::kProportional);
  }
}

void DimenClass::SetStackedFractionFlag(bool on) {
  Style.DimFlags = static_cast<std::int16_t>(on ? Style.DimFlags | DimFlag::kStackedFraction
                                                : Style.DimFlags & ~DimFlag::kStackedFraction);
}

void DimenClass::SetLineOffset(double value, bool raw) {
  SetLength(&DimStyle::FirstOffset, value, raw);
  const int s = Header.SubType;
  if (s < 76 || s > 79 || NumDefPts != 3 || !Pts) return;
  // The offset direction of the linear kinds: across the dimension line.
  const Pt3D &p0 = Pts[0], &p1 = Pts[1];
  Pt3D along;
  if (s == 77) {
    along = Pt3DDot(p1 - p0, Style.XAxis) < 0 ? -1.0 * Style.YAxis : Style.YAxis;
  } else if (s == 78) {
    along = Pt3DDot(p1 - p0, Style.YAxis) >= 0 ? -1.0 * Style.XAxis : Style.XAxis;
  } else {
    along = Pt3DCross(Style.ZAxis, (p1 - p0).Normalized());
  }
  const Pt3D b = along.Normalized();
  if (b.Length() == 0) return;
  const double d0 = std::fabs(Pt3DDot(Pts[2] - p0, b)), d1 = std::fabs(Pt3DDot(Pts[2] - p1, b));
  const Pt3D& from = d1 <= d0 ? p1 : p0;
  const Pt3D target = from + Style.FirstOffset * b;
  Pts[2] = Pts[2] + Pt3DDot(target - Pts[2], b) * b;
}

std::string DimenClass::FormatDimLength(double value) const {
  return FormatDimNumber(GetUnit(true), false, value, DimNumberKind::kLength, Style.DecimalPlaces,
                         Style.DimLeadingZeros != 0, Style.DimTrailingZeros != 0);
}

bool IsDrivingDimension(const EntData* entity) {
  const auto* dimension = entity && entity->Header.Kind == EntKind::kDimension
                              ? dynamic_cast<const DimenClass*>(entity)
                              : nullptr;
  return dimension && (dimension->Style.DimFlags & DimFlag::kDriving);
}

void DimenClass::SwapOwned(DimenClass& other) {
  std::swap(Style, other.Style);
  std::swap(items_, other.items_);
  std::swap(FrameData, other.FrameData);
}

double DimenClass::GetLength(double DimStyle::*field, bool raw) const {
  const double stored = Style.*field;
  return raw ? stored : stored * EntityOwnerScale(this, nullptr);
}

void DimenClass::SetLength(double DimStyle::*field, double value, bool raw) {
  const double scale = raw ? 1.0 : EntityOwnerScale(this, nullptr);
  Style.*field = scale != 0 ? value / scale : value;
}

void DimenClass::SetTextPlane(const Pt3D& x, const Pt3D& y) {
  Style.XAxis = x;
  Style.YAxis = y;
  Style.ZAxis = Pt3DCross(x, y);
}

short DimenClass::GetUnit(bool resolve) const {
  if (Style.Unit != -1 || !resolve) return Style.Unit;
  return static_cast<short>(GetDocumentUnit());
}

void DimenClass::SetTextHeight(double height, bool raw) {
  const double old = Style.FontHeight;
  SetLength(&DimStyle::FontHeight, height, raw);
  for (auto& item : items_)
    if (item) item->SetSize(Style.FontHeight, true);
  if (!IsProportional() || old == 0) return;
  const double f = Style.FontHeight / old;
  const int s = Header.SubType;
  std::vector<double DimStyle::*> scaled{&DimStyle::ArrowLength, &DimStyle::ArrowHeight, &DimStyle::ExtensionGap,
                                         &DimStyle::TextOffset};
  const bool linear = s >= 76 && s <= 79, label = IsLabelSubtype(s), radial = s >= 92 && s <= 95;
  if (!label) scaled.push_back(&DimStyle::ArrowLeader);
  if (label) scaled.push_back(&DimStyle::ExtensionOver);
  if (!linear && !radial) scaled.push_back(&DimStyle::FirstOffset);
  if (!radial) scaled.push_back(&DimStyle::NextOffset);
  for (double DimStyle::*field : scaled) Style.*field *= f;
}

void DimenClass::ScaleDimension(double factor, bool withLineOffset, bool withTexts) {
  for (double DimStyle::*field : {&DimStyle::ArrowLeader, &DimStyle::ArrowHeight, &DimStyle::ArrowLength,
                                  &DimStyle::ExtensionOver, &DimStyle::ExtensionGap, &DimStyle::TextOffset,
                                  &DimStyle::NextOffset, &DimStyle::FontHeight})
    Style.*field *= factor;
  if (withLineOffset) Style.FirstOffset *= factor;
  if (!withTexts) return;
  for (auto& item : items_)
    if (item) item->SetSize(item->GetSize(true) * factor, true);
}

bool DimenClass::ScalePenWidth(double a, double b) {
  double ratio = 1.0;
  if (!ScaleRatio(&ratio, a, b)) return false;
  Style.Scale = a;
  ScaleDimension(ratio, true, true);
  return true;
}

bool DimenClass::IsFraction() const { return Style.StandardCode == 9 || (Style.DimFlags & DimFlag::kFraction); }

bool DimenClass::IsStackedFraction() const {
  return Style.StandardCode == 8 || (Style.DimFlags & DimFlag::kStackedFraction) || Style.ToleranceType == 10;
}

void DimenClass::ApplyStandard(int code) { ApplyDimStandard(Style, code, false); }

bool DimenClass::UsesBuiltInFont() const {
  const TextClass* value = GetItem(kSlotValue);
  return value && Header.SubType != kSubtypeFrame && value->GetFontIndex() == TextClass::kStrokeFontId;
}

int DimenClass::TextBox(int flags, Pt3D out[5]) const {
  static constexpr std::pair<int, int> kLeftOut[] = {{6, 0x01}, {5, 0x02}, {3, 0x04}, {4, 0x08}, {7, 0x10}};
  Pt3D ll, ul, ur, lr;
  bool any = false;
  double margin = 0;
  for (int i = 0; i < kSlots; ++i) {
    const TextClass* item = GetItem(i);
    if (!item || (i != 0 && item->GetText().empty())) continue;
    if (std::any_of(std::begin(kLeftOut), std::end(kLeftOut),
                    [&](const auto& p) { return p.first == i && (flags & p.second); }))
      continue;
    Pt3D c[5];
    item->Layout(0, item->HasPoints() ? item->Pts[0] : Pt3D{0, 0, 0}, c);
    if (margin == 0 && item->GetSize(true) != 0) margin = item->GetSize(true) / 2;
    if (!any) {
      ll = c[0], ul = c[1], ur = c[2], lr = c[3];
      any = true;
      continue;
    }
    auto along = [](const Pt3D& from, const Pt3D& to, const Pt3D& p) {
      const Pt3D d = to - from;
      const double dd = Pt3DDot(d, d);
      return dd > 0 ? Pt3DDot(p - from, d) / dd : 0.0;
    };
    for (const Pt3D& p : {c[3], c[0]}) {
      const double t = along(ll, lr, p);
      const Pt3D up = ul - ll;
      if (t > 1) {
        lr = ll + t * (lr - ll);
        ur = lr + up;
      } else if (t < 0) {
        ll = ll + t * (lr - ll);
        ul = ll + up;
      }
    }
    for (const Pt3D& p : {c[1], c[0]}) {
      const double t = along(ll, ul, p);
      const Pt3D right = lr - ll;
      if (t > 1) {
        ul = ll + t * (ul - ll);
        ur = ul + right;
      } else if (t < 0) {
        ll = ll + t * (ul - ll);
        lr = ll + right;
      }
    }
  }
  if (!any) return 0;
  if (flags & 0x60) {
    const double m = margin > 0 ? margin : 0.07;
    const Pt3D x = (lr - ll).Normalized(), y = (ul - ll).Normalized();
    ll = ll - m * x - m * y;
    ul = ul - m * x + m * y;
    ur = ur + m * x + m * y;
    lr = lr + m * x - m * y;
  }
  out[0] = ll, out[1] = ul, out[2] = ur, out[3] = lr, out[4] = ll;
  return 1;
}

bool DimenClass::HasStrokeFontText(const EntData* dimension) {
  if (const auto* d = dynamic_cast<const DimenClass*>(dimension)) return d->UsesBuiltInFont();
  // A record kept generic tells its font through the redraw information.
  if (!dimension || dimension->Header.Kind != EntKind::kDimension) return false;
  return dimension->Header.SubType != kSubtypeFrame && EntFontIndex(dimension) == kStrokeFontIndex;
}

double DimenClass::GetMeasuredValue() const {
  const DimTypeOps* ops = DimTypeOpsFor(Header.SubType);
  return ops && ops->measure ? ops->measure(*this) : 0.0;
}

void DimenClass::UndoAction(int command, long data) {
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  if (RecordCommonUndo(this, command, data)) return;
  UndoRecorder* undo = gUndoRecorder;
  if (!undo || command != 6) return;
  void* block = nullptr;
  int length = 0;
  if (!CaptureSnapshot(this, &block, &length)) return;
  // The recorder keeps its own copy of the block; the snapshot it points to
  // passes to the record.
  if (!undo->RecordCustom(this, block, length, ReplaySnapshot, ReleaseSnapshot, CaptureSnapshot))
    delete SnapshotOf(block);
  MemFree(block);
  undo->RecordPoints(this);
}

int DimenClass::RestoreSnapshot(EntData* entity, DimenClass* saved) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension || !saved || entity->Header.Kind != EntKind::kDimension) return 0;
  const bool driving = (dimension->Style.DimFlags & DimFlag::kDriving) || (saved->Style.DimFlags & DimFlag::kDriving);
  const DimenRestoreHooks& hooks = GetDimenRestoreHooks();
  if (driving && hooks.drivenChange && !hooks.drivenChange(dimension)) return 0;
  dimension->SwapOwned(*saved);
  dimension->Header.SetOutOfDate(1);
  if (!driving) return 1;
  if (hooks.updateEquations)
    hooks.updateEquations(dimension);
  else
    SketchHookEquationEntity(dimension);
  if (hooks.refreshEquationDlg)
    hooks.refreshEquationDlg(1);
  else if (const auto refresh = GetSelectionRefreshHooks().refreshEquationDlg)
    refresh(1);
  return 1;
}

void SetDimenRestoreHooks(const DimenRestoreHooks& hooks) { gRestoreHooks = hooks; }

const DimenRestoreHooks& GetDimenRestoreHooks() { return gRestoreHooks; }

std::string DimTypeName(int subType) {
  const std::uint32_t id = TypeNameText(subType);
  return id ? LanguageText(id) : std::string("Dimension");
}

int DimSubtypeFromName(const std::string& name) {
  int found = 0;
  for (int s = 77; s <= 105; ++s)
    if (DimTypeName(s) == name) found = s;
  return found;
}

const char* DimenClass::GetDefaultName(char* buffer, int size, short withId) const {
  static std::string shared;
  const int s = Header.SubType;
  std::string name = DimTypeName(s) + " " + LanguageText(IsLabelSubtype(s) ? kTextLabelWord : kTextDimensionWord);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (withId) name += "_" + std::to_string(Header.EntityId);
  if (!buffer || size <= 0 || static_cast<std::size_t>(size) <= name.size()) {
    shared = name;
    return shared.c_str();
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return buffer;
}

double GetDrivingValue(const DimenClass* dimension, TextClass** item, bool halve) {
  if (item) *item = nullptr;
  if (!dimension) return 0;
  TextClass* value = dimension->GetItem(DimenClass::kSlotValue);
  if (item) *item = value;
  if (!(dimension->Style.DimFlags & DimFlag::kDriving) || !value) return dimension->GetMeasuredValue();
  std::string text = value->GetText();
  for (char& c : text)
    if (c == 'R' || static_cast<unsigned char>(c) == 216) c = ' ';
  std::string field;
  auto tryField = [&](double* out) {
    if (field.empty()) return false;
    const char* end = nullptr;
    double v = 0;
    bool ok = false;
    try {
      ok = ExprParse(field.c_str(), &end, &v, 0) && end && *end == '\0';
    } catch (const ExprMessage&) {
      ok = false;
    }
    field.clear();
    if (ok) *out = v;
    return ok;
  };
  const int s = dimension->Header.SubType;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == ' ' || c == '\t' || c == ';') {
      double v = 0;
      if (tryField(&v)) {
        if (s != 83) v = UnitToInches(v, GetDocumentUnit());
        return (halve && (s == 94 || s == 95)) ? v / 2 : v;
      }
    } else if (std::strchr("0123456789.-+,/*", c) && field.size() < 80) {
      field += c;
    }
  }
  return 0;
}
