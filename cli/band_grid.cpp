// band_grid.cpp - a grid of any of the field's values (elements, annual changes, grid variation,
// grid declination, sigmas) at a layout's nodes, row by row, from one model.
#include "band_grid.h"

#include "elements_call.h"
#include "error_model.h"
#include "field_elements.h"
#include "grid_north.h"
#include "ordered_pool.h"

#include <cmath>
#include <limits>
#include <memory>

namespace norvane::calc {
namespace {

using namespace bands;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row's values: each band's, the columns side by side.
struct RowValues {
    int Row = 0;
    std::vector<double> Values;
    long long Failures = 0;
    char FirstStatus = '0';
};

bool NeedsRates(const std::vector<int>& bands) {
    for (int b : bands)
        if (b >= kDDot && b <= kFDot)
            return true;
    return false;
}

} // namespace

long long ComputeBandRows(const model::MagneticModel& m, const model::ModelDate& date,
                          long double heightKm, const gis::GridLayout& layout,
                          const std::vector<int>& bands, int jobs, const RegionalSettings& settings,
                          int currentYear, char& firstStatus,
                          const std::function<void(int row, std::span<const double>)>& take) {
    const std::size_t columns = static_cast<std::size_t>(layout.Columns);
    std::vector<double> longitudes(columns);
    for (std::size_t c = 0; c < columns; ++c)
        longitudes[c] = gis::WrappedLongitude(layout.Longitude(static_cast<int>(c)));
    const auto rowColumns = m.Columns(longitudes);
    // The tables' rates from a second row 365 days on, as their elements' are; the full degree
    // gives its own.
    const bool rates = NeedsRates(bands);
    std::optional<model::ModelDate> later;
    double yearsToLater = 1;
    if (rates && m.Identity().Kind == model::Engine::Tables) {
        if (const auto rateDate = RateDateFor(date.DayText, settings, currentYear)) {
            later = model::ModelDate{rateDate->Text, date.Year + rateDate->Years};
            yearsToLater = rateDate->Years;
        }
    }
    const int workers = std::max(1, std::min(jobs, layout.Rows));
    std::vector<std::unique_ptr<model::ModelWorker>> states;
    for (int w = 0; w < workers; ++w)
        states.push_back(m.NewWorker());
    int next = 0;
    long long failures = 0;
    firstStatus = '0';
    RunInOrder<int, RowValues>(
        workers, 4 * workers,
        [&]() -> std::optional<int> {
            return next < layout.Rows ? std::optional<int>(next++) : std::nullopt;
        },
        [&](int worker, int& row) {
            model::ModelWorker& state = *states[static_cast<std::size_t>(worker)];
            const double latitude = layout.Latitude(row);
            std::vector<model::NodeResult> now(columns), after;
            state.NewBlock();
            state.Row(*rowColumns, latitude, heightKm, date, now);
            if (later) {
                after.resize(columns);
                state.Row(*rowColumns, latitude, heightKm, *later, after);
            }
            RowValues out;
            out.Row = row;
            out.Values.assign(bands.size() * columns, kNaN);
            for (std::size_t c = 0; c < columns; ++c) {
                const model::NodeResult& n = now[c];
                const char status = n.Status != '0'                   ? n.Status
                                    : later && after[c].Status != '0' ? after[c].Status
                                                                      : '0';
                if (status != '0') {
                    if (out.Failures++ == 0)
                        out.FirstStatus = status;
                    continue;
                }
                const MainElements& e = n.Elements;
                ElementRates r;
                if (rates)
                    r = later ? RatesOf(e, after[c].Elements.X, after[c].Elements.Y,
                                        after[c].Elements.Z, yearsToLater)
                        : m.Identity().Kind == model::Engine::FullDegree
                            ? RatesOf(e, e.X + n.XDot, e.Y + n.YDot, e.Z + n.ZDot, 1.0)
                            : ElementRates{};
                for (std::size_t b = 0; b < bands.size(); ++b) {
                    double v = kNaN;
                    const auto opt = [&](const std::optional<double>& o) {
                        return o.value_or(kNaN);
                    };
                    switch (bands[b]) {
                    case kD:
                        v = e.D;
                        break;
                    case kI:
                        v = e.I;
                        break;
                    case kH:
                        v = e.H;
                        break;
                    case kX:
                        v = e.X;
                        break;
                    case kY:
                        v = e.Y;
                        break;
                    case kZ:
                        v = e.Z;
                        break;
                    case kF:
                        v = e.F;
                        break;
                    case kDDot:
                        v = opt(r.DDot);
                        break;
                    case kIDot:
                        v = opt(r.IDot);
                        break;
                    case kHDot:
                        v = opt(r.HDot);
                        break;
                    case kXDot:
                        v = r.XDot;
                        break;
                    case kYDot:
                        v = r.YDot;
                        break;
                    case kZDot:
                        v = r.ZDot;
                        break;
                    case kFDot:
                        v = opt(r.FDot);
                        break;
                    case kGV:
                        v = opt(GridVariation(e.D, latitude, longitudes[c]));
                        break;
                    case kGridDeclination:
                        v = WrappedDegrees(e.D - GridNorthAt(latitude, longitudes[c]).Convergence);
                        break;
                    default:
                        if (n.Sigma) {
                            const fullmodel::Sigmas& s = *n.Sigma;
                            const double sigmas[] = {
                                s.D.value_or(kNaN), s.I, s.H, s.X, s.Y, s.Z, s.F};
                            v = sigmas[bands[b] - kSigmaD];
                        }
                        break;
                    }
                    out.Values[b * columns + c] = v;
                }
            }
            return out;
        },
        [&](RowValues& values) {
            if (values.Failures > 0 && failures == 0)
                firstStatus = values.FirstStatus;
            failures += values.Failures;
            take(values.Row, values.Values);
            return true;
        });
    return failures;
}

} // namespace norvane::calc
