// full_degree_engine.cpp - an official coefficient file (.COF, .shc) at its full degree behind
// the model interface, through the full-degree engine's evaluator.
#include "full_degree_engine.h"

#include "field_evaluator.h"
#include "full_elements.h"
#include "model_open.h"
#include "spherical_components.h"
#include "stated_heights.h"
#include "zelkor_status.h"

#include <cmath>
#include <numbers>

namespace norvane::model {
namespace {

// The .MD tables take dates to the day; the full-degree engine refuses nothing the calendar
// holds, and answers a date it cannot read (Year 0) as the library does, kStatusBadDate.
// A point whose values lie beyond the range of numbers, as the library's '9'.
constexpr char kNotCompleted = '9';

class FullColumns final : public RowColumns {
  public:
    explicit FullColumns(std::span<const double> longitudes)
        : Longitudes(longitudes.begin(), longitudes.end()) {}
    std::size_t Size() const noexcept override { return Longitudes.size(); }
    std::vector<double> Longitudes;
};

class FullModel final : public MagneticModel {
  public:
    FullModel(const std::string& path, std::shared_ptr<const fullmodel::FieldModel> model)
        : Evaluator(std::move(model)) {
        IdentityValue = model::IdentityOf(Evaluator.Model(), path);
    }

    std::unique_ptr<ModelWorker> NewWorker(bool testEachCall) const override;

    std::shared_ptr<const RowColumns> Columns(std::span<const double> longitudes) const override {
        return std::make_shared<const FullColumns>(longitudes);
    }

    std::vector<std::string> Warnings(const ModelDate& date, long double heightKm) const override {
        std::vector<std::string> warnings;
        if (Evaluator.IsExtrapolated(date.Year))
            warnings.emplace_back(kWarningExtrapolated);
        if (fullmodel::IsOutsideStatedHeights(Evaluator.Model(),
                                              static_cast<double>(heightKm) * 1000.0))
            warnings.emplace_back(kWarningOutsideHeights);
        return warnings;
    }

    const ModelRanges* StatedHeights() const noexcept override {
        return fullmodel::StatedRanges(Evaluator.Model());
    }

    const fullmodel::FieldEvaluator* FullDegree() const noexcept override { return &Evaluator; }

    fullmodel::FieldEvaluator Evaluator;
};

class FullWorker final : public ModelWorker {
  public:
    explicit FullWorker(const FullModel& model) : Model(model) {}

    PointResult Point(const PointQuery& q, Detail) override {
        PointResult result;
        if (q.Date.Year == 0) {
            result.Status = kStatusBadDate;
            return result;
        }
        const double latitude = static_cast<double>(q.Latitude);
        const double longitude = static_cast<double>(q.Longitude);
        const double metres = static_cast<double>(q.HeightKm) * 1000.0;
        if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(metres)) {
            result.Status = kStatusInput;
            return result;
        }
        const fullmodel::FieldEvaluator& evaluator = Model.Evaluator;
        const fullmodel::FieldVectors v = evaluator.At({latitude, longitude, metres, q.Date.Year});
        FieldElements e =
            fullmodel::ElementsOf(v, latitude, longitude, evaluator.IsExtrapolated(q.Date.Year));
        if (fullmodel::IsOutsideStatedHeights(evaluator.Model(), metres))
            e.Warnings.emplace_back(kWarningOutsideHeights);
        if (evaluator.Model().Uncertainty)
            result.Sigma = fullmodel::SigmasAt(*evaluator.Model().Uncertainty, e.H);
        const fullmodel::SphericalField s = fullmodel::SphericalComponents(v, latitude, metres);
        if (!fullmodel::IsFinite(e, result.Sigma, s)) {
            result.Sigma.reset();
            result.Status = kNotCompleted;
            return result;
        }
        result.Values = {e.D, s.Radial, s.Theta, s.Phi, e.X, e.Y, e.Z};
        result.Elements = std::move(e);
        result.Status = kStatusOk;
        return result;
    }

    void Row(const RowColumns& columns, double latitude, long double heightKm,
             const ModelDate& date, std::span<NodeResult> nodes) override {
        const auto& longitudes = static_cast<const FullColumns&>(columns).Longitudes;
        const std::size_t count = std::min(longitudes.size(), nodes.size());
        if (date.Year == 0) {
            for (std::size_t i = 0; i < count; ++i) {
                nodes[i] = NodeResult{};
                nodes[i].Status = kStatusBadDate;
            }
            return;
        }
        const fullmodel::FieldEvaluator& evaluator = Model.Evaluator;
        const auto& uncertainty = evaluator.Model().Uncertainty;
        const fullmodel::FieldRow row =
            evaluator.Row(latitude, static_cast<double>(heightKm) * 1000.0, date.Year);
        for (std::size_t i = 0; i < count; ++i) {
            const fullmodel::FieldVectors v = row.At(longitudes[i]);
            NodeResult& node = nodes[i];
            node = NodeResult{};
            node.Status = kStatusOk;
            const MainElements e = ElementsOfComponents(
                std::atan2(v.Y, v.X) * (180 / std::numbers::pi), v.X, v.Y, v.Z);
            node.Elements = e;
            node.XDot = v.XDot, node.YDot = v.YDot, node.ZDot = v.ZDot;
            if (uncertainty)
                node.Sigma = fullmodel::SigmasAt(*uncertainty, e.H);
            if (!std::isfinite(e.F) || !std::isfinite(e.D) || !std::isfinite(node.ZDot))
                node.Status = kNotCompleted;
        }
    }

  private:
    const FullModel& Model;
};

std::unique_ptr<ModelWorker> FullModel::NewWorker(bool) const {
    return std::make_unique<FullWorker>(*this);
}

} // namespace

ModelIdentity IdentityOf(const fullmodel::FieldModel& m, const std::string& path) {
    ModelIdentity id;
    id.Kind = Engine::FullDegree;
    id.Name = m.Name;
    id.File = m.FileName;
    id.Path = path;
    id.Epoch = m.Epoch;
    id.Degree = m.Degree;
    id.ValidFrom = m.ValidFrom;
    id.ValidTo = m.ValidTo;
    id.Sha256 = m.Sha256;
    return id;
}

std::shared_ptr<const MagneticModel> OpenFullDegree(const std::string& path) {
    return std::make_shared<const FullModel>(path, fullmodel::OpenFieldModel(path));
}

} // namespace norvane::model
