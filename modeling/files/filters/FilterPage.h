#pragma once
// The page of a dialog on which a filter shows its options. The dialog that
// lists the filters implements it with its own controls; the filters build,
// show and read their controls through it and never see the toolkit. Each
// control is named by a key unique within its filter: the control's id where
// it has one, a negative number of the filter's own for frames and labels.
#include <string>
#include <vector>

enum class FilterControlKind { GroupBox, CheckBox, RadioButton, DropDownList, StaticText, PushButton, Slider };

struct FilterControlSpec {
  int key = 0;
  FilterControlKind kind = FilterControlKind::StaticText;
  int left = 0, top = 0, right = 0, bottom = 0;  // dialog units
  std::string text;
  std::vector<std::string> items;  // the entries of a drop-down list
  // A slider's range in steps, its line and page steps as values, and its
  // first value.
  double minimum = 0, maximum = 1;
  int steps = 100;
  double lineValue = 0.01, pageValue = 0.05;
  double value = 0;
};

// The frame around a filter's list of file versions.
constexpr int kVersionBox = -1;

// Event codes that the dialog passes with a control's key.
constexpr int kFilterCommitKey = 98;       // the dialog's commit, with kFilterEventCommit
constexpr int kFilterEventCommit = 1280;  // also a push button was pressed
constexpr int kFilterEventClick = 1536;    // a check box was clicked
constexpr int kFilterEventRadio = 1792;    // a radio button was chosen
constexpr int kFilterEventChoice = 3584;   // a new entry was chosen in a list
constexpr int kFilterEventSliderFirst = 0x900;  // the slider events, 0x900 to 0x905
constexpr int kFilterEventSliderLast = 0x905;

class FilterPage {
 public:
  virtual ~FilterPage() = default;

  // The dialog settings file in which filters keep their options; empty
  // when the options are not kept.
  virtual std::string SettingsFilePath() const = 0;

  virtual void AddControl(const FilterControlSpec& spec) = 0;
  virtual bool HasControl(int key) const = 0;
  virtual void ShowControl(int key, bool show) = 0;
  virtual void EnableControl(int key, bool enable) = 0;
  virtual void SetControlText(int key, const std::string& text) = 0;
  virtual void SetChecked(int key, bool checked) = 0;
  virtual bool IsChecked(int key) const = 0;
  // The chosen entry of a list, -1 when none.
  virtual void SelectItem(int key, int index) = 0;
  virtual int SelectedItem(int key) const = 0;
  virtual std::string SelectedText(int key) const = 0;
  // A slider's value; 0 for a page without sliders.
  virtual double SliderValue(int /*key*/) const { return 0; }

  // Lets the user choose (or not) between the whole model and the selection;
  // a filter that always writes the whole window turns the choice off.
  virtual void EnableScopeChoice(bool /*enable*/) {}
  // The chosen export filter's text output flag changed: the dialog updates
  // its line-end choice.
  virtual void TextOutputChanged() {}
};
