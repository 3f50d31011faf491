// field_zones_test.cpp - the weak-field zones as polygons: valid, closed over the geographic poles
// and across the 180th meridian, and holding the points where the field is weak and no others,
// on synthetic fields and on the library's.
#include "field_zones.h"

#include "element_grid.h"
#include "library_field.h"
#include "magnetic_poles.h"

#include <ogr_api.h>
#include <ogr_geometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace norvane;
using namespace norvane::gis;

constexpr double kRadians = std::numbers::pi / 180;

double Apart(double lat1, double lon1, double lat2, double lon2) {
    const double c =
        std::sin(lat1 * kRadians) * std::sin(lat2 * kRadians) +
        std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians) * std::cos((lon1 - lon2) * kRadians);
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRadians;
}

std::unique_ptr<OGRMultiPolygon> Geometry(const std::vector<ZonePolygon>& polygons) {
    auto multi = std::make_unique<OGRMultiPolygon>();
    for (const ZonePolygon& polygon : polygons) {
        auto part = std::make_unique<OGRPolygon>();
        for (const auto& points : polygon.Rings) {
            OGRLinearRing ring;
            for (const GeoPoint& p : points)
                ring.addPoint(p.Longitude, p.Latitude);
            part->addRing(&ring);
        }
        multi->addGeometryDirectly(part.release());
    }
    return multi;
}

void ExpectValidAndClosed(const std::vector<ZonePolygon>& polygons) {
    for (const ZonePolygon& polygon : polygons)
        for (const auto& ring : polygon.Rings) {
            ASSERT_GE(ring.size(), 4u);
            EXPECT_EQ(ring.front().Longitude, ring.back().Longitude);
            EXPECT_EQ(ring.front().Latitude, ring.back().Latitude);
            for (const GeoPoint& p : ring) {
                EXPECT_LE(std::fabs(p.Longitude), 180);
                EXPECT_LE(std::fabs(p.Latitude), 90);
            }
        }
    EXPECT_TRUE(Geometry(polygons)->IsValid());
}

// The zone prepared for many point tests.
class Zone {
  public:
    explicit Zone(const std::vector<ZonePolygon>& polygons)
        : Shape(Geometry(polygons)),
          Prepared(OGRCreatePreparedGeometry(OGRGeometry::ToHandle(Shape.get()))) {}
    ~Zone() { OGRDestroyPreparedGeometry(Prepared); }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

    bool Inside(double latitude, double longitude) const {
        const OGRPoint point(longitude, latitude);
        return OGRPreparedGeometryContains(Prepared,
                                           OGRGeometry::ToHandle(const_cast<OGRPoint*>(&point)));
    }

  private:
    std::unique_ptr<OGRMultiPolygon> Shape;
    OGRPreparedGeometryH Prepared;
};

GridLayout World(double step) {
    std::string error;
    return *LayoutOf({-180, 180, -90, 90}, step, error);
}

TEST(PolygonsBelow, HoldTheWeakRegionOfASyntheticFieldWhereverItLies) {
    // H grows by 1000 nT a degree of arc from one point.
    struct Case {
        double Latitude, Longitude;
        const char* Where;
    };
    const GridLayout layout = World(1);
    for (const Case c : {Case{86, 140, "over the north pole"}, Case{-64, 180, "across 180"},
                         Case{10, -20, "inland"}, Case{-89, 0, "over the south pole"}}) {
        std::vector<double> h;
        for (int r = 0; r < layout.Rows; ++r)
            for (int col = 0; col < layout.Columns; ++col)
                h.push_back(1000 * Apart(layout.Latitude(r), layout.Longitude(col), c.Latitude,
                                         c.Longitude));
        for (const double threshold : {kUnreliableBelowNanotesla, kCautionBelowNanotesla}) {
            SCOPED_TRACE(std::string(c.Where) + " below " + std::to_string(threshold));
            const std::vector<ZonePolygon> polygons = PolygonsBelow(layout, h, threshold);
            ASSERT_FALSE(polygons.empty());
            ExpectValidAndClosed(polygons);
            const Zone zone(polygons);
            const double radius = threshold / 1000;
            for (double lat = -89.75; lat < 90; lat += 0.5)
                for (double lon = -179.75; lon < 180; lon += 0.5) {
                    const double d = Apart(lat, lon, c.Latitude, c.Longitude);
                    if (d < radius - 0.2) {
                        EXPECT_TRUE(zone.Inside(lat, lon)) << lat << " " << lon;
                    } else if (d > radius + 0.2) {
                        EXPECT_FALSE(zone.Inside(lat, lon)) << lat << " " << lon;
                    }
                }
        }
    }
}

TEST(PolygonsBelow, NothingWhereNoNodeIsBelowAndUnknownNodesLeftOut) {
    const GridLayout layout = World(10);
    std::vector<double> h(static_cast<std::size_t>(layout.Nodes()), 30000);
    EXPECT_TRUE(PolygonsBelow(layout, h, kCautionBelowNanotesla).empty());
    std::fill(h.begin(), h.end(), NAN);
    EXPECT_TRUE(PolygonsBelow(layout, h, kCautionBelowNanotesla).empty());
}

TEST(FieldZones, OfTheLibrarysFieldHoldTheDipPolesAndTheWeakFieldAroundThem) {
    const std::string model = test_field::ModelFile("IGRF2025");
    const std::string date = test_field::LibraryDate(2025, 7, 1);
    const GridLayout layout = World(1);
    const auto grid = ComputeElementGrid(layout, ChartElement::H,
                                         {test_field::Evaluators(model, date), {}, 1}, 4);
    ASSERT_TRUE(grid);
    const std::vector<FieldZone> zones = FieldZones(layout, grid->Values);
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].Name, "blackout");
    EXPECT_EQ(zones[1].Name, "caution");
    const auto field = test_field::HorizontalOf(model, date);
    for (const FieldZone& zone : zones) {
        SCOPED_TRACE(zone.Name);
        ExpectValidAndClosed(zone.Polygons);
        const Zone geometry(zone.Polygons);
        for (const Hemisphere hemisphere : {Hemisphere::North, Hemisphere::South}) {
            const auto pole = SolveDipPole(field, hemisphere);
            ASSERT_TRUE(pole);
            EXPECT_TRUE(geometry.Inside(pole->Latitude, pole->Longitude));
        }
        // Points between the nodes over both polar caps: inside where the field is clearly
        // below the zone's bound, outside where clearly above.
        int inside = 0;
        for (double lat = -89.6; lat < 90; lat += 0.9) {
            if (std::fabs(lat) < 50)
                continue;
            for (double lon = -179.6; lon < 180; lon += 0.9) {
                const auto h = field(lat, lon);
                const double strength = std::hypot(h->X, h->Y);
                if (strength < 0.8 * zone.Below) {
                    EXPECT_TRUE(geometry.Inside(lat, lon)) << lat << " " << lon;
                    ++inside;
                } else if (strength > 1.2 * zone.Below) {
                    EXPECT_FALSE(geometry.Inside(lat, lon)) << lat << " " << lon;
                }
            }
        }
        EXPECT_GT(inside, 10);
    }
}

} // namespace
