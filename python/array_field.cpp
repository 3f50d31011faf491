// array_field.cpp - the field over arrays of points and over grids, on several threads, written
// into output columns the caller allocated.
#include "array_field.h"

#include "calendar.h"
#include "current_year.h"
#include "date_text.h"
#include "date_year.h"
#include "decimal_year.h"
#include "full_elements.h"
#include "held_inputs.h"
#include "model_call.h"
#include "real48.h"
#include "spherical_components.h"
#include "stated_heights.h"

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
    "D",         "I",       "H",       "X",       "Y",       "Z",      "F",  "dD_dt",
    "dI_dt",     "dH_dt",   "dX_dt",   "dY_dt",   "dZ_dt",   "dF_dt",  "GV", "grid_declination",
    "Variation", "B_r",     "BTheta",  "B_Phi",   "Bx",      "By",     "Bz", "sigma_D",
    "sigma_I",   "sigma_H", "sigma_X", "sigma_Y", "sigma_Z", "sigma_F"};

// The record's fields in the order of kVariation ... kBz.
constexpr const Real48 TFieldResult::*kRecordFields[7] = {
    &TFieldResult::Variation, &TFieldResult::BR, &TFieldResult::BTheta, &TFieldResult::BPhi,
    &TFieldResult::BX,        &TFieldResult::BY, &TFieldResult::BZ};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Point i's outputs: its status and, when elements is given, its elements, the record's seven
// values (record, .MD models) and the uncertainties (sigma, full models with an error model;
// NaN for a full model without one). Columns that are null are left out.
void StorePoint(const Outputs& out, std::size_t i, int status, const FieldElements* elements,
                const TFieldResult* record, const fullmodel::Sigmas* sigma) {
    out.Status[i] = static_cast<std::int8_t>(status);
    out.Zones[i] = 0;
    const auto put = [&](int v, double x) {
        if (out.Values[v] != nullptr)
            out.Values[v][i] = x;
    };
    if (elements == nullptr) {
        for (int v = 0; v < kValueCount; ++v)
            put(v, kNaN);
        out.Warnings[i] = 0;
        return;
    }
    const FieldElements& e = *elements;
    const auto value = [](const std::optional<double>& v) { return v ? *v : kNaN; };
    const double values[kVariation] = {
        e.D,           e.I,           e.H,         e.X,
        e.Y,           e.Z,           e.F,         value(e.DDot),
        value(e.IDot), value(e.HDot), e.XDot,      e.YDot,
        e.ZDot,        value(e.FDot), value(e.GV), e.GridDeclination};
    for (int v = 0; v < kVariation; ++v)
        put(v, values[v]);
    for (int r = 0; r < 7; ++r)
        put(kVariation + r,
            record != nullptr ? static_cast<double>(Widen(record->*kRecordFields[r])) : kNaN);
    const double sigmas[7] = {sigma ? value(sigma->D) : kNaN, sigma ? sigma->I : kNaN,
                              sigma ? sigma->H : kNaN,        sigma ? sigma->X : kNaN,
                              sigma ? sigma->Y : kNaN,        sigma ? sigma->Z : kNaN,
                              sigma ? sigma->F : kNaN};
    for (int k = 0; k < 7; ++k)
        put(kSigmaD + k, sigmas[k]);
    out.Warnings[i] = WarningFlags(e);
    out.Zones[i] = ZoneCode(e.GridZone);
}

void StoreOutcome(const Outputs& out, std::size_t i, const PointOutcome& p) {
    StorePoint(out, i, p.Status, p.Elements ? &*p.Elements : nullptr, &p.Record, nullptr);
}

