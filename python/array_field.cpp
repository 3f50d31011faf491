// array_field.cpp - the field over arrays of points and over grids, on several threads, written
// into output columns the caller allocated.
#include "array_field.h"

#include "date_arg.h"
#include "held_inputs.h"
#include "model_call.h"
#include "real48.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace norvane::python {
namespace {

// Points per piece of work: a few milliseconds of one thread, so that threads finish together.
constexpr std::size_t kChunkPoints = 1024;

constexpr const char* kValueNames[kValueCount] = {
    "D",         "I",     "H",      "X",     "Y",     "Z",     "F",  "dD_dt",
    "dI_dt",     "dH_dt", "dX_dt",  "dY_dt", "dZ_dt", "dF_dt", "GV", "grid_declination",
    "Variation", "B_r",   "BTheta", "B_Phi", "Bx",    "By",    "Bz"};

// The record's fields in the order of kVariation ... kBz.
constexpr const Real48 TFieldResult::*kRecordFields[7] = {
    &TFieldResult::Variation, &TFieldResult::BR, &TFieldResult::BTheta, &TFieldResult::BPhi,
    &TFieldResult::BX,        &TFieldResult::BY, &TFieldResult::BZ};

void StoreOutcome(const Outputs& out, std::size_t i, const PointOutcome& p) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    out.Status[i] = static_cast<std::int8_t>(p.Status);
    char32_t* zone = out.Zones + i * kZoneWidth;
    std::fill(zone, zone + kZoneWidth, U'\0');
    if (!p.Elements) {
        for (double* column : out.Values)
            if (column != nullptr)
                column[i] = kNaN;
        out.Warnings[i] = 0;
        return;
    }
    const FieldElements& e = *p.Elements;
    const auto value = [](const std::optional<double>& v) { return v ? *v : kNaN; };
    const double values[kValueCount] = {
        e.D,           e.I,           e.H,         e.X,
        e.Y,           e.Z,           e.F,         value(e.DDot),
        value(e.IDot), value(e.HDot), e.XDot,      e.YDot,
        e.ZDot,        value(e.FDot), value(e.GV), e.GridDeclination};
    for (int v = 0; v < kVariation; ++v)
        if (out.Values[v] != nullptr)
            out.Values[v][i] = values[v];
    for (int r = 0; r < 7; ++r)
        out.Values[kVariation + r][i] = static_cast<double>(Widen(p.Record.*kRecordFields[r]));
    out.Warnings[i] = WarningFlags(e);
    for (std::size_t c = 0; c < e.GridZone.size() && c < kZoneWidth; ++c)
        zone[c] = static_cast<unsigned char>(e.GridZone[c]);
}

// Runs work(states, begin, end) over [0, count) in chunks on up to threads threads, each with a
// state of its own from pool; the first exception a thread meets is raised again here.
template <typename Work>
void RunChunks(StatePool& pool, std::size_t count, int threads, const Work& work) {
    const std::size_t chunks = (count + kChunkPoints - 1) / kChunkPoints;
    const int workers = static_cast<int>(std::min<std::size_t>(std::max(threads, 1), chunks));
    if (workers == 0)
        return;
    auto states = pool.Borrow(workers);
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&](int w) {
        try {
            for (std::size_t c = next++; c < chunks; c = next++) {
                states[w]->NewBlock();
                work(*states[w], c * kChunkPoints, std::min(count, (c + 1) * kChunkPoints));
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = chunks;
        }
    };
    std::vector<std::thread> others;
    for (int w = 1; w < workers; ++w)
        others.emplace_back(run, w);
    run(0);
    for (auto& t : others)
        t.join();
    pool.Return(states);
    if (failure)
        std::rethrow_exception(failure);
}

// The offsets of point i's element in each of the views, from its index along each axis.
struct Offsets {
    std::ptrdiff_t Lat = 0, Lon = 0, Elev = 0, Date = 0;
};

Offsets OffsetsOf(std::size_t i, const ArrayInputs& in) {
    Offsets o;
    for (std::size_t axis = in.Shape.size(); axis-- > 0;) {
        const auto n = static_cast<std::size_t>(in.Shape[axis]);
        const auto k = static_cast<std::ptrdiff_t>(i % n);
        i /= n;
        o.Lat += k * in.Latitude.Strides[axis];
        o.Lon += k * in.Longitude.Strides[axis];
        o.Elev += k * in.Elevation.Strides[axis];
        o.Date += k * in.Date.Strides[axis];
    }
    return o;
}

