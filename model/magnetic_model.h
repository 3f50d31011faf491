// magnetic_model.h - one field model behind every mode: a model opened by name or path, its
// identity, and its field at points and along rows, whichever engine answers.
//
// The interface every caller evaluates through (norvane-calc's modes, the Python module, the
// windows' model choice):
//
//   ModelRequest request;
//   request.Name = "WMMHR";                                  // or File = a path; none: IGRF-14
//   std::string error;
//   const auto choice = ChooseModel(request, ProgramDirectory(), error);
//   const auto model = OpenModel(*choice, LibrarySettings(), currentYear); // shared by threads
//   auto worker = model->NewWorker();                                      // one per thread
//   std::string why;
//   const auto date = ReadModelDate("2025-06-15T12:30:00Z", settings, currentYear, why);
//   const PointResult r = worker->Point({45.5L, -73.6L, 0.0L, *date}, Detail::Elements);
//
// A MagneticModel is immutable once opened: any number of threads share one, each with a
// ModelWorker of its own (a worker of the tables holds the library's model-call states).
#pragma once

#include "error_model.h"
#include "field_elements.h"
#include "model_date.h"
#include "model_lookup.h"
#include "model_ranges.h"
#include "regional.h"
#include "zelkor.h"
#include "zelkor_status.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace norvane::fullmodel {
class FieldEvaluator;
}

namespace norvane::model {

// What outputs name a model by.
struct ModelIdentity {
    Engine Kind = Engine::FullDegree;
    // The file's header name ("IGRF 14", "WMM-2025", "WMMHR-2025"); for the tables the file's
    // name without its ending ("IGRF2025").
    std::string Name;
    std::string File; // the file's own name, without its directory
    std::string Path; // as opened
    double Epoch = 0; // a .COF's epoch, a .shc's last model epoch, a .MD file's year
    int Degree = 0;   // the highest degree evaluated: the file's, 12 for the tables
    // The years the file is meant for (decimal years); outside them values are extrapolated.
    double ValidFrom = 0, ValidTo = 0;
    // Of the file's bytes, 64 lowercase hex digits; empty where a .MD file cannot be read (its
    // calls then answer the library's status '1' or '2').
    std::string Sha256;
};

// A point to evaluate: degrees north and east, kilometres above the ellipsoid (the tables': the
// library's own; the full-degree engine's: WGS84), and the date.
struct PointQuery {
    long double Latitude = 0;
    long double Longitude = 0;
    long double HeightKm = 0;
    ModelDate Date;
};

// The seven values of the library's record, in nT (the variation in degrees, east positive):
// the field in the geocentric spherical frame (B_r outward, B_theta southward, B_phi east) and
// north, east, down.
struct RecordValues {
    double Variation = 0, BR = 0, BTheta = 0, BPhi = 0, BX = 0, BY = 0, BZ = 0;
};

// The status of a point whose values the evaluation cannot take (a date text or a number beyond
// what the library's arguments hold): norvane-calc's "input". Every other status is the
// library's digit: '0' computed, '1' model file missing, '2' unreadable, '3' date unreadable,
// '9' not completed.
inline constexpr char kStatusInput = 'i';

// How much a point's evaluation gives: the record's values only (the tables: one call), or
// every element with its annual change (the tables: a second call 365 days later).
enum class Detail { Record, Elements };

struct PointResult {
    char Status = kStatusIncomplete;
    // The tables' record, byte for byte what ZELKORC gives for the same arguments.
    std::optional<TFieldResult> Record;
    RecordValues Values; // when Status is '0'
    // The elements, their rates, the grid angles and the warnings ("compass unreliable",
    // "caution", "extrapolated", "outside the model's height range"): from the full-degree
    // engine always, from the tables with Detail::Elements.
    std::optional<FieldElements> Elements;
    // The model's published 1-sigma uncertainty, where it publishes one.
    std::optional<fullmodel::Sigmas> Sigma;
};

// One node of a row.
struct NodeResult {
    char Status = kStatusIncomplete;
    TFieldResult Record{};               // the tables' record (zero from the full-degree engine)
    MainElements Elements;               // D, I, H, X, Y, Z, F when Status is '0'
    double XDot = 0, YDot = 0, ZDot = 0; // the full-degree engine's rates, nT a year (tables: 0)
    std::optional<fullmodel::Sigmas> Sigma;
};

// The longitudes of a row's nodes, with what the engine works out once for all rows.
class RowColumns {
  public:
    virtual ~RowColumns() = default;
    virtual std::size_t Size() const noexcept = 0;
};

// Evaluates a model on one thread.
class ModelWorker {
  public:
    virtual ~ModelWorker() = default;

    virtual PointResult Point(const PointQuery& query, Detail detail) = 0;

    // Many points at once (results as long as queries): each result as Point gives it alone;
    // the full-degree engine sums the points' fields together, four at a time in its vectors.
    virtual void Points(std::span<const PointQuery> queries, Detail detail,
                        std::span<PointResult> results) {
        for (std::size_t i = 0; i < queries.size() && i < results.size(); ++i)
            results[i] = Point(queries[i], detail);
    }

    // Fills nodes[i] for each of the columns (nodes beyond columns.Size() are left as they are)
    // at one latitude, height (km above the ellipsoid) and date. The tables' records are those of
    // the library's row engine (RunModelRow: each the record of one call), the latitude and the
    // longitudes stored as the library's reals from these doubles.
    virtual void Row(const RowColumns& columns, double latitude, long double heightKm,
                     const ModelDate& date, std::span<NodeResult> nodes) = 0;

    // Starts a new block of calls: a worker made with testEachCall false tests the tables' file
    // once per block (see ExistenceTest); the full-degree engine reads its file when opened.
    virtual void NewBlock() noexcept {}
};

class MagneticModel {
  public:
    virtual ~MagneticModel() = default;

    const ModelIdentity& Identity() const noexcept { return IdentityValue; }

    // A worker for one thread; it borrows the model, which must outlive it. With testEachCall the
    // tables test their file at every call, as ZELKORC does (for points that come far apart, such
    // as lines typed at a terminal).
    virtual std::unique_ptr<ModelWorker> NewWorker(bool testEachCall = false) const = 0;

    // The columns of rows at these longitudes (degrees within -180 to 180), shared by the
    // workers of every thread.
    virtual std::shared_ptr<const RowColumns> Columns(std::span<const double> longitudes) const = 0;

    // The warnings that hold for every point at a date and height (km above the ellipsoid), in
    // the order the elements list them: "extrapolated", "outside the model's height range".
    virtual std::vector<std::string> Warnings(const ModelDate& date,
                                              long double heightKm) const = 0;

    // The heights the model is stated for, when it states them (the WMM's: -1 to 850 km).
    virtual const ModelRanges* StatedHeights() const noexcept = 0;

    // The full-degree engine's evaluator, for what works on its coefficients (the poles); null
    // for the tables.
    virtual const fullmodel::FieldEvaluator* FullDegree() const noexcept { return nullptr; }

  protected:
    ModelIdentity IdentityValue;
};

// Opens the model: a .COF or .shc file read whole (throws fullmodel::ModelFileError naming the
// file, and the line where one is at fault, when it does not read); a .MD file as the library
// reads it at each call (a missing or unreadable file is no error here: its points answer '1'
// or '2'). settings and currentYear read the tables' date texts (the library's own settings, as
// LibrarySettings gives them, and the year of a date given without one).
std::shared_ptr<const MagneticModel> OpenModel(const ModelChoice& choice,
                                               const RegionalSettings& settings, int currentYear);

} // namespace norvane::model
