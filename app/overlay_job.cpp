// overlay_job.cpp - the map's lines of equal declination and of its annual change, computed on a
// grid away from the window's thread.
#include "overlay_job.h"

#include "elements_call.h"
#include "field_elements.h"
#include "grid_rows.h"
#include "platform/program_settings.h"

#include <QDate>
#include <QMetaObject>

#include <cmath>
#include <cstring>

namespace norvane {
namespace {

// ZELKORC with the input's model path and elevation at a date text; safe from this thread, as the
// library takes its own lock around each call.
gis::EvaluatorFactory Evaluators(const OverlayInput& input, const std::string& dateText) {
    TDateArg date{};
    TModelArg model{};
    std::memcpy(date.Text, dateText.data(), std::min(dateText.size(), sizeof date.Text - 1));
    std::memcpy(model.Text, input.ModelPath.data(),
                std::min(input.ModelPath.size(), sizeof model.Text - 1));
    const Real48 elevation = input.Elevation;
    return [=]() -> gis::NodeEvaluator {
        return [=](Real48 latitude, Real48 longitude) {
            return ZELKORC(date, latitude, longitude, elevation, model);
        };
    };
}

// Every record of the grid; false when stopped.
bool ComputeRecords(const gis::GridLayout& layout, const gis::EvaluatorFactory& evaluators,
                    std::vector<TFieldResult>& records,
                    const std::function<bool(int rowsDone)>& progress) {
    records.resize(static_cast<std::size_t>(layout.Nodes()));
    return gis::ComputeRows(
        layout, evaluators, 1,
        [&](int row, std::span<const TFieldResult> rowRecords) {
            std::copy(rowRecords.begin(), rowRecords.end(),
                      records.begin() + static_cast<std::ptrdiff_t>(row) * layout.Columns);
        },
        progress);
}

void ContourDeclination(OverlayLayers& layers) {
    std::vector<double> declination(layers.Records.size());
    layers.Weak.assign(layers.Records.size(), false);
    for (std::size_t i = 0; i < layers.Records.size(); ++i) {
        const TFieldResult& r = layers.Records[i];
        if (r.Status != '0') {
            declination[i] = NAN;
            continue;
        }
        const MainElements m = MainElementsOf(r);
        declination[i] = m.D;
        layers.Weak[i] = m.H < kUnreliableBelowNanotesla;
    }
    layers.Isogonic =
        gis::ContourDeclination(layers.Layout, declination, gis::DeclinationLevels(10));
}

// The annual change of D in minutes of arc a year from the records a year apart, NaN where the
// field is weak or a record failed, and its lines at the whole multiples of the interval.
void ContourAnnualChange(OverlayLayers& layers, const std::vector<TFieldResult>& later,
                         double years) {
    std::vector<double> change(layers.Records.size(), NAN);
    double low = 0, high = 0;
    for (int row = 0; row < layers.Layout.Rows; ++row) {
        for (int column = 0; column < layers.Layout.Columns; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * layers.Layout.Columns + column;
            if (layers.Records[i].Status != '0' || later[i].Status != '0' || layers.Weak[i])
                continue;
            const FieldElements e =
                ComputeElements({layers.Records[i], later[i], years, layers.Layout.Latitude(row),
                                 gis::WrappedLongitude(layers.Layout.Longitude(column)), false});
            if (!e.DDot)
                continue;
            change[i] = *e.DDot * 60;
            low = std::min(low, change[i]);
            high = std::max(high, change[i]);
        }
    }
    std::vector<double> levels;
    for (double level = std::ceil(low / kAnnualChangeInterval) * kAnnualChangeInterval;
         level <= high; level += kAnnualChangeInterval)
        levels.push_back(level);
    layers.AnnualChange = gis::ContourField(layers.Layout, change, levels);
    layers.HasAnnualChange = true;
}

} // namespace

bool OverlayInput::operator==(const OverlayInput& other) const {
    return ModelPath == other.ModelPath && DateText == other.DateText &&
           std::memcmp(Elevation.Bytes, other.Elevation.Bytes, sizeof Elevation.Bytes) == 0;
}

gis::GridLayout MapGridLayout() {
    gis::GridLayout layout;
    layout.Step = 1;
    layout.FirstLonIndex = -180;
    layout.FirstLatIndex = 87;
    layout.Columns = 361;
    layout.Rows = 175;
    return layout;
}

TOverlayJob::TOverlayJob(QObject* parent) : QObject(parent) {}

TOverlayJob::~TOverlayJob() {
    Stop();
}

void TOverlayJob::Stop() {
    if (Cancel)
        *Cancel = true;
    if (Worker.joinable())
        Worker.join();
    Cancel.reset();
    Busy = false;
    ++Generation;
}

void TOverlayJob::Start(const OverlayInput& input, std::shared_ptr<const OverlayLayers> base,
                        bool annualChange) {
    Stop();
    Busy = true;
    Input = input;
    AnnualChange = annualChange;
    const unsigned generation = Generation;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    Cancel = cancel;
    if (base && !(base->Input == input))
        base.reset();
    // The date a year on, written as the library reads dates, for the annual change.
    const auto rateDate =
        annualChange ? RateDateFor(input.DateText, ProgramSettings(), QDate::currentDate().year())
                     : std::nullopt;
    Worker = std::thread([this, input, base, annualChange, rateDate, generation, cancel] {
        auto layers = std::make_shared<OverlayLayers>();
        bool done = true;
        try {
            const int passes = (base ? 0 : 1) + (annualChange && rateDate ? 1 : 0);
            int pass = 0;
            const gis::GridLayout layout = MapGridLayout();
            const auto progress = [&](int rowsDone) {
                const int percent =
                    (pass * layout.Rows + rowsDone) * 100 / std::max(1, passes * layout.Rows);
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, percent] {
                        if (generation == Generation)
                            emit progressed(percent);
                    },
                    Qt::QueuedConnection);
                return !*cancel;
            };
            if (base) {
                *layers = *base;
            } else {
                layers->Input = input;
                layers->Layout = layout;
                done = ComputeRecords(layout, Evaluators(input, input.DateText), layers->Records,
                                      progress);
                if (done)
                    ContourDeclination(*layers);
                ++pass;
            }
            if (done && annualChange && rateDate) {
                std::vector<TFieldResult> later;
                done = ComputeRecords(layout, Evaluators(input, rateDate->Text), later, progress);
                if (done)
                    ContourAnnualChange(*layers, later, rateDate->Years);
            } else if (done && annualChange) {
                layers->HasAnnualChange = true; // the date does not read: no lines
            }
        } catch (const std::exception&) {
            // GDAL could not contour: the layers stay without lines.
        }
        if (!done)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, layers] {
                if (generation != Generation)
                    return;
                Busy = false;
                if (Worker.joinable())
                    Worker.join();
                emit finished(layers);
            },
            Qt::QueuedConnection);
    });
}

} // namespace norvane
