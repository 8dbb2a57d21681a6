#pragma once
// Sections carried along two rails (construction type 23 with Options[0]
// 3): LINK_SWEEP_SURF parents 1 and 2 are the rails, the parents from 3 on
// the section curves (a group stands for its members). At each station, a
// parameter along the rails, copies of the sections are moved from where
// they touch the rails onto the rail points there and scaled by the rail
// distance; each station's copies form one group, and the groups are
// skinned.
#include <cstdint>
#include <memory>
#include <vector>

class ASurfClass;
class EntData;
class GroupClass;

constexpr std::int16_t kRailStationWay = 3;
// At most this many station parameters.
constexpr int kStationRoom = 99;

// Inserts t when it lies strictly between two present parameters, at least
// 0.005 from every one, and fewer than kStationRoom are present; the
// parameters stay sorted. True when it was inserted.
bool InsertStationParam(std::vector<double>& params, double t);
// 0, 0.5 and 1; unless the rail is straight, parameters where the speed of
// rail 1 turns from growing to shrinking or back, and with fewer than 20
// the twentieths between.
std::vector<double> StationParams(EntData* rail1, bool straight);

// The copies placed at every station, in station order; a station where
// the rails meet holds one point entity. Closed rails leave out the station
// at 1.
struct RailStations {
  std::vector<double> params;
  std::vector<std::unique_ptr<GroupClass>> groups;
  std::vector<std::unique_ptr<EntData>> copies;
  bool closed = false;
  RailStations();
  ~RailStations();
  RailStations(const RailStations&) = delete;
  RailStations& operator=(const RailStations&) = delete;
};
// Mode 0 scales the copies uniformly, any other mode only along the
// rail-to-rail direction. False without both rails and a section, when the
// sections do not stand apart on the rails or a copy cannot be made.
bool PlaceRailStations(EntData* rail1, EntData* rail2, const std::vector<EntData*>& sections, std::int16_t mode,
                       RailStations* out);

// The station groups skinned into the surface: without guides, else with
// rail 1, else with rail 2 as the guide; the skin is closed for closed
// rails (Options[1], the mode, is left as it was). 1 on success, else 0
// with the old body kept.
short SweepSectionsAlongRails(ASurfClass* surface, EntData* rail1, EntData* rail2,
                              const std::vector<EntData*>& sections, std::int16_t mode);
// The surface's rails and sections from its links, then
// SweepSectionsAlongRails with Options[1] as the mode.
bool BuildRailStationSweep(ASurfClass* surface);
