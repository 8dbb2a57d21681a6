#pragma once
// Language text ids of the mass and planar area properties dialogs and of
// the add-material dialog.
#include <cstdint>

namespace MassPropText {
constexpr std::uint32_t kCaption = 2762;
constexpr std::uint32_t kObject = 2847;
constexpr std::uint32_t kMaterial = 2763;
constexpr std::uint32_t kAddMaterial = 5399;
constexpr std::uint32_t kDeleteMaterial = 5400;
constexpr std::uint32_t kVolume = 2764;
constexpr std::uint32_t kVolumeUnit = 2765;
constexpr std::uint32_t kMass = 2766;
constexpr std::uint32_t kMassUnit = 2767;
constexpr std::uint32_t kDensity = 2768;
constexpr std::uint32_t kCentroid = 2769;
constexpr std::uint32_t kMoments = 2778;
constexpr std::uint32_t kProducts = 2779;
constexpr std::uint32_t kPrincipalMoments = 2780;
constexpr std::uint32_t kFirstAxis = 2770;  // then the second and third
constexpr std::uint32_t kUnits = 2407;
constexpr std::uint32_t kUseGrams = 5071;
constexpr std::uint32_t kUseOunces = 5072;
constexpr std::uint32_t kOptions = 2773;
constexpr std::uint32_t kCentroidPoints = 2774;
constexpr std::uint32_t kWriteReport = 2775;
constexpr std::uint32_t kAxisLines = 4134;
constexpr std::uint32_t kAllSolids = 4133;
constexpr std::uint32_t kNoMaterial = 2998;
constexpr std::uint32_t kNoSolids = 4135;
constexpr std::uint32_t kUndoGroup = 4136;
constexpr std::uint32_t kReportHeading = 3468;
constexpr std::uint32_t kKilograms = 3772;
constexpr std::uint32_t kPounds = 3773;
constexpr std::uint32_t kGrams = 5073;
constexpr std::uint32_t kOunces = 5074;
// The report's labels: volume, mass, centroid, moments, products, principal
// moments, then the three principal axes.
constexpr std::uint32_t kReportLabels = 4140;
constexpr std::uint32_t kNotANumber = 809;
constexpr std::uint32_t kReportFailed = 9300;
constexpr std::uint32_t kOk = 128;
constexpr std::uint32_t kCancel = 129;

// The add-material dialog and the material table's questions.
constexpr std::uint32_t kCategoryLabel = 2590;
constexpr std::uint32_t kNameLabel = 2128;
constexpr std::uint32_t kAddCaption = 5776;
constexpr std::uint32_t kAddDensity = 5777;
constexpr std::uint32_t kDeleteQuestion = 5778;
constexpr std::uint32_t kReplaceQuestion = 5779;
constexpr std::uint32_t kReplaceCaption = 5780;
constexpr std::uint32_t kSystemMaterial = 5781;
constexpr std::uint32_t kBadCategoryName = 9262;
constexpr std::uint32_t kBadMaterialName = 9263;
constexpr std::uint32_t kNameElsewhere = 9264;
constexpr std::uint32_t kTableFull = 9265;

// The planar area properties dialog. The axis rows and the missing-record
// box keep texts of their own: the ids the dialog was laid out with carry
// other wordings elsewhere.
constexpr std::uint32_t kPlanarCaption = 2755;
constexpr std::uint32_t kPerimeter = 4651;
constexpr std::uint32_t kArea = 2756;
constexpr std::uint32_t kPlanarCentroid = 2757;
constexpr std::uint32_t kPlanarMoments = 2758;
constexpr std::uint32_t kPlanarXAxis = 9295;
constexpr std::uint32_t kPlanarYAxis = 9296;
constexpr std::uint32_t kNothingPlanar = 9297;
constexpr std::uint32_t kPlanarUndoGroup = 4653;
constexpr std::uint32_t kPlanarNotANumber = 9299;
constexpr std::uint32_t kPlanarOptions = kOptions;
constexpr std::uint32_t kPlanarCentroidPoints = kCentroidPoints;
constexpr std::uint32_t kPlanarWriteReport = kWriteReport;
constexpr std::uint32_t kPlanarAxisLines = kAxisLines;
}  // namespace MassPropText