double DoubleAt(const char* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The last date read on a thread and its text: a date repeated along the array is read once.
struct DateCache {
    std::string Item;
    std::optional<TDateArg> Date;
    bool Valid = false;
};

// The date text of one item of a date input, in the order of settings.
std::optional<std::string> DateText(const char* item, DateKind kind, std::size_t itemSize,
                                    const RegionalSettings& settings) {
    switch (kind) {
    case DateKind::DecimalYear:
        return DecimalYearDate(DoubleAt(item), settings);
    case DateKind::Day: {
        std::int64_t day;
        std::memcpy(&day, item, sizeof day);
        if (day == std::numeric_limits<std::int64_t>::min()) // NaT
            return std::nullopt;
        return DayDate(day, settings);
    }
    case DateKind::Text: {
        std::string text;
        for (std::size_t c = 0; c + 4 <= itemSize; c += 4) {
            char32_t ch;
            std::memcpy(&ch, item + c, sizeof ch);
            if (ch == U'\0')
                break;
            if (ch > 0x7F || text.size() > 64)
                return std::nullopt;
            text += static_cast<char>(ch);
        }
        return TextDate(text, settings);
    }
    }
    return std::nullopt;
}

} // namespace

bool IsRate(int value) noexcept {
    return value >= kDDot && value <= kFDot;
}

const char* ValueName(int value) noexcept {
    return kValueNames[value];
}

std::size_t PointCount(const std::vector<std::ptrdiff_t>& shape) noexcept {
    std::size_t n = 1;
    for (auto s : shape)
        n *= static_cast<std::size_t>(s);
    return n;
}

std::optional<TDateArg> DateOf(const char* item, DateKind kind, std::size_t itemSize,
                               const RegionalSettings& settings) {
    std::optional<std::string> text = DateText(item, kind, itemSize, settings);
    if (!text)
        return std::nullopt;
    return FittedDateArg(*text);
}

void EvaluateArrays(StatePool& pool, const TModelArg& model, const ArrayInputs& in,
                    const Outputs& out, int threads) {
    const RegionalSettings& settings = LibrarySettings();
    const int currentYear = calc::CurrentYear();
    RunChunks(pool, PointCount(in.Shape), threads,
              [&](PointStates& states, std::size_t begin, std::size_t end) {
                  DateCache cache;
                  for (std::size_t i = begin; i < end; ++i) {
                      const Offsets o = OffsetsOf(i, in);
                      const char* dateItem = in.Date.Base + o.Date;
                      if (!cache.Valid ||
                          std::memcmp(cache.Item.data(), dateItem, in.Date.ItemSize) != 0) {
                          cache.Item.assign(dateItem, in.Date.ItemSize);
                          cache.Date = DateOf(dateItem, in.Dates, in.Date.ItemSize, settings);
                          cache.Valid = true;
                      }
                      const auto lat =
                          HeldPosition(DoubleAt(in.Latitude.Base + o.Lat), Axis::Latitude);
                      const auto lon =
                          HeldPosition(DoubleAt(in.Longitude.Base + o.Lon), Axis::Longitude);
                      const auto elev = HeldNumber(DoubleAt(in.Elevation.Base + o.Elev));
                      PointOutcome outcome;
                      if (lat && lon && elev && cache.Date)
                          outcome = EvaluatePoint(states, {*cache.Date, *lat, *lon, *elev, model},
                                                  settings, currentYear, out.Rates);
                      StoreOutcome(out, i, outcome);
                  }
              });
}

void EvaluateGrid(StatePool& pool, const TModelArg& model, const GridInputs& in, const Outputs& out,
                  int threads) {
    const RegionalSettings& settings = LibrarySettings();
    const int currentYear = calc::CurrentYear();
    const auto columns = static_cast<std::size_t>(in.Layout.Columns);
    RunChunks(pool, static_cast<std::size_t>(in.Layout.Nodes()), threads,
              [&](PointStates& states, std::size_t begin, std::size_t end) {
                  for (std::size_t i = begin; i < end; ++i) {
                      const int row = static_cast<int>(i / columns);
                      const int column = static_cast<int>(i % columns);
                      PointOutcome outcome;
                      if (in.Elevation && in.Date) {
                          const Real48 lat = Store(in.Layout.Latitude(row));
                          const Real48 lon =
                              Store(gis::WrappedLongitude(in.Layout.Longitude(column)));
                          outcome =
                              EvaluatePoint(states, {*in.Date, lat, lon, *in.Elevation, model},
                                            settings, currentYear, out.Rates);
                      }
                      StoreOutcome(out, i, outcome);
                  }
              });
}

} // namespace norvane::python
