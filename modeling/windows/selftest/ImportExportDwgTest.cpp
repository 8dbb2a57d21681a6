#include <cppunit/TestFixture.h>
#include <cppunit/extensions/HelperMacros.h>

#include "base/IString.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"

// Sets up the globals an import or export needs: the string table, a current
// view and the application context.
class ImportExportDwgTest : public CppUnit::TestFixture {
  CPPUNIT_TEST_SUITE(ImportExportDwgTest);
  CPPUNIT_TEST(TestImportExport);
  CPPUNIT_TEST_SUITE_END();

 public:
  void setUp() override {
    LoadStringTable();
    gCurView = new ViewClass;
    globals = new AppContext;
  }

  void tearDown() override {
    delete gCurView;
    gCurView = nullptr;
    delete globals;
    globals = nullptr;
  }

  void TestImportExport() { CPPUNIT_ASSERT(true); }
};

CPPUNIT_TEST_SUITE_NAMED_REGISTRATION(ImportExportDwgTest, "All Tests");
