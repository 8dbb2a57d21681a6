#pragma once
// The pen style dialog: makes a new user pen style, or edits one, from a
// name, a palette colour, a named line weight, a line pattern and a pattern
// scale. OK and Apply write the style; Cancel keeps what Apply wrote.
#include <cstdint>
#include <functional>

#include "dialogs/PenStyleForm.h"
#include "ui/zolDialog.h"

class zolPenStylesDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kName = 101, kColor = 102, kWeight = 103, kPattern = 104, kScaleLabel = 105,
                                kScale = 106, kApply = 107;

  explicit zolPenStylesDlgC(int styleNumber);
  ~zolPenStylesDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

 private:
  // Reads the controls into the form and writes the style.
  bool ApplyFields();

  PenStyleForm form_;
};

// Runs the dialog on user style k (0: a new style); 1 after OK, else 0.
std::int16_t RunPenStylesDlg(int styleNumber);

// Answers in place of the user: it gets the form as the dialog opens, may
// change its values and answers 1 for OK (the form is then applied as OK
// does; an apply that writes nothing answers 0), else 0.
using PenStylesAnswerer = std::function<std::int16_t(PenStyleForm& form)>;
void SetPenStylesAnswerer(PenStylesAnswerer answerer);
