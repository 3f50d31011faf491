// full_model_input.h - what a full-model run reads: the coefficient file's place, exact decimal
// years from the date texts, and heights in metres above the ellipsoid.
#pragma once

#include "field_model.h"
#include "geoid.h"
#include "height_input.h"
#include "regional.h"
#include "request.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace norvane::calc {

// The file --coefficients names: as given when it has a directory or is in the working
// directory, else the file of that name beside this program.
std::string CoefficientsPath(const std::string& given);

// A date text as an exact decimal year: a decimal year as the tables give them ("2022.5") as it
// is; an ISO date YYYY-MM-DD, or a date in the regional short date order, as the instant 00:00
// of that day (year + days since 1 January / days in the year). Nothing when it reads as none.
std::optional<double> FullModelYear(std::string_view text, const RegionalSettings& settings,
                                    int currentYear);

// Heights as given (--elev, the batch's elev) into metres above WGS84: the unit's factor, and for
// heights above mean sea level the EGM96 geoid's height there. One per thread (the geoid is
// read through PROJ, whose objects stay on one thread).
class HeightConverter {
  public:
    // Throws std::runtime_error when heights above sea level are asked for and PROJ cannot read
    // the geoid grid.
    HeightConverter(HeightReference reference, ElevationUnit unit);
    double Metres(double latitude, double longitude, double given);
    // The factor from the given unit to metres.
    double UnitMetres() const { return unitMetres_; }

  private:
    double unitMetres_;
    std::unique_ptr<fullmodel::Geoid> geoid_;
};

} // namespace norvane::calc
