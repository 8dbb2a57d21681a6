#pragma once
// The dimension entity (kind 33). What kind of dimension it is (linear,
// radial, angular, balloon ...) is told by the header's subtype; the common
// operations switch on it and call the per-type code, which later adds the
// geometry of each type. Until then every subtype regenerates and keeps only
// its texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/FeatureRef.h"
#include "dimensions/DimStyle.h"
#include "drafting/TextClass.h"

struct GDTFrameData;

class DimenClass : public EntData {
 public:
  static constexpr int kSlots = 55;
  static constexpr int kSlotValue = 0, kSlotUpper = 1, kSlotLower = 2, kSlotNumerator = 3, kSlotDenominator = 4,
                       kSlotSuffix = 5, kSlotPrefix = 6, kSlotAlternate = 7;
  static constexpr std::size_t kItemMost = 250;
  // The subtype whose text is never drawn in the OpenGL scene: the feature
  // control frame.
  static constexpr unsigned char kSubtypeFrame = 104;
  static constexpr unsigned char kSubtypeHorizontal = 77;

  DimenClass();
  explicit DimenClass(const DimStyle& style);
  ~DimenClass() override;

  DimStyle Style;
  std::array<Pt3D, 4> WitnessPts{};
  std::array<Pt3D, 6> DimLinePts{};
  std::int32_t EdgeId1 = 0, EdgeId2 = 0;
  std::int32_t AttachCode1 = 0, AttachCode2 = 0;
  double AttachParam1 = 0, AttachParam2 = 0;
  std::unique_ptr<FeatureRef> EdgeRef1, EdgeRef2;
  std::int16_t NeedsRegen = 0;
  // The text block box the last drag drawing (modes 2 and -2) computed in
  // place of drawing the texts; valid while HasDragTextBox is set.
  std::array<Pt3D, 5> DragTextBox{};
  bool HasDragTextBox = false;
  // The feature control frame a dimension of subtype 104 owns; copies of the
  // dimension and style snapshots get their own.
  std::unique_ptr<GDTFrameData> FrameData;

  // --- Text slots: null outside 0..54 ---
  TextClass* GetItem(int index) const;
  // Takes the text, deleting the one the slot held; ignored outside 0..54
  // (the text is then deleted).
  void StoreItem(int index, TextClass* text);
  void DeleteItem(int index) { StoreItem(index, nullptr); }
  // The slot's text (made when empty, in the dimension's font) set to at
  // most 250 characters; null when it cannot be made.
  TextClass* SetItem(int index, const std::string& text);
  std::string ItemText(int index) const;
  // The text subtype the orientation rule gives the items: kept horizontal
  // on the screen, or lying in the dimension plane.
  std::uint8_t TextSubtype() const;

  // The style copied with deep copies of the source's texts and frame,
  // releasing ours.
  void SetStyle(const DimStyle& style, const DimenClass* textsFrom);
  // The source's formatting, arrows, tolerances and font; the dimension
  // keeps its plane, its texts and whether its value is measured.
  void CopyStyleFrom(const DimenClass& source);
  // Every text takes the orientation, the rotation of the first text, and
  // the dimension's font, style and height; the stacked tolerances (types
  // 3, 4 and 13) their share of the height.
  void RefreshTextItems();
  // Every text's rotation (degrees) and orientation; texts in outline fonts
  // are drawn from their outlines.
  void SetTextAngle(float degrees);
  // Moves the first point of one text (0..54) or of all (-1) and
  // regenerates each moved text; other indexes do nothing.
  void MoveItems(int index, double dx, double dy, double dz);
  void MoveItems(int index, const Pt3D& shift) { MoveItems(index, shift.x, shift.y, shift.z); }
  // In a drawing view (the owner by link kind 93), turns each stroke-font
  // text lying in a principal plane that would read mirrored or upside down
  // there half about a principal axis through its middle, so that it reads
  // left to right and upright. Other texts are left alone.
  void TurnTextsToView();
  void SetFont(short fontId);
  short GetFont() const { return Style.FontName; }
  void SetFontStyle(std::uint8_t style);
  std::uint8_t GetFontStyle() const { return Style.FontStyle; }
  // The plane axes turned by the transform as directions (kept unit).
  void TurnPlane(const Xform3D& xform);
  // Every text takes the transform request.
  void TransformTexts(const XformRequest& request);
  // Exchanges texts, frame and style with another dimension: nothing is freed.
  void SwapOwned(DimenClass& other);

