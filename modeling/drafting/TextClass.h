#pragma once
// The text entity (kind 5): up to 255 characters in Text, a box text up to
// 2048 in LongText, with its style, plane axes and justification.
//
// Subtypes: 1 faces the viewer, 2 lies fixed in its plane, 3 runs along a
// curve, 4 is a box wrapped between two opposite corners. The length of
// XAxis is the characters' width factor.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/misc/TextStyle.h"
#include "drafting/TextGlyphs.h"
#include "math/pt3d.h"

class zolList;

class TextClass : public EntData {
 public:
  static constexpr int kTextSize = 256;  // 255 characters and the terminator
  static constexpr std::size_t kLongTextMax = 2048;
  static constexpr int kFontNameSize = 64;
  static constexpr short kStrokeFontId = 32000;
  static constexpr int kMostLines = 40;

  enum SubType : std::uint8_t { kScreen = 1, kFixed = 2, kAlongCurve = 3, kBox = 4 };

  // The fields the undo snapshot and copies carry (Text through LongText).
  struct OwnFields {
    std::array<char, kTextSize> Text{};
    TextStyle Style;
    Pt3D Normal{0, 0, 1};
    Pt3D XAxis{1, 0, 0};
    Pt3D YAxis{0, 1, 0};
    std::int16_t ViewSubtype = 0;
    std::uint8_t Justification = 0;
    std::string LongText;
  };

  // What the shell provides for texts in device fonts. Without them texts
  // measure in the stroke font, the same on every machine.
  struct Hooks {
    // Ascent and descent in pixels of the font at that pixel size; false
    // when the font cannot be selected.
    bool (*fontAscentDescent)(short fontId, short pixelSize, std::uint8_t styleBits, int* ascent,
                              int* descent) = nullptr;
    // Width in pixels of the string in the font at that pixel size; 0 when unknown.
    int (*measureText)(short fontId, short pixelSize, std::uint8_t styleBits, const std::string& text) = nullptr;
    // The outlines of the string's characters in the font with the style
    // bits, in the glyph frame, one record per character; false when the
    // font gives none.
    bool (*fetchOutlines)(short fontId, std::uint8_t styleBits, const std::string& text,
                          std::vector<TextGlyph>* glyphs) = nullptr;
  };
  static void SetHooks(const Hooks& hooks);
  static const Hooks& GetHooks();

  TextClass();
  explicit TextClass(const Pt3D& at);
  // Text copied from the string (cut at 255 bytes) when it is not null; regenerated.
  TextClass(const Pt3D& at, const char* text);

  OwnFields Own;
  // The characters' outlines in the model, one record per character of
  // Text; built on demand and never stored.
  std::vector<TextGlyph> Glyphs;

  // Sets Text, cut at 255 bytes without splitting a UTF-8 sequence; LongText
  // keeps up to 2048 characters of it.
  void SetText(const std::string& text);
  std::string GetText() const { return Own.Text.data(); }
  // The whole text: LongText when it carries Text, else Text.
  std::string FullText() const;

  double GetSize(bool raw) const;
  void SetSize(double value, bool raw);
  double GetPointSize(bool raw) const { return GetSize(raw) * 72.0; }
  void SetPointSize(double points, bool raw) { SetSize(points / 72.0, raw); }
  short GetFontIndex() const { return Own.Style.fontId; }
  void SetFontId(short id);
  std::uint8_t GetStyleBits() const { return Own.Style.styleBits; }
  void SetStyleBits(std::uint8_t bits) {
    Own.Style.styleBits = bits;
    Glyphs.clear();
  }
  float GetAngle() const { return Own.Style.angle; }
  // Also adjusts the subtype: along a curve keeps its subtype; facing the
  // viewer becomes fixed at an angle other than 0 or in the stroke font;
  // fixed at angle 0 faces the viewer; the stroke font is always fixed.
  void SetAngle(float degrees);
  const std::string& GetLongText() const { return Own.LongText; }
  void SetLongText(const char* text);
  std::uint8_t GetJustification() const { return Own.Justification; }
  void SetJustification(std::uint8_t j) {
    if (j < 3) Own.Justification = j;
  }
  // Sets the outline bit when flag is 0, clears it otherwise.
  void SetBoxFlag(short flag);
  bool IsStrokeFont() const { return Own.Style.fontId == kStrokeFontId; }
  bool HasOutlineBit() const { return (Header.BitFlags & EntBits::kTextBox) != 0; }
  bool HasOutlines() const;