// One point of a full model from its field vectors, as norvane-calc --coefficients derives it:
// the elements, the uncertainty where the model publishes one, and the field in the record's
// frames (Variation D, B_r, BTheta, B_Phi, Bx X, By Y, Bz Z).
void StoreFull(const Outputs& out, std::size_t i, const fullmodel::FieldEvaluator& model,
               const fullmodel::FieldVectors& v, double latitude, double longitude,
               double heightMetres, double year) {
    FieldElements e = fullmodel::ElementsOf(v, latitude, longitude, model.IsExtrapolated(year));
    if (fullmodel::IsOutsideStatedHeights(model.Model(), heightMetres))
        e.Warnings.emplace_back(kWarningOutsideHeights);
    std::optional<fullmodel::Sigmas> sigma;
    if (model.Model().Uncertainty)
        sigma = fullmodel::SigmasAt(*model.Model().Uncertainty, e.H);
    const fullmodel::SphericalField s = fullmodel::SphericalComponents(v, latitude, heightMetres);
    if (!fullmodel::IsFinite(e, sigma, s)) {
        // Beyond the range of numbers: the library's status 9, the evaluation not completed.
        StorePoint(out, i, 9, nullptr, nullptr, nullptr);
        return;
    }
    StorePoint(out, i, 0, &e, nullptr, sigma ? &*sigma : nullptr);
    const double record[7] = {e.D, s.Radial, s.Theta, s.Phi, e.X, e.Y, e.Z};
    for (int r = 0; r < 7; ++r)
        if (out.Values[kVariation + r] != nullptr)
            out.Values[kVariation + r][i] = record[r];
}

// The number of threads that share count points: at most one per chunk.
int WorkersFor(std::size_t count, int threads) {
    const std::size_t chunks = (count + kChunkPoints - 1) / kChunkPoints;
    return static_cast<int>(std::min<std::size_t>(std::max(threads, 1), chunks));
}

