#pragma once
// Scopes every exchange reader and writer of the layer runs in: model
// lengths in inches and numbers in the C form, whatever was set before.
#include <Interface_Static.hxx>
#include <UnitsMethods.hxx>

#include <string>

#include <locale.h>

namespace kern::detail {

// The exchange library keeps the unit of its shapes process-wide: inches
// while a file is read or written, whatever it was before afterwards.
// Readers and writers take the unit afresh from "xstep.cascade.unit" when
// they start a transfer, so that is set too.
class InchScope {
 public:
  InchScope() : saved_(UnitsMethods::GetCasCadeLengthUnit()) {
    if (const char* unit = Interface_Static::CVal("xstep.cascade.unit")) savedName_ = unit;
    Interface_Static::SetCVal("xstep.cascade.unit", "INCH");
    UnitsMethods::SetCasCadeLengthUnit(25.4, UnitsMethods_LengthUnit_Millimeter);
  }
  ~InchScope() {
    if (!savedName_.empty()) Interface_Static::SetCVal("xstep.cascade.unit", savedName_.c_str());
    UnitsMethods::SetCasCadeLengthUnit(saved_, UnitsMethods_LengthUnit_Millimeter);
  }
  InchScope(const InchScope&) = delete;
  InchScope& operator=(const InchScope&) = delete;

 private:
  double saved_;
  std::string savedName_;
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
