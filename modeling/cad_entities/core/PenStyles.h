#pragma once
// The pen-style table: nine built-in styles made in code, then the user's
// own styles, kept in "PenStyles.ini". A pen's style index n (1-based; 0 no
// style) names entry n. The table is one global that may be absent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/RGBColor.h"

class EntData;
class IniFile;

struct PenStyle {
  static constexpr std::size_t kNameChars = 63;

  explicit PenStyle(std::string styleName = {});

  // 1 for a built-in style, 0 for a user style.
  std::int16_t defined = 0;
  std::string name;
  RGBColor color;
  // Below 0: a physical width in inches, negated; above 0: device pixels.
  float weight = -0.01f;
  std::uint8_t pattern = 0;
  float scale = 1.0f;
  std::uint8_t arrowStart = 0;
  std::uint8_t arrowEnd = 0;
  float arrowLength = 0.0f;
  float arrowWidth = 0.0f;

  // At most kNameChars bytes, never a cut UTF-8 sequence.
  void SetName(const std::string& text);
  // Every field, floats exactly.
  bool Equals(const PenStyle& other) const;
};

class PenStyles {
 public:
  // A style index is one byte.
  static constexpr int kMaxStyles = 255;
  static constexpr int kBuiltInCount = 9;

  // The built-in styles for the document unit, then the user styles of the
  // file (none for an empty path). The destructor saves them back there.
  explicit PenStyles(std::string userFile);
  ~PenStyles();
  PenStyles(const PenStyles&) = delete;
  PenStyles& operator=(const PenStyles&) = delete;

  int GetCount() const { return static_cast<int>(styles_.size()); }
  // 1-based; null for 0 and beyond the table.
  const PenStyle* GetStyle(int index) const;
  int GetDefinedCount() const;
  // The user styles trailing the table.
  int GetUserStyleCount() const;

  // Index of the first style of that name in any letter case; 0 when none.
  int FindByName(const char* text) const;
  // Index of the first style with this colour and, within 1e-4, this
  // weight and pattern scale and this pattern; 0 when none. Values read back
  // from text are rarely bit-equal to the floats they were written from.
  int FindMatching(RGBColor color, float weight, std::uint8_t pattern, float scale) const;

  // Each answers 1 and tells the modified hook when it changed the table.
  // A full table (kMaxStyles) refuses a new style with a log line; the
  // dialogs tell the user.
  int AddUserStyle(const std::string& name, RGBColor color, float weight, std::uint8_t pattern, float scale);
  int ChangeUserStyle(int k, const std::string& name, RGBColor color, float weight, std::uint8_t pattern,
                      float scale);
  // User style k (1-based): table index GetDefinedCount() + k. Pens that used
  // it are the caller's business; later styles move down one index.
  int RemoveUserStyle(int k);
  // The position (0-based) of an equal user style, else of the style added;
  // -1 when the table is full (the caller tells the user).
  int FindOrAddUserStyle(PenStyle style);

  // The built-in weights for the unit (-1: the document's unit), applied
  // again to the pens of the current list and the default pen that follow a
  // built-in style; the selection is cleared.
  void UpdatePredefinedWeights(short unit = -1);

  void LoadUserStyles(IniFile& file);
  void SaveUserStyles(IniFile& file) const;
  const std::string& UserFile() const { return userFile_; }

 private:
  void Changed() const;
  static void TellTableFull();

  std::vector<PenStyle> styles_;
  std::string userFile_;
};

extern PenStyles* gPenStyles;

// The table of the program's configuration folder; a second call keeps the first.
void CreatePenStyles();
void DeletePenStyles();

// Told when a change of the table should mark the current document modified.
using PenStylesModifiedFn = void (*)();
void SetPenStylesModifiedHook(PenStylesModifiedFn hook);