// Runs work(worker, begin, end) over [0, count) in chunks of kChunkPoints on workers threads
// (worker 0 the calling one); the first exception a thread meets is raised again here.
template <typename Work> void RunChunks(std::size_t count, int workers, const Work& work) {
    const std::size_t chunks = (count + kChunkPoints - 1) / kChunkPoints;
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&](int w) {
        try {
            for (std::size_t c = next++; c < chunks; c = next++)
                work(w, c * kChunkPoints, std::min(count, (c + 1) * kChunkPoints));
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
    if (workers > 0)
        run(0);
    for (auto& t : others)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The same with a pair of model-call states for each thread, borrowed from pool, each starting
// a block of calls with every chunk: work(states, begin, end).
template <typename Work>
void RunChunks(StatePool& pool, std::size_t count, int threads, const Work& work) {
    const int workers = WorkersFor(count, threads);
    auto states = pool.Borrow(workers);
    try {
        RunChunks(count, workers, [&](int w, std::size_t begin, std::size_t end) {
            states[w]->NewBlock();
            work(*states[w], begin, end);
        });
    } catch (...) {
        pool.Return(states);
        throw;
    }
    pool.Return(states);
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

// A UCS-4 text item up to its first NUL; nothing when it holds more than ASCII or is longer than
// any date.
std::optional<std::string> AsciiText(const char* item, std::size_t itemSize) {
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
    return text;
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
        const auto text = AsciiText(item, itemSize);
        return text ? TextDate(*text, settings) : std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

bool IsSigma(int value) noexcept {
    return value >= kSigmaD && value <= kSigmaF;
}

bool IsRate(int value) noexcept {
    return value >= kDDot && value <= kFDot;
}

std::uint8_t ZoneCode(std::string_view zone) noexcept {
    if (zone == "UPS N")
        return kZoneCodes - 2;
    if (zone == "UPS S")
        return kZoneCodes - 1;
    if (zone.size() < 6 || zone.size() > 7 || zone.substr(0, 4) != "UTM ")
        return 0;
    const char hemisphere = zone.back();
    int number = 0;
    for (const char c : zone.substr(4, zone.size() - 5)) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 60 || (hemisphere != 'N' && hemisphere != 'S'))
        return 0;
    return static_cast<std::uint8_t>(hemisphere == 'N' ? number : 60 + number);
}

std::string ZoneText(int code) {
    if (code <= 0 || code >= kZoneCodes)
        return {};
    if (code >= kZoneCodes - 2)
        return code == kZoneCodes - 2 ? "UPS N" : "UPS S";
    return "UTM " + std::to_string(code > 60 ? code - 60 : code) + (code > 60 ? "S" : "N");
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
    const int currentYear = CurrentYear();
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
    const int currentYear = CurrentYear();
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

std::optional<double> FullYearOf(const char* item, DateKind kind, std::size_t itemSize,
                                 const RegionalSettings& settings, int currentYear) {
    switch (kind) {
    case DateKind::DecimalYear: {
        const double year = DoubleAt(item);
        return std::isfinite(year) ? std::optional<double>(year) : std::nullopt;
    }
    case DateKind::Day: {
        std::int64_t day;
        std::memcpy(&day, item, sizeof day);
        if (day == std::numeric_limits<std::int64_t>::min()) // NaT
            return std::nullopt;
        static const std::int64_t kEpoch = DayNumber(1970, 1, 1);
        if (day < kFirstDay - kEpoch || day > kLastDay - kEpoch)
            return std::nullopt;
        const CivilDate d = DateOfDayNumber(static_cast<std::int32_t>(day + kEpoch));
        return fullmodel::DecimalYear(d.Year, d.Month, d.Day);
    }
    case DateKind::Text: {
        const auto text = AsciiText(item, itemSize);
        return text ? fullmodel::YearOfDateText(*text, settings, currentYear) : std::nullopt;
    }
    }
    return std::nullopt;
}

void EvaluateFullArrays(const fullmodel::FieldEvaluator& model, const ArrayInputs& in,
                        const Outputs& out, int threads) {
    const RegionalSettings& settings = LibrarySettings();
    const int currentYear = CurrentYear();
    const std::size_t count = PointCount(in.Shape);
    RunChunks(count, WorkersFor(count, threads), [&](int, std::size_t begin, std::size_t end) {
        std::string item;
        std::optional<double> year;
        bool cached = false;
        // The chunk's usable points go through the engine together (four at a time in its
        // vectors), then each is stored where it came from.
        std::vector<fullmodel::GeodeticPoint> points;
        std::vector<std::size_t> where;
        points.reserve(end - begin);
        where.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            const Offsets o = OffsetsOf(i, in);
            const char* dateItem = in.Date.Base + o.Date;
            if (!cached || std::memcmp(item.data(), dateItem, in.Date.ItemSize) != 0) {
                item.assign(dateItem, in.Date.ItemSize);
                year = FullYearOf(dateItem, in.Dates, in.Date.ItemSize, settings, currentYear);
                cached = true;
            }
            const auto lat = HeldPosition(DoubleAt(in.Latitude.Base + o.Lat), Axis::Latitude);
            const auto lon = HeldPosition(DoubleAt(in.Longitude.Base + o.Lon), Axis::Longitude);
            const auto elev = CommandLineNumber(DoubleAt(in.Elevation.Base + o.Elev));
            if (!lat || !lon || !elev || !year) {
                StorePoint(out, i, kStatusInput, nullptr, nullptr, nullptr);
                continue;
            }
            points.push_back({static_cast<double>(Widen(*lat)), static_cast<double>(Widen(*lon)),
                              *elev * 1000.0, *year});
            where.push_back(i);
        }
        std::vector<fullmodel::FieldVectors> vectors(points.size());
        model.At(points, vectors);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const fullmodel::GeodeticPoint& p = points[k];
            StoreFull(out, where[k], model, vectors[k], p.Latitude, p.Longitude, p.HeightMetres,
                      p.Year);
        }
    });
}

void EvaluateFullGrid(const fullmodel::FieldEvaluator& model, const FullGridInputs& in,
                      const Outputs& out, int threads) {
    const auto columns = static_cast<std::size_t>(in.Layout.Columns);
    const auto count = static_cast<std::size_t>(in.Layout.Nodes());
    const bool usable = in.Year && std::isfinite(in.ElevationKm);
    const double metres = in.ElevationKm * 1000.0;
    RunChunks(count, WorkersFor(count, threads), [&](int, std::size_t begin, std::size_t end) {
        if (!usable) {
            for (std::size_t i = begin; i < end; ++i)
                StorePoint(out, i, kStatusInput, nullptr, nullptr, nullptr);
            return;
        }
        // The chunk's nodes a row at a time: the row's Legendre sums once, its nodes' longitude
        // sums together.
        std::vector<double> longitudes;
        std::vector<fullmodel::FieldVectors> vectors;
        for (std::size_t first = begin; first < end;) {
            const std::size_t r = first / columns;
            const std::size_t last = std::min(end, (r + 1) * columns);
            const double lat = in.Layout.Latitude(static_cast<int>(r));
            longitudes.clear();
            for (std::size_t i = first; i < last; ++i)
                longitudes.push_back(
                    gis::WrappedLongitude(in.Layout.Longitude(static_cast<int>(i % columns))));
            vectors.resize(longitudes.size());
            model.Row(lat, metres, *in.Year).At(longitudes, vectors);
            for (std::size_t i = first; i < last; ++i)
                StoreFull(out, i, model, vectors[i - first], lat, longitudes[i - first], metres,
                          *in.Year);
            first = last;
        }
    });
}

} // namespace norvane::python
