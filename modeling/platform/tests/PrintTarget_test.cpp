// The page of the PDF target, measured without a printer object, must be the
// page a PDF printer really lays out: sheets sized from it at start-up are
// not resized when the printer is first asked.
#include <gtest/gtest.h>

#include "plat/print.h"
#include "plat/test.h"

TEST(PrintTarget, DefaultPageIsThePdfPrintersPage) {
  ASSERT_TRUE(plat::test::EnsureApplication());
  for (const bool metric : {true, false}) {
    const plat::test::PrintMetricsOfPdf pdf = plat::test::MeasurePdfPrinter(metric);
    plat::PrintMetrics m;
    ASSERT_TRUE(plat::MeasureDefaultPrintTarget(metric, &m)) << metric;
    EXPECT_EQ(m.dpiX, pdf.dpi);
    EXPECT_EQ(m.dpiY, pdf.dpi);
    EXPECT_EQ(m.width, pdf.width) << metric;
    EXPECT_EQ(m.height, pdf.height) << metric;
    EXPECT_EQ(m.paperLeft, pdf.paperLeft) << metric;
    EXPECT_EQ(m.paperTop, pdf.paperTop) << metric;
    EXPECT_EQ(m.paperWidth, pdf.paperWidth) << metric;
    EXPECT_EQ(m.paperHeight, pdf.paperHeight) << metric;
  }
  EXPECT_FALSE(plat::MeasureDefaultPrintTarget(true, nullptr));
}
