// declination_fit.cpp - the lines of equal declination held to the field itself.
#include "declination_fit.h"

#include <algorithm>
#include <cmath>

namespace norvane::gis {
namespace {

constexpr double kMoveAbove = 0.05; // degrees off the level before a vertex is moved
constexpr double kKeepWithin = 1;   // degrees off the level a kept vertex may be
constexpr double kOnSide = 1e-7;    // of a step: a coordinate on a row's or column's line

struct Vertex {
    GeoPoint Point;
    FieldSample Field;
    double Off; // the field's declination less the level, degrees
};

Vertex Sample(const FieldProbe& probe, GeoPoint p, double level) {
    const FieldSample f = probe(p.Latitude, WrappedLongitude(p.Longitude));
    return {p, f, WrappedAngle(f.D - level)};
}

// Moves v along the side of its cell it lies on to where the field has the level; v unchanged
// when it lies inside a cell or the level does not cross the side between its nodes.
void MoveOntoLevel(const GridLayout& layout, const FieldProbe& probe, double level, Vertex& v) {
    const double row = (layout.Latitude(0) - v.Point.Latitude) / layout.Step;
    const double column = (v.Point.Longitude - layout.Longitude(0)) / layout.Step;
    GeoPoint a, b;
    if (std::fabs(row - std::round(row)) < kOnSide) {
        const double c0 = std::floor(column + kOnSide);
        if (c0 < 0 || c0 + 1 > layout.Columns - 1)
            return;
        a = {layout.Longitude(static_cast<int>(c0)), v.Point.Latitude};
        b = {layout.Longitude(static_cast<int>(c0) + 1), v.Point.Latitude};
    } else if (std::fabs(column - std::round(column)) < kOnSide) {
        const double r0 = std::floor(row + kOnSide);
        if (r0 < 0 || r0 + 1 > layout.Rows - 1)
            return;
        a = {v.Point.Longitude, layout.Latitude(static_cast<int>(r0))};
        b = {v.Point.Longitude, layout.Latitude(static_cast<int>(r0) + 1)};
    } else {
        return;
    }
    Vertex va = Sample(probe, a, level), vb = Sample(probe, b, level);
    // The level must lie between the two nodes, the short way round.
    if (!(va.Off * vb.Off < 0) || std::fabs(va.Off - vb.Off) > 180)
        return;
    Vertex best = v;
    int side = 0; // Illinois: which end was kept last, to halve its weight
    for (int i = 0; i < 30 && std::fabs(best.Off) > kMoveAbove / 10; ++i) {
        const double t = va.Off / (va.Off - vb.Off);
        const GeoPoint p{a.Longitude + t * (b.Longitude - a.Longitude),
                         a.Latitude + t * (b.Latitude - a.Latitude)};
        const Vertex vp = Sample(probe, p, level);
        if (std::isnan(vp.Off))
            return;
        if (std::fabs(vp.Off) < std::fabs(best.Off) || std::isnan(best.Off))
            best = vp;
        if ((vp.Off < 0) == (va.Off < 0)) {
            va = vp;
            a = p;
            if (side == -1)
                vb.Off /= 2;
            side = -1;
        } else {
            vb = vp;
            b = p;
            if (side == 1)
                va.Off /= 2;
            side = 1;
        }
    }
    v = best;
}

constexpr double kSmoothAbove = kCautionBelowNanotesla; // at every node of a vertex's side or cell
constexpr double kSmoothWithin = 1;                     // degrees between the declinations there

// Whether the nodes around p (the two of its side, or the four of its cell) show a field smooth
// enough for the interpolated vertex to stand.
bool Smooth(const GridLayout& layout, GeoPoint p, std::span<const double> d,
            std::span<const double> h) {
    if (d.empty() || h.empty())
        return false;
    const double row = (layout.Latitude(0) - p.Latitude) / layout.Step;
    const double column = (p.Longitude - layout.Longitude(0)) / layout.Step;
    const auto span = [&](double f, int count, int& first, int& last) {
        if (std::fabs(f - std::round(f)) < kOnSide) {
            first = last = static_cast<int>(std::round(f));
        } else {
            first = static_cast<int>(std::floor(f));
            last = first + 1;
        }
        return first >= 0 && last < count;
    };
    int r0, r1, c0, c1;
    if (!span(row, layout.Rows, r0, r1) || !span(column, layout.Columns, c0, c1))
        return false;
    double low = 0, high = 0, first = NAN;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t i = static_cast<std::size_t>(r) * layout.Columns + c;
            if (!(h[i] >= kSmoothAbove) || std::isnan(d[i]))
                return false;
            if (std::isnan(first))
                first = d[i];
            const double turn = WrappedAngle(d[i] - first);
            low = std::min(low, turn);
            high = std::max(high, turn);
        }
    return high - low <= kSmoothWithin;
}

} // namespace

std::vector<ContourLine> FitDeclinationLines(const GridLayout& layout,
                                             const std::vector<ContourLine>& lines,
                                             const FieldProbe& probe,
                                             std::span<const double> nodeDeclination,
                                             std::span<const double> nodeH, double weakBelow) {
    std::vector<ContourLine> out;
    for (const ContourLine& line : lines) {
        ContourLine piece{line.Level, {}, false};
        bool havePrevious = false; // the vertex before was kept
        GeoPoint previous{};
        const auto finish = [&] {
            if (piece.Points.size() >= 2)
                out.push_back(piece);
            piece.Points.clear();
        };
        for (const GeoPoint& p : line.Points) {
            Vertex v{p, {line.Level, kSmoothAbove}, 0};
            if (!Smooth(layout, p, nodeDeclination, nodeH))
                v = Sample(probe, p, line.Level);
            if (!(std::fabs(v.Off) <= kMoveAbove))
                MoveOntoLevel(layout, probe, line.Level, v);
            const bool failed = std::isnan(v.Off) || std::isnan(v.Field.H);
            const bool weak = !failed && v.Field.H < weakBelow;
            if (failed || (!weak && !(std::fabs(v.Off) <= kKeepWithin))) {
                finish(); // the line is cut at a vertex that cannot be put on its level
                havePrevious = false;
                continue;
            }
            if (!piece.Points.empty() && weak != piece.Blackout) {
                if (piece.Blackout) {
                    piece.Points.push_back(v.Point); // the weak run ends on this vertex
                    finish();
                } else {
                    finish();
                    if (havePrevious)
                        piece.Points.push_back(previous); // and starts on the one before
                }
            }
            piece.Blackout = weak;
            if (piece.Points.empty() && weak && havePrevious)
                piece.Points.push_back(previous);
            if (piece.Points.empty() || piece.Points.back().Longitude != v.Point.Longitude ||
                piece.Points.back().Latitude != v.Point.Latitude)
                piece.Points.push_back(v.Point);
            previous = v.Point;
            havePrevious = true;
        }
        finish();
    }
    return out;
}

} // namespace norvane::gis
