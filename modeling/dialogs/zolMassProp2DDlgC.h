#pragma once
// The planar area properties dialog: perimeter, area, centroid, principal
// moments and axes of one planar region, already in the document's unit.
// On OK it adds a centroid point and principal axis lines and writes a
// report on request.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acis/AcisMeasures.h"
#include "ui/zolDialog.h"

class EntData;

class zolMassProp2DDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kPerimeter = 102, kPerimeterUnit = 103, kArea = 104, kAreaUnit = 105,
                                kCentroidX = 107, kMoment1 = 111, kMomentUnit = 113, kAxisX = 115, kAxisY = 119,
                                kReport = 122, kPoint = 123, kAxisLines = 124;

  // Neither the entity nor the record is owned; both must outlive the dialog.
  zolMassProp2DDlgC(EntData* entity, const PlanarPropertiesRecord* record, const std::string& unit,
                    std::uint32_t value, std::uint32_t style);
  ~zolMassProp2DDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void OnOpen();
  // The OK actions; the report goes to the path when one is given.
  void Accept(bool point, bool axisLines, const std::string& reportPath);

 private:
  std::int16_t Checked(std::int32_t id);

  EntData* entity_;
  const PlanarPropertiesRecord* record_;
  std::string unit_;
};

// The report's lines for the entity's name and the record in the unit.
std::vector<std::string> PlanarPropReportLines(const std::string& name, const PlanarPropertiesRecord& record,
                                               const std::string& unit);

// Runs the dialog; 1 after OK, 0 after Cancel or when none can be shown.
std::int16_t ShowPlanarPropertiesDialog(EntData* entity, const PlanarPropertiesRecord& record,
                                        const std::string& unit);

// Answers in place of the user with what the dialog would show.
using MassProp2DAnswerer =
    std::function<std::int16_t(EntData* entity, const PlanarPropertiesRecord& record, const std::string& unit)>;
void SetMassProp2DAnswerer(MassProp2DAnswerer answerer);
