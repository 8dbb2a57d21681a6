#pragma once
// The equation text a variable hands to the solver: at most kEquationTextMax
// characters. Numbers are written in the "C" form with every digit kept.
#include <cstddef>
#include <string>

struct Equation;

constexpr std::size_t kEquationTextMax = 255;

// The value as equation text ("%.17g").
std::string EquationNumberText(double value);

// When the whole text evaluates as a value expression, replaces it with the
// value; false (the text unchanged) when it does not.
bool NormalizeValueText(std::string& text);
// The value (in the current unit) of a text that is a whole value
// expression; false, saying nothing, when it is not.
bool EvaluateEquationValue(const std::string& text, double* value);

// A diameter variable's equation gives its radius: for code 6, a text that
// is not empty and a node not of kind 2 the text becomes "(text)/2.0".
// False, the text unchanged, when the result would not fit.
bool HalveDiameterText(const Equation& record, std::string& text);