  // --- Style accessors; lengths are scaled by the owner unless raw ---
  double GetLength(double DimStyle::*field, bool raw) const;
  void SetLength(double DimStyle::*field, double value, bool raw);
  void SetTextPlane(const Pt3D& x, const Pt3D& y);
  short GetUnit(bool resolve) const;
  void SetTextHeight(double height, bool raw);
  // A balloon's size, kept in FirstOffset as a magnitude and never scaled
  // by the owner; a size below 1e-6 in magnitude changes nothing.
  void SetBalloonSize(double size) {
    const double magnitude = size < 0 ? -size : size;
    if (magnitude >= 1e-6) Style.FirstOffset = magnitude;
  }
  double GetBalloonSize() const { return Style.FirstOffset; }
  // Arrows, gaps, offsets and the text height by the factor; with the line
  // offset also FirstOffset, with the texts also every text's height.
  void ScaleDimension(double factor, bool withLineOffset, bool withTexts);
  bool IsProportional() const {
    return (Style.DimFlags & DimFlag::kProportional) != 0 || Header.TestBits(EntBits::kProportional, 0);
  }
  void SetProportional(bool on);
  void SetStackedFractionFlag(bool on);
  // FirstOffset; a linear dimension with three points moves its third
  // point (the dimension line's place) to the new offset.
  void SetLineOffset(double value, bool raw);
  double GetLineOffset(bool raw) const { return GetLength(&DimStyle::FirstOffset, raw); }
  // The style values the Edit Object pages edit, by the names they use.
  double GetTextOffset(bool raw) const { return GetLength(&DimStyle::TextOffset, raw); }
  void SetTextOffset(double value, bool raw) { SetLength(&DimStyle::TextOffset, value, raw); }
  double GetLeaderLength(bool raw) const { return GetLength(&DimStyle::ArrowLeader, raw); }
  void SetLeaderLength(double value, bool raw) { SetLength(&DimStyle::ArrowLeader, value, raw); }
  double GetWitnessStart(bool raw) const { return GetLength(&DimStyle::ExtensionGap, raw); }
  void SetWitnessStart(double value, bool raw) { SetLength(&DimStyle::ExtensionGap, value, raw); }
  double GetWitnessEnd(bool raw) const { return GetLength(&DimStyle::ExtensionOver, raw); }
  void SetWitnessEnd(double value, bool raw) { SetLength(&DimStyle::ExtensionOver, value, raw); }
  double GetPlusTolerance() const { return Style.UpperTolerance; }
  void SetPlusTolerance(double value) { Style.UpperTolerance = value; }
  double GetMinusTolerance() const { return Style.LowerTolerance; }
  void SetMinusTolerance(double value) { Style.LowerTolerance = value; }
  double GetToleranceTextScale() const { return Style.TolTextSizePct; }
  void SetToleranceTextScale(double factor) { Style.TolTextSizePct = factor; }
  void SetUnit(short code) { Style.Unit = code; }
  short GetLeadingZeroFlag() const { return Style.DimLeadingZeros; }
  void SetLeadingZeroFlag(short on) { Style.DimLeadingZeros = on; }
  short GetTrailingZerosFlag() const { return Style.DimTrailingZeros; }
  void SetTrailingZerosFlag(short on) { Style.DimTrailingZeros = on; }
  short GetTolLeadingZeroFlag() const { return Style.TolLeadingZeros; }
  void SetTolLeadingZeroFlag(short on) { Style.TolLeadingZeros = on; }
  short GetTolTrailingZerosFlag() const { return Style.TolTrailingZeros; }
  void SetTolTrailingZerosFlag(short on) { Style.TolTrailingZeros = on; }
  bool GetStyleFlag1() const { return Style.StyleFlag1 != 0; }
  void SetStyleFlag1(bool on) { Style.StyleFlag1 = on ? 1 : 0; }
  bool GetStyleFlag2() const { return Style.StyleFlag2 != 0; }
  void SetStyleFlag2(bool on) { Style.StyleFlag2 = on ? 1 : 0; }
  std::int16_t GetStyleValue() const { return Style.StyleValue; }
  void SetStyleValue(std::int16_t value) { Style.StyleValue = value; }
  short GetToleranceType() const { return Style.ToleranceType; }
  void SetToleranceType(short type) { Style.ToleranceType = type; }
  // A length in the dimension's unit, precision and zero suppression.
  std::string FormatDimLength(double value) const;
  bool IsFraction() const;
  bool IsStackedFraction() const;
  // A standard's values on the style, its font left alone.
  void ApplyStandard(int code);
  bool UsesBuiltInFont() const;

