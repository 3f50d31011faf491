// contour_lines.cpp - what is done with lines of equal value without GDAL: the declination's
// levels, angles brought into (-180, 180], lines cut at the 180th meridian.
#include "contours.h"

#include <cmath>

namespace norvane::gis {

double WrappedAngle(double degrees) noexcept {
    double a = std::fmod(degrees, 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

std::vector<double> DeclinationLevels(double interval) {
    std::vector<double> levels;
    if (!(interval > 0) || interval > 180)
        return levels;
    for (long long k = static_cast<long long>(std::floor(-180 / interval)) + 1; k * interval <= 180;
         ++k)
        if (k * interval > -180)
            levels.push_back(k * interval);
    return levels;
}

std::vector<ContourLine> SplitAt180(std::vector<ContourLine> lines) {
    std::vector<ContourLine> out;
    for (ContourLine& line : lines) {
        ContourLine part{line.Level, {}, line.Blackout};
        const auto finish = [&] {
            if (part.Points.size() >= 2)
                out.push_back(part);
            part.Points.clear();
        };
        for (std::size_t i = 0; i < line.Points.size(); ++i) {
            const GeoPoint p = line.Points[i];
            if (i > 0) {
                const GeoPoint q = line.Points[i - 1];
                if ((q.Longitude < 180) != (p.Longitude < 180) && q.Longitude != 180 &&
                    p.Longitude != 180) {
                    // Cut at the meridian: the part so far ends on it, the next starts there.
                    const double f = (180 - q.Longitude) / (p.Longitude - q.Longitude);
                    const double latitude = q.Latitude + f * (p.Latitude - q.Latitude);
                    const bool eastward = p.Longitude > 180;
                    part.Points.push_back({eastward ? 180.0 : -180.0, latitude});
                    finish();
                    part.Points.push_back({eastward ? -180.0 : 180.0, latitude});
                } else if (q.Longitude == 180 && p.Longitude > 180) {
                    // Leaving the meridian eastward: continue on the west side.
                    finish();
                    part.Points.push_back({-180.0, q.Latitude});
                } else if (q.Longitude > 180 && p.Longitude == 180) {
                    // Reaching the meridian from the east: the west side's part ends on it.
                    part.Points.push_back({-180.0, p.Latitude});
                    finish();
                }
            }
            part.Points.push_back(
                {p.Longitude > 180 ? p.Longitude - 360 : p.Longitude, p.Latitude});
        }
        finish();
    }
    return out;
}

} // namespace norvane::gis
