// chart_source.h - the field norvane-calc's charts are drawn from: a .MD model through the
// library's model call (one file, or each year's own file of a model series), or a full-degree
// .COF or .shc model, at the dates of a chart.
#pragma once

#include "element_grid.h"
#include "grid_rows.h"
#include "magnetic_model.h"
#include "magnetic_poles.h"
#include "request.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace norvane::fullmodel {
struct FieldModel;
class FieldEvaluator;
} // namespace norvane::fullmodel

namespace norvane::calc {

// One date of a chart: the day in the library's regional order, its ISO text, and the decimal
// year (for a full model: the instant the field is computed for).
struct ChartDate {
    std::string Text;
    std::string Iso;
    double Year = 0;
};

// The date of the day that holds a decimal year's instant (for a .MD model, which takes whole
// days) with the year itself as it is given; nothing outside the years 1000 to 9999.
std::optional<ChartDate> ChartDateOfYear(double year, const RegionalSettings& settings);
// The date of a day given in the library's regional order, at 00:00; nothing when it does not
// read.
std::optional<ChartDate> ChartDateOfText(const std::string& text, const RegionalSettings& settings);

class ChartSource {
  public:
    // The request's model: a model at full degree is opened through the model interface (throws
    // fullmodel::ModelFileError when it does not read; heights above the ellipsoid only, in the
    // unit of --elev-unit); else the .MD file of --model-file or --model and --year. Without
    // --model-file and --year, Series() is set: each date then takes the file of its own five years
    // (the file of the five years before at their end, where no later file exists: IGRF 2030 from
    // IGRF2025.MD).
    explicit ChartSource(const Request& request);

    bool Full() const { return FullModel != nullptr; }
    // The model at full degree as the model interface opened it; null for .MD files.
    const model::MagneticModel* Model() const { return Opened.get(); }
    // The full model's evaluator (shared by any number of threads); null for .MD files.
    const fullmodel::FieldEvaluator* FullField() const { return FullEvaluator.get(); }
    // The height a full model is evaluated at, metres above the ellipsoid.
    double FullHeightMetres() const { return HeightMetres; }
    bool Series() const { return ModelSeries; }
    // The years one file is meant for: a .MD file's epoch to five years on, a full model's span;
    // nothing for a series of .MD files.
    std::optional<std::pair<double, double>> Span() const;

    // The .MD file a date is evaluated with.
    std::string ModelPathAt(const ChartDate& date) const;
    // The model as the files' metadata names it: the .MD path, or the full model's label.
    std::string Label(const ChartDate& date) const;

    // The file's own name, without its directory ("IGRF2025.MD", "WMMHR2025.COF").
    std::string FileName(const ChartDate& date) const;

    // '0' when the model evaluates at the date, else the library's status ('1' file missing,
    // '2' unreadable, '3' date unreadable), tried at one point.
    char Check(const ChartDate& date) const;

    // Node evaluators at the date, each on a state of its own (a full model's evaluator is
    // shared: it is immutable).
    gis::EvaluatorFactory Evaluators(const ChartDate& date) const;
    // Those at the date and a year on, for the annual changes: for a .MD model the library's
    // second call 365 days later (RateDateFor); for a full model the field advanced by its own
    // rate over one year.
    std::optional<gis::ElementEvaluators> ElementEvaluators(const ChartDate& date) const;
    // The evaluators at the date alone; for a .MD model the grid passes run on the library's row
    // engine (the same records, a row at a time).
    gis::ElementEvaluators AtDate(const ChartDate& date) const;
    // The horizontal field at the date, on a state the function keeps (one thread).
    HorizontalFieldAt Horizontal(const ChartDate& date) const;
    // The degree-1 coefficients at the date as the model advances them; nothing when the model
    // does not evaluate there.
    std::optional<DipoleCoefficients> Dipole(const ChartDate& date) const;

  private:
    Request Values;
    bool ModelSeries = false;
    std::shared_ptr<const model::MagneticModel> Opened;
    std::shared_ptr<const fullmodel::FieldModel> FullModel;
    std::shared_ptr<const fullmodel::FieldEvaluator> FullEvaluator;
    double HeightMetres = 0; // a full model's height above the ellipsoid
};

} // namespace norvane::calc