  // --- Texts (the user's text with "#" for the value) ---
  void SetText(const char* text);
  // The joined text into the buffer, cut to its size; false when it did not
  // fit or there is no buffer.
  bool GetText(char* buffer, std::size_t size) const;
  std::string GetText() const;
  // Rebuilds the value, tolerance and fraction slots from the measured value.
  void BuildValueText();

  // The rectangle round the laid-out texts (flags: 0x01 no prefix, 0x02 no
  // suffix, 0x04 no numerator, 0x08 no denominator, 0x10 no alternate text;
  // 0x20 or 0x40 widen by a margin): five corners, the last the first. 0
  // without a text, the output then as it was.
  int TextBox(int flags, Pt3D out[5]) const;

  // True when the entity is a dimension whose value text uses the stroke
  // font (index 32000), of any subtype but 104.
  static bool HasStrokeFontText(const EntData* dimension);

  // Appends simple entities that together draw the dimension (owned by the
  // list): copies of its texts, then the lines and arrows of its kind. A
  // feature control frame's texts are themselves broken into lines first,
  // then its kind adds the frame. The count appended.
  int CopyItems(std::vector<EntData*>& list) const;
  // Regenerates every text marked out of date.
  void RegenerateItems();
  // The bar of a stacked fraction: on the middle line of the text block box,
  // under the denominator's width. False when the style stacks nothing or
  // the denominator (slot 4) is empty.
  bool FractionBar(Pt3D out[2]) const;

  // The measured value by subtype; 0 while the subtype's measure is not built.
  virtual double GetMeasuredValue() const;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  // Level 900 marks a call from inside a regeneration.
  void BuildDisplayPoints(short level, short a, short b) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  // Defining points, display geometry, construction segments, then the
  // text block box (kind 3).
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;
  const char* GetDefaultName(char* buffer, int size, short withId) const override;
  // Rescales by b / a and keeps a as the scale last applied.
  bool ScalePenWidth(double a, double b) override;

  // The record version a file version takes (2 to 14).
  static short RecordVersionFor(short fileVersion);
  // Whether the dimension has a record in a file of that version: a frame
  // has none below 4.
  bool WritableFor(short fileVersion) const;
  // Puts a style snapshot back: exchanges its texts and style with the
  // dimension's. 0 when either is missing or the entity is no dimension.
  static int RestoreSnapshot(EntData* entity, DimenClass* saved);

 private:
  void ApplyTextStyle(TextClass* item) const;
  std::array<std::unique_ptr<TextClass>, kSlots> items_;
};

// Whether the entity is a dimension that drives the geometry it measures.
bool IsDrivingDimension(const EntData* entity);

// The type name of a subtype ("Dimension" for one without its own).
std::string DimTypeName(int subType);
// The last subtype from 77 to 105 whose type name is exactly the name; 0 for none.
int DimSubtypeFromName(const std::string& name);

// What restoring a driving dimension's style tells the rest of the system;
// each may be null. The headless defaults accept every change and refresh
// nothing.
struct DimenRestoreHooks {
  // Asked before a driving dimension's style is put back; false keeps it.
  bool (*drivenChange)(DimenClass* dimension) = nullptr;
  // Recomputes the equations that use the dimension's value.
  void (*updateEquations)(EntData* dimension) = nullptr;
  void (*refreshEquationDlg)(short mode) = nullptr;
};
void SetDimenRestoreHooks(const DimenRestoreHooks& hooks);
const DimenRestoreHooks& GetDimenRestoreHooks();

// The value a dimension drives with: its typed value text for a driving
// dimension, else the measured value; item receives slot 0.
double GetDrivingValue(const DimenClass* dimension, TextClass** item, bool halve);
