#pragma once
// The form of the duplicate dialogs: one row per value (a count, a number,
// a point as three fields, or a switch), OK and Cancel. Values are written
// only when OK is pressed, every field reads as a number and the dialog
// takes them; rows with a settings key are kept in the dialog settings file
// under the dialog's name.
#include <cstdint>
#include <string>
#include <vector>

#include "math/pt3d.h"
#include "ui/zolDialog.h"

class IniFile;

// Labels of the rows.
namespace DuplicateLabel {
constexpr std::uint32_t kCopies = 7381, kAngle = 7382, kTotal = 7385, kCentre = 7386, kReference = 7387, kTurn = 7388,
                        kLinked = 7389, kRings = 7390, kSpacing = 7391, kDisc = 7392, kStagger = 7393,
                        kTurnPerLevel = 7394, kFirst = 7395, kRows = 7396, kSecond = 7397, kMeridian = 7398,
                        kRowAngle = 7399, kLevels = 7400;
}

struct DuplicateFormRow {
  std::uint32_t label = 0;
  std::int64_t* count = nullptr;
  double* number = nullptr;
  Pt3D* point = nullptr;
  std::int16_t* flag = nullptr;
  bool enabled = true;
  // The control of the row's value (a point's Y and Z fields follow it);
  // 0 numbers the rows in order.
  std::int32_t id = 0;
  // The settings key of the value; null for a value that is not kept.
  const char* key = nullptr;
};

DuplicateFormRow CountRow(std::uint32_t label, std::int64_t* value, std::int32_t id = 0, const char* key = nullptr);
DuplicateFormRow NumberRow(std::uint32_t label, double* value, std::int32_t id = 0, const char* key = nullptr);
DuplicateFormRow PointRow(std::uint32_t label, Pt3D* value, std::int32_t id = 0, const char* key = nullptr);
DuplicateFormRow FlagRow(std::uint32_t label, std::int16_t* value, std::int32_t id = 0, const char* key = nullptr);

class DuplicateFormDlg : public zolDialog {
 public:
  // Room for the rows; the dialog's name is its settings section, null
  // keeps nothing.
  DuplicateFormDlg(const std::string& title, std::size_t rowCount, std::uint32_t style, const char* settingsName);
  ~DuplicateFormDlg() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  bool Accepted() const { return accepted_; }
  // Reads every field into the rows' values; false, with nothing written,
  // when a field is no number or a count no whole number.
  bool TakeFields();
  // Shows the value of the row with the control id in its fields again.
  void ShowRow(std::int32_t id);
  void ShowAllRows();
  void EnableRow(std::int32_t id, bool enabled);
  // Takes the rows and loads their kept values into the values they point
  // at; the values must outlive the dialog.
  void SetRows(std::vector<DuplicateFormRow> rows);
  // The rows' controls, when the dialog has a window.
  void BuildControls();

 protected:
  // Writes the kept values from the rows' values.
  void SaveRowSettings() const;
  // OK with fields that read as numbers: true takes them and closes.
  virtual bool TakeValues() { return true; }
  void SetAccepted() { accepted_ = true; }

 private:
  void LoadRow(const IniFile& file, const DuplicateFormRow& row) const;
  void Field(std::size_t row, int part, double value, bool whole);
  void BuildRow(std::size_t row);
  void ShowRowAt(std::size_t row);
  std::int32_t FieldId(std::size_t row, int part) const;
  const DuplicateFormRow* FindRow(std::int32_t id, std::size_t* index) const;

  std::vector<DuplicateFormRow> rows_;
  std::string section_;
  bool accepted_ = false;
};

// The form over the rows, run modally: 1 for OK, 0 for Cancel or when no
// window can be shown.
std::int16_t RunDuplicateForm(const std::string& title, const std::vector<DuplicateFormRow>& rows);