  // --- Geometry from the outlines ---
  static constexpr int kPolylineContours = 12;
  // Lines and B-splines along each character's outlines, joined where they
  // continue each other, appended to curves; with groups, one new group of
  // them per character. Nothing goes into the document's list. A
  // screen-aligned text is laid into its plane first and keeps angle 0.
  void ToCurves(zolList* curves, zolList* groups);
  // The flattened contours of one character, contour after contour, into
  // points (at most the first 12); count takes the character's number of
  // contours, pointCounts the points of each. The number of contours.
  int GetGlyphPolylines(int index, short* count, short pointCounts[kPolylineContours],
                        std::vector<Pt3D>* points) const;
  // Polygons of the contours appended to the list; the number made.
  int ToPolygonList(zolList* list);

  // --- Layout and metrics (raw heights) ---
  // The five corners of the text's rectangle, the last equal to the first.
  void Layout(short mode, Pt3D origin, Pt3D corners[5]) const;
  double MeasureWidth() const;
  // The width of one line of the text's characters in its font and height.
  double MeasureLineWidth(const std::string& line) const;
  // A box text's width between its corners; 0 for other texts.
  double BoxWidth() const;
  // The whole text in lines: broken at its line breaks, and each paragraph
  // between blanks wherever its next word would pass the width (a word
  // wider than it stands alone). With no width the paragraphs only.
  std::vector<std::string> WrappedLines(double width) const;
  // The height; the parts above and below the baseline add up to it.
  double SplitAscentDescent(double* ascent, double* descent, bool raw) const;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // 6 records a snapshot of the own fields and the points, 1 the points, 2
  // the header, 3 the creation, 5 the deletion.
  void UndoAction(int command, long data) override;
  // Builds the characters' outlines and places them in the model.
  void BuildDisplayPoints(short mode, short a, short b) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  bool Regenerate() override;
  // Scales the height instead of the pen.
  bool ScalePenWidth(double a, double b) override;

  // The record version a file version takes: 1 below 6, 2 for 6 to 9, 3 from 10.
  static short RecordVersionFor(short fileVersion);
  // Puts the own fields back into a text; 0 when the entity is none.
  static int RestoreSnapshot(EntData* entity, const OwnFields& fields);

 private:
  void RefreshPixelSize();
  // Hits of kind 2 at the insertion point for outline points strictly inside
  // the pick rectangle: 1 on a hit, -1 when none leaves the box test to decide.
  short PickOutlinePoints(const SelectRequest* request, const double rect[4], PickRecord* record);
  // The right and up directions of the layout (unit right, up as stored).
  void LayoutAxes(Pt3D* right, Pt3D* up, bool viewAligned) const;
  // Fetches the outlines of the string (in the stroke font when the text's
  // font gives none) and places them for the defining point.
  bool FetchAndPlace(const std::string& text, const Pt3D& at, std::vector<TextGlyph>* glyphs) const;
  void ApplyLineBreaks(const std::u32string& chars);
  void PlaceAlongCurve(EntData* curve, const std::u32string& chars);

  // The font name as read, written back while the font stays the one it gave.
  std::array<char, kFontNameSize> readFontName_{};
  short readFontId_ = -1;
};

// The lines of a text: broken at "\r\n" and "\P", at most 40 lines of at
// most 255 characters (the screen's), or of any length (whole).
std::vector<std::string> SplitTextLines(const std::string& text, bool whole = false);
// Pixel height of a model height in the current view: 12 without one, at most 500.
short TextSizeToPixels(double height);
// Model length of that many pixels along the current view's vertical; 0.1 without one.
double PixelsToModelHeight(int pixels);
// The font id of a text entity, or -1 for any other entity.
short TextFontOf(EntData* entity);
