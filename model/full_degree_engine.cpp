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

    PointResult Point(const PointQuery& q, Detail detail) override {
        PointResult result;
        Points(std::span<const PointQuery>(&q, 1), detail, std::span<PointResult>(&result, 1));
        return result;
    }

    void Points(std::span<const PointQuery> queries, Detail,
                std::span<PointResult> results) override {
        const std::size_t count = std::min(queries.size(), results.size());
        points_.clear();
        where_.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const PointQuery& q = queries[i];
            PointResult& result = results[i];
            result = PointResult{};
            if (q.Date.Year == 0) {
                result.Status = kStatusBadDate;
                continue;
            }
            const double latitude = static_cast<double>(q.Latitude);
            const double longitude = static_cast<double>(q.Longitude);
            const double metres = static_cast<double>(q.HeightKm) * 1000.0;
            if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(metres)) {
                result.Status = kStatusInput;
                continue;
            }
            points_.push_back({latitude, longitude, metres, q.Date.Year});
            where_.push_back(i);
        }
        vectors_.resize(points_.size());
        Model.Evaluator.At(points_, vectors_);
        for (std::size_t k = 0; k < points_.size(); ++k)
            Complete(points_[k], vectors_[k], results[where_[k]]);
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
        vectors_.resize(count);
        evaluator.Row(latitude, static_cast<double>(heightKm) * 1000.0, date.Year)
            .At(std::span<const double>(longitudes.data(), count), vectors_);
        for (std::size_t i = 0; i < count; ++i) {
            const fullmodel::FieldVectors& v = vectors_[i];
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
    // A point's result from its field vectors: the elements, the warnings, the sigmas and the
    // record's values, or '9' where a value lies beyond the range of numbers.
    void Complete(const fullmodel::GeodeticPoint& p, const fullmodel::FieldVectors& v,
                  PointResult& result) const {
        const fullmodel::FieldEvaluator& evaluator = Model.Evaluator;
        FieldElements e =
            fullmodel::ElementsOf(v, p.Latitude, p.Longitude, evaluator.IsExtrapolated(p.Year));
        if (fullmodel::IsOutsideStatedHeights(evaluator.Model(), p.HeightMetres))
            e.Warnings.emplace_back(kWarningOutsideHeights);
        if (evaluator.Model().Uncertainty)
            result.Sigma = fullmodel::SigmasAt(*evaluator.Model().Uncertainty, e.H);
        const fullmodel::SphericalField s =
            fullmodel::SphericalComponents(v, p.Latitude, p.HeightMetres);
        if (!fullmodel::IsFinite(e, result.Sigma, s)) {
            result.Sigma.reset();
            result.Status = kNotCompleted;
            return;
        }
        result.Values = {e.D, s.Radial, s.Theta, s.Phi, e.X, e.Y, e.Z};
        result.Elements = std::move(e);
        result.Status = kStatusOk;
    }

    const FullModel& Model;
    // The usable points of a call and where each came from, kept from call to call.
    std::vector<fullmodel::GeodeticPoint> points_;
    std::vector<std::size_t> where_;
    std::vector<fullmodel::FieldVectors> vectors_;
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
