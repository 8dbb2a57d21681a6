// Numbers in settings, expressions and shown values read and write the same
// under every locale: each case runs under the locale of the environment and
// under every decimal-comma locale the machine has.
#include "base/CLocaleNumbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/EvalValueText.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"

namespace {

double Eval(const char* text) {
  double value = -1;
  const char* end = nullptr;
  return EvalValueText(text, &end, &value, 0) ? value : -1;
}

struct Case {
  const char* what;
  std::function<std::string()> run;
  std::string expected;
};

std::string Text(double value) { return CFormatText("%.17g", value); }

TEST(LocaleNumbers, RoundTripsComeOutTheSameUnderEveryLocale) {
  const std::string ini = zoltest::MakeTempFolder("locale") + "numbers.ini";
  const Case cases[] = {
      {"formatted", [] { return CFormatText("%.3f|%g|%e", 1.5, 0.25, 1e-7); }, "1.500|0.25|1.000000e-07"},
      {"parsed", [] { return Text(CStrToD("2.5e3x", nullptr)) + "|" + Text(CStrToF("0.5", nullptr)); }, "2500|0.5"},
      {"scanned",
       [] {
         double d = 0;
         return CScan("3.25", "%lf", &d) == 1 ? Text(d) : "none";
       },
       "3.25"},
      {"expression", [] { return Text(Eval("1.5*2")) + "|" + Text(Eval("2,5")) + "|" + Text(Eval("1e-3")); },
       "3|2.5|0.001"},
      {"setting written and read",
       [&] {
         IniFile file(ini);
         file.SetDFLOAT("S", "d", 0.1);
         file.SetDFLOAT("S", "f", 0.75f);
         file.SetDFLOAT3("S", "p", 1.5, -2.25, 0);
         double x = 0, y = 0, z = 0;
         file.GetDFLOAT3("S", "p", &x, &y, &z);
         return file.GetString("S", "d") + "|" + Text(file.GetDFLOAT("S", "d", 9.0)) + "|" +
                Text(file.GetDFLOAT("S", "f", 9.0)) + "|" + Text(x) + "," + Text(y) + "," + Text(z);
       },
       "0.1000000000000000|0.10000000000000001|0.75|1.5,-2.25,0"},
      {"setting of a colour fraction",
       [&] {
         IniFile file(ini);
         file.SetString("S", "c", "0.5,1,0");
         float r = 0, g = 0, b = 0;
         return file.GetRGB("S", "c", &r, &g, &b) ? Text(r) + "," + Text(g) + "," + Text(b) : "none";
       },
       "0.5,1,0"},
      {"shown number", [] {
         char buffer[32];
         return std::string(FormatNumber(1.5, buffer, sizeof buffer, false, 2));
       },
       "1.50"},
      {"typed angle",
       [] {
         double angle = 0;
         return ParseAngleDMS("10.5d", &angle, nullptr, nullptr, nullptr) ? Text(angle) : "none";
       },
       "10.5"},
  };
  PrefsMgr prefs;
  prefs.localPrefs.CommaAsDecimal = 0;
  for (const std::string& locale : zoltest::TestLocales()) {
    const zoltest::LocaleScope scope(locale);
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what << " under " << scope.Name();
  }
}

}  // namespace
