// tables_engine.cpp - the library's .MD tables behind the model interface: the model call and
// the row engine, record for record what ZELKORC gives.
#include "tables_engine.h"

#include "call_args.h"
#include "elements_call.h"
#include "model_call.h"
#include "model_call_state.h"
#include "model_path.h"
#include "model_rows.h"
#include "real48.h"
#include "sha256.h"
#include "shared_model_tables.h"
#include "zelkor_status.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace norvane::model {
namespace {

// The tables hold degrees 1 to 12; a .MD file is a few kilobytes.
constexpr int kTablesDegree = 12;
constexpr std::uintmax_t kMaxTablesBytes = 1u << 20;

std::string FileSha256(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > kMaxTablesBytes || error)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return {};
    return fullmodel::Sha256Hex(bytes.str());
}

RecordValues ValuesOf(const TFieldResult& r) {
    const auto v = [](const Real48& x) { return static_cast<double>(Widen(x)); };
    return {v(r.Variation), v(r.BR), v(r.BTheta), v(r.BPhi), v(r.BX), v(r.BY), v(r.BZ)};
}

class TablesColumns final : public RowColumns {
  public:
    explicit TablesColumns(std::span<const double> longitudes) : Terms(Stored(longitudes)) {}
    std::size_t Size() const noexcept override { return Terms.Size(); }
    ModelColumns Terms;

  private:
    static std::vector<Real48> Stored(std::span<const double> longitudes) {
        std::vector<Real48> stored;
        stored.reserve(longitudes.size());
        for (double lon : longitudes)
            stored.push_back(Store(lon));
        return stored;
    }
};

class TablesModel;

class TablesWorker final : public ModelWorker {
  public:
    TablesWorker(const TablesModel& model, bool testEachCall);
    PointResult Point(const PointQuery& query, Detail detail) override;
    void Row(const RowColumns& columns, double latitude, long double heightKm,
             const ModelDate& date, std::span<NodeResult> nodes) override;
    void NewBlock() noexcept override {
        NewExistenceBlock(First);
        NewExistenceBlock(Rate);
    }

  private:
    const TablesModel& Model;
    // The calls at the points' dates, and those a year on: each state keeps its tables at its
    // date when the points share one.
    ModelCallState First, Rate;
    std::vector<TFieldResult> Records;
};

class TablesModel final : public MagneticModel {
  public:
    TablesModel(const std::string& path, const RegionalSettings& settings, int currentYear)
        : Settings(settings), CurrentYear(currentYear), Ranges(RangesOfPath(path)) {
        ModelIdentity& id = IdentityValue;
        id.Kind = Engine::Tables;
        id.Path = path;
        id.File = std::filesystem::path(path).filename().string();
        id.Name = std::filesystem::path(id.File).stem().string();
        const std::string_view year = EpochYearText(path);
        int epoch = 0;
        if (std::from_chars(year.data(), year.data() + year.size(), epoch).ptr ==
            year.data() + year.size()) {
            id.Epoch = epoch;
            id.ValidFrom = epoch;
            id.ValidTo = epoch + 5;
        }
        id.Degree = kTablesDegree;
        id.Sha256 = FileSha256(path);
    }

    std::unique_ptr<ModelWorker> NewWorker(bool testEachCall) const override {
        return std::make_unique<TablesWorker>(*this, testEachCall);
    }

    std::shared_ptr<const RowColumns> Columns(std::span<const double> longitudes) const override {
        return std::make_shared<const TablesColumns>(longitudes);
    }

    std::vector<std::string> Warnings(const ModelDate& date, long double heightKm) const override {
        std::vector<std::string> warnings;
        if (IsExtrapolated(date.DayText, IdentityValue.Path, Settings, CurrentYear))
            warnings.emplace_back(kWarningExtrapolated);
        if (Ranges != nullptr && OutsideHeightRange(*Ranges, heightKm))
            warnings.emplace_back(kWarningOutsideHeights);
        return warnings;
    }

    const ModelRanges* StatedHeights() const noexcept override { return Ranges; }

    RegionalSettings Settings;
    int CurrentYear;
    // The file as the model's workers read it: once for all of them, so that a file replaced
    // while they run gives no point the new model beside the old.
    std::shared_ptr<SharedModelTables> Shared = std::make_shared<SharedModelTables>();

  private:
    const ModelRanges* Ranges;
};

TablesWorker::TablesWorker(const TablesModel& model, bool testEachCall) : Model(model) {
    const ExistenceTest test = testEachCall ? ExistenceTest::EachCall : ExistenceTest::OncePerBlock;
    First.Existence = test;
    Rate.Existence = test;
    First.Shared = model.Shared;
    Rate.Shared = model.Shared;
}

PointResult TablesWorker::Point(const PointQuery& q, Detail detail) {
    PointResult result;
    const auto args =
        FittedCallArgs(q.Date.DayText, q.Latitude, q.Longitude, q.HeightKm, Model.Identity().Path);
    if (!args) {
        result.Status = kStatusInput;
        return result;
    }
    TFieldResult record;
    RunModelCall(First, record, args->Date, args->Latitude, args->Longitude, args->Elevation,
                 args->Model);
    result.Record = record;
    result.Status = record.Status;
    if (record.Status != kStatusOk)
        return result;
    result.Values = ValuesOf(record);
    if (detail == Detail::Record)
        return result;
    ElementsOutcome outcome = CompleteElements(
        record, *args, Model.Settings, Model.CurrentYear, [this](const CallArgs& later) {
            TFieldResult r;
            RunModelCall(Rate, r, later.Date, later.Latitude, later.Longitude, later.Elevation,
                         later.Model);
            return r;
        });
    result.Status = outcome.Status;
    result.Elements = std::move(outcome.Elements);
    return result;
}

void TablesWorker::Row(const RowColumns& columns, double latitude, long double heightKm,
                       const ModelDate& date, std::span<NodeResult> nodes) {
    const auto& terms = static_cast<const TablesColumns&>(columns).Terms;
    const std::size_t count = std::min(terms.Size(), nodes.size());
    const auto dateArg = FittedDateArg(date.DayText);
    const auto path = FittedModelArg(Model.Identity().Path);
    Real48 height{};
    if (!dateArg || !path || !TryStore(heightKm, height)) {
        for (std::size_t i = 0; i < count; ++i) {
            nodes[i] = NodeResult{};
            nodes[i].Status = kStatusInput;
        }
        return;
    }
    Records.resize(terms.Size());
    RunModelRow(First, terms, *dateArg, Store(latitude), height, *path, Records);
    for (std::size_t i = 0; i < count; ++i) {
        NodeResult& node = nodes[i];
        node = NodeResult{};
        node.Record = Records[i];
        node.Status = Records[i].Status;
        node.Elements =
            Records[i].Status == kStatusOk ? MainElementsOf(Records[i]) : MainElements{};
    }
}

} // namespace

std::shared_ptr<const MagneticModel> OpenTables(const std::string& path,
                                                const RegionalSettings& settings, int currentYear) {
    return std::make_shared<const TablesModel>(path, settings, currentYear);
}

} // namespace norvane::model
