#pragma once
// Scopes every exchange reader and writer of the layer runs in: model
// lengths in inches and numbers in the C form, whatever was set before.
#include <UnitsMethods.hxx>

#include <locale.h>

namespace kern::detail {

// The exchange library keeps the unit of its shapes process-wide: inches
// while a file is read or written, whatever it was before afterwards.
class InchScope {
 public:
  InchScope() : saved_(UnitsMethods::GetCasCadeLengthUnit()) {
    UnitsMethods::SetCasCadeLengthUnit(25.4, UnitsMethods_LengthUnit_Millimeter);
  }
  ~InchScope() { UnitsMethods::SetCasCadeLengthUnit(saved_, UnitsMethods_LengthUnit_Millimeter); }
  InchScope(const InchScope&) = delete;
  InchScope& operator=(const InchScope&) = delete;

 private:
  double saved_;
};

// Numbers in the file are written and read in the C form whatever the
// user's locale.
class CNumbers {
 public:
  CNumbers() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    previous_ = c ? uselocale(c) : static_cast<locale_t>(nullptr);
  }
  ~CNumbers() {
    if (previous_) uselocale(previous_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t previous_ = nullptr;
};

}  // namespace kern::detail
