// module.cpp - the compiled part of the Python package norvane (norvane._norvane): the library's
// model call over NumPy arrays. The package's __init__.py checks and broadcasts the arguments.
#include "array_field.h"
#include "bearing_arrays.h"
#include "current_year.h"
#include "date_text.h"
#include "file_identity.h"
#include "geoid_heights.h"
#include "held_inputs.h"
#include "magnetic_model.h"
#include "model_call.h"
#include "model_file_error.h"
#include "model_lookup.h"
#include "model_open.h"
#include "text_trim.h"
#include "today.h"
#include "usable_cores.h"
#include "zelkor_status.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <thread>

namespace py = pybind11;
using namespace norvane;
using namespace norvane::python;

namespace {

// Raises the Python exception type with message, whose bytes that are no UTF-8 (a file name's,
// a field's quoted from a file) become U+FFFD.
[[noreturn]] void Raise(PyObject* type, const std::string& message) {
    const py::object text = py::reinterpret_steal<py::object>(
        PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace"));
    if (!text)
        throw py::error_already_set();
    PyErr_SetObject(type, text.ptr());
    throw py::error_already_set();
}

int ThreadCount(const std::optional<int>& threads) {
    if (!threads)
        return UsableCores();
    if (*threads < 1)
        throw py::value_error("threads must be None (every core) or at least 1, not " +
                              std::to_string(*threads));
    return *threads;
}

DateKind DateKindOf(const std::string& kind) {
    if (kind == "year")
        return DateKind::DecimalYear;
    if (kind == "day")
        return DateKind::Day;
    if (kind == "text")
        return DateKind::Text;
    throw py::value_error("unknown date kind " + kind);
}

InputView ViewOf(const py::array& a, std::size_t ndim, char kind) {
    if (static_cast<std::size_t>(a.ndim()) != ndim || a.dtype().kind() != kind)
        throw py::value_error("arguments must be broadcast to one shape first");
    InputView v;
    v.Base = static_cast<const char*>(a.data());
    v.ItemSize = static_cast<std::size_t>(a.itemsize());
    for (std::size_t axis = 0; axis < ndim; ++axis)
        v.Strides.push_back(a.strides(axis));
    return v;
}

// The output arrays of shape and the columns that point into them.
struct OutputArrays {
    py::dict Arrays;
    Outputs Columns{};

    // The columns of a .MD model, or of a full one (with the uncertainties).
    OutputArrays(const std::vector<std::ptrdiff_t>& shape, bool rates, bool full = false) {
        Columns.Rates = rates;
        for (int v = 0; v < kValueCount; ++v) {
            Columns.Values[v] = nullptr;
            if ((!rates && IsRate(v)) || (!full && IsSigma(v)))
                continue;
            py::array_t<double> a(shape);
            Columns.Values[v] = a.mutable_data();
            Arrays[ValueName(v)] = a;
        }
        py::array_t<std::int8_t> status(shape);
        py::array_t<std::uint8_t> warnings(shape);
        py::array_t<std::uint8_t> zones(shape);
        Columns.Status = status.mutable_data();
        Columns.Warnings = warnings.mutable_data();
        Columns.Zones = zones.mutable_data();
        Arrays["grid_zone_code"] = zones;
        Arrays["warnings"] = warnings;
        Arrays["status"] = status;
    }
};

// The broadcast inputs of an evaluation over arrays, checked.
ArrayInputs InputsOf(const py::array& lat, const py::array& lon, const py::array& elev,
                     const py::array& date, const std::string& dateKind) {
    ArrayInputs in;
    for (std::size_t axis = 0; axis < static_cast<std::size_t>(lat.ndim()); ++axis)
        in.Shape.push_back(lat.shape(axis));
    const std::size_t ndim = in.Shape.size();
    in.Latitude = ViewOf(lat, ndim, 'f');
    in.Longitude = ViewOf(lon, ndim, 'f');
    in.Elevation = ViewOf(elev, ndim, 'f');
    in.Dates = DateKindOf(dateKind);
    in.Date = ViewOf(date, ndim,
                     in.Dates == DateKind::Text  ? 'U'
                     : in.Dates == DateKind::Day ? 'i'
                                                 : 'f');
    for (const py::array* a : {&lat, &lon, &elev, &date})
        for (std::size_t axis = 0; axis < ndim; ++axis)
            if (a->shape(axis) != in.Shape[axis])
                throw py::value_error("arguments must be broadcast to one shape first");
    for (const py::array* a : {&lat, &lon, &elev})
        if (a->itemsize() != 8)
            throw py::value_error("latitude, longitude and elevation must be float64");
    return in;
}

// The grid's reasons name norvane-calc's options; here they are the arguments.
std::string ArgumentNames(std::string reason) {
    for (const std::string option : {"--region", "--step"})
        for (auto at = reason.find(option); at != std::string::npos; at = reason.find(option))
            reason.erase(at, 2);
    return reason;
}

std::string RegionText(double west, double east, double south, double north) {
    std::string text;
    for (double v : {west, east, south, north}) {
        if (!text.empty())
            text += '/';
        text += py::str(py::float_(v)).cast<std::string>();
    }
    return text;
}

// The nodes of a grid, as norvane-calc lays them out.
gis::GridLayout LayoutFor(double west, double east, double south, double north, double step) {
    std::string error;
    const auto region = gis::ReadRegion(RegionText(west, east, south, north), error);
    if (!region)
        throw py::value_error(ArgumentNames(error));
    const auto layout = gis::LayoutOf(*region, step, error);
    if (!layout)
        throw py::value_error(ArgumentNames(error));
    return *layout;
}

// A grid's coordinate vectors beside its arrays.
void AddCoordinates(py::dict& arrays, const gis::GridLayout& layout) {
    py::array_t<double> lats(layout.Rows), lons(layout.Columns);
    for (int r = 0; r < layout.Rows; ++r)
        lats.mutable_at(r) = layout.Latitude(r);
    for (int c = 0; c < layout.Columns; ++c)
        lons.mutable_at(c) = layout.Longitude(c);
    arrays["lat"] = lats;
    arrays["lon"] = lons;
}

// A .MD model: its path and the states its evaluations borrow.
class MdModel {
  public:
    explicit MdModel(const std::string& path) : Pool(path) {
        const auto model = FittedModelArg(path);
        if (!model || path.empty() || path.find('\0') != std::string::npos)
            Raise(PyExc_ValueError, "a model path must have 1 to 255 characters: " + path);
        Model = *model;
        ModelPath = path;
    }

    const std::string& Path() const { return ModelPath; }

    // The status of one call at 1 January 2000: whether the file is there and reads.
    int Probe() {
        const RegionalSettings& settings = LibrarySettings();
        const std::string date =
            WriteDate(2000, 1, 1, OrderOf(settings.ShortDateFormat), settings.DateSeparator);
        auto states = Pool.Borrow(1);
        TFieldResult record{};
        Real48 zero{};
        RunModelCall(states[0]->First, record, CutDateArg(date), zero, zero, zero, Model);
        Pool.Return(states);
        return StatusNumber(record.Status);
    }

    py::dict Field(const py::array& lat, const py::array& lon, const py::array& elev,
                   const py::array& date, const std::string& dateKind, std::optional<int> threads,
                   bool rates) {
        const int workers = ThreadCount(threads);
        const ArrayInputs in = InputsOf(lat, lon, elev, date, dateKind);
        OutputArrays out(in.Shape, rates);
        {
            py::gil_scoped_release release;
            EvaluateArrays(Pool, Model, in, out.Columns, workers);
        }
        return out.Arrays;
    }

    py::dict Grid(double west, double east, double south, double north, double step,
                  double elevation, const py::array& date, const std::string& dateKind,
                  std::optional<int> threads, bool rates) {
        const int workers = ThreadCount(threads);
        if (date.ndim() != 0)
            throw py::value_error("a grid takes one date");
        GridInputs in;
        in.Layout = LayoutFor(west, east, south, north, step);
        in.Elevation = HeldNumber(elevation);
        in.Date = DateOf(static_cast<const char*>(date.data()), DateKindOf(dateKind),
                         static_cast<std::size_t>(date.itemsize()), LibrarySettings());
        OutputArrays out({in.Layout.Rows, in.Layout.Columns}, rates);
        {
            py::gil_scoped_release release;
            EvaluateGrid(Pool, Model, in, out.Columns, workers);
        }
        AddCoordinates(out.Arrays, in.Layout);
        return out.Arrays;
    }

  private:
    std::string ModelPath;
    TModelArg Model{};
    StatePool Pool;
};

// A full-degree model (.COF, .shc): the file read whole and one evaluator for every thread of an
// evaluation. Each evaluation takes the file's identity once: a file changed since it was read
// is read anew for that evaluation, and its every point is computed from the same reading. The
// GIL is held while the reading is chosen, so evaluations from several Python threads do not
// read the file at once.
class FullModel {
  public:
    explicit FullModel(const std::string& path) : Path(path) { Current(); }

    const fullmodel::FieldModel& Info() const { return Opened->FullDegree()->Model(); }

    // The model interface's identity of the reading in use.
    const model::ModelIdentity& IdentityNow() const { return Opened->Identity(); }

    py::dict Field(const py::array& lat, const py::array& lon, const py::array& elev,
                   const py::array& date, const std::string& dateKind, std::optional<int> threads,
                   bool rates) {
        const int workers = ThreadCount(threads);
        const ArrayInputs in = InputsOf(lat, lon, elev, date, dateKind);
        const auto opened = Current();
        OutputArrays out(in.Shape, rates, true);
        {
            py::gil_scoped_release release;
            EvaluateFullArrays(*opened->FullDegree(), in, out.Columns, workers);
        }
        return out.Arrays;
    }

    py::dict Grid(double west, double east, double south, double north, double step,
                  double elevation, const py::array& date, const std::string& dateKind,
                  std::optional<int> threads, bool rates) {
        const int workers = ThreadCount(threads);
        if (date.ndim() != 0)
            throw py::value_error("a grid takes one date");
        FullGridInputs in;
        in.Layout = LayoutFor(west, east, south, north, step);
        in.ElevationKm = elevation;
        in.Year =
            FullYearOf(static_cast<const char*>(date.data()), DateKindOf(dateKind),
                       static_cast<std::size_t>(date.itemsize()), LibrarySettings(), CurrentYear());
        const auto opened = Current();
        OutputArrays out({in.Layout.Rows, in.Layout.Columns}, rates, true);
        {
            py::gil_scoped_release release;
            EvaluateFullGrid(*opened->FullDegree(), in, out.Columns, workers);
        }
        AddCoordinates(out.Arrays, in.Layout);
        return out.Arrays;
    }

  private:
    // The model as the file is now, opened through the model interface: the last one while the
    // file's identity stays, else the file read anew (its identity taken again after the
    // reading, which is repeated when the file changed meanwhile). A file that no longer reads
    // raises its error.
    std::shared_ptr<const model::MagneticModel> Current() {
        FileIdentity before = IdentityOf(Path);
        if (Opened && before == Identity)
            return Opened;
        for (int attempt = 0;; ++attempt) {
            if (before.Missing) {
                Raise(PyExc_FileNotFoundError, Path + ": no such model file");
            }
            std::shared_ptr<const model::MagneticModel> opened;
            try {
                opened = model::OpenModel({model::Engine::FullDegree, Path}, LibrarySettings(),
                                          CurrentYear());
            } catch (const fullmodel::ModelFileError& e) {
                Raise(PyExc_ValueError, e.what());
            }
            const FileIdentity after = IdentityOf(Path);
            if (after == before || attempt == 2) {
                Opened = std::move(opened);
                Identity =
                    before; // after, unless the file kept changing: then read again next time
                return Opened;
            }
            before = after;
        }
    }

    std::string Path;
    FileIdentity Identity;
    std::shared_ptr<const model::MagneticModel> Opened;
};

// One model behind one class, whichever engine the model interface gives its file
// (model::EngineOfFile): the library's tables for a .MD file, the full degree for a .COF or
// .shc file.
class Model {
  public:
    explicit Model(const std::string& path) : ModelPath(path) {
        if (model::EngineOfFile(path) == model::Engine::Tables)
            Tables.emplace(path);
        else
            Full.emplace(path);
    }

    bool IsFull() const { return Full.has_value(); }

    // The status of a call at 1 January 2000 for the tables (whether the file is there and
    // reads); 0 for a full model, whose file was read when it opened.
    int Probe() { return Tables ? Tables->Probe() : 0; }

    // What identifies the model, as the model interface gives it: the engine, the name, the
    // file, the epoch, the degree, the years it is meant for, the SHA-256; and whether it
    // publishes an uncertainty.
    py::dict Identity() const {
        model::ModelIdentity id;
        bool uncertainty = false;
        if (Full) {
            id = Full->IdentityNow();
            uncertainty = Full->Info().Uncertainty.has_value();
        } else {
            id = model::OpenModel({model::Engine::Tables, ModelPath}, LibrarySettings(),
                                  CurrentYear())
                     ->Identity();
        }
        py::dict d;
        d["engine"] = id.Kind == model::Engine::Tables ? "tables" : "full-degree";
        d["name"] = id.Name;
        d["epoch"] = id.Epoch;
        d["degree"] = id.Degree;
        d["valid_from"] = id.ValidFrom;
        d["valid_to"] = id.ValidTo;
        d["sha256"] = id.Sha256;
        d["has_uncertainty"] = uncertainty;
        return d;
    }

    py::dict Field(const py::array& lat, const py::array& lon, const py::array& elev,
                   const py::array& date, const std::string& dateKind, std::optional<int> threads,
                   bool rates) {
        return Tables ? Tables->Field(lat, lon, elev, date, dateKind, threads, rates)
                      : Full->Field(lat, lon, elev, date, dateKind, threads, rates);
    }

    py::dict Grid(double west, double east, double south, double north, double step,
                  double elevation, const py::array& date, const std::string& dateKind,
                  std::optional<int> threads, bool rates) {
        return Tables ? Tables->Grid(west, east, south, north, step, elevation, date, dateKind,
                                     threads, rates)
                      : Full->Grid(west, east, south, north, step, elevation, date, dateKind,
                                   threads, rates);
    }

  private:
    std::string ModelPath;
    std::optional<MdModel> Tables;
    std::optional<FullModel> Full;
};

// The file the model interface chooses for a model's name (IGRF, WMM, WMMHR; none: IGRF-14) and
// the engine that evaluates it, its files in directory: ValueError with its reason (an unknown
// name lists the known ones).
py::tuple ChooseModelFile(const std::optional<std::string>& name, int year, bool tables,
                          int dateYear, const std::string& directory) {
    model::ModelRequest request;
    request.Name = name;
    request.Year = year;
    request.Tables = tables;
    request.DateYear = dateYear;
    std::string error;
    const auto choice = model::ChooseModel(request, directory, error);
    if (!choice)
        Raise(PyExc_ValueError, error);
    return py::make_tuple(py::bytes(choice->Path),
                          choice->Kind == model::Engine::Tables ? "tables" : "full-degree");
}

} // namespace

PYBIND11_MODULE(_norvane, m) {
    m.doc() = "The compiled part of norvane: the library's model call over NumPy arrays.";
    AddBearings(m);
    AddGeoid(m);
    py::class_<Model>(m, "Model")
        .def(py::init<const std::string&>(), py::arg("path"))
        .def_property_readonly("full", &Model::IsFull)
        .def("probe", &Model::Probe)
        .def("identity", &Model::Identity)
        .def("field", &Model::Field, py::arg("lat"), py::arg("lon"), py::arg("elev"),
             py::arg("date"), py::arg("date_kind"), py::arg("threads"), py::arg("rates"))
        .def("grid", &Model::Grid, py::arg("west"), py::arg("east"), py::arg("south"),
             py::arg("north"), py::arg("step"), py::arg("elev"), py::arg("date"),
             py::arg("date_kind"), py::arg("threads"), py::arg("rates"));
    m.def("choose_model", &ChooseModelFile, py::arg("name"), py::arg("year"), py::arg("tables"),
          py::arg("date_year"), py::arg("directory"));
    m.attr("MODEL_NAMES") = model::kModelNames;
    // A date text as the model interface reads it (ISO 8601 with a time and a zone among them):
    // (the instant as a decimal year, the UTC day as the library reads it), or None.
    m.def(
        "read_model_date",
        [](const std::string& text) -> py::object {
            std::string why;
            const auto date = model::ReadModelDate(TrimSpacesAndTabs(text), LibrarySettings(),
                                                   CurrentYear(), why);
            if (!date || date->Year == 0)
                return py::none();
            return py::make_tuple(date->Year, date->DayText);
        },
        py::arg("text"));
    m.def("today", [] {
        const RegionalSettings& s = LibrarySettings();
        return TodayText(OrderOf(s.ShortDateFormat), s.DateSeparator);
    });
    m.attr("VERSION") = NORVANE_VERSION;
    m.attr("STATUS_INPUT") = kStatusInput;
    m.attr("COMPASS_UNRELIABLE") = kWarnCompassUnreliable;
    m.attr("CAUTION") = kWarnCaution;
    m.attr("EXTRAPOLATED") = kWarnExtrapolated;
    m.attr("OUTSIDE_HEIGHT_RANGE") = kWarnOutsideHeights;
    m.attr("ZONE_WIDTH") = kZoneWidth;
    py::list zoneTexts;
    for (int code = 0; code < kZoneCodes; ++code)
        zoneTexts.append(ZoneText(code));
    m.attr("ZONE_TEXTS") = zoneTexts;
}
