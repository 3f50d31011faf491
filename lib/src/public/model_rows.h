// model_rows.h - the model call over a grid's rows: RunModelCall's records, a row at a time.
#pragma once

#include "model_call_state.h"
#include "zelkor.h"

#include <cstddef>
#include <memory>
#include <span>

namespace norvane {

struct TLongitudeTerms;

// The longitudes of a grid's columns with what the evaluation takes from each, worked out once
// for the whole grid. Read-only once made: threads share one.
class ModelColumns {
  public:
    explicit ModelColumns(std::span<const Real48> longitudes);
    ~ModelColumns();
    ModelColumns(ModelColumns&&) noexcept;
    ModelColumns& operator=(ModelColumns&&) noexcept;

    std::size_t Size() const noexcept { return Count; }
    // What the evaluation takes from the longitude of a column (below Size()).
    const TLongitudeTerms& Terms(std::size_t column) const noexcept;

  private:
    std::size_t Count = 0;
    std::unique_ptr<TLongitudeTerms[]> TermsOf;
};

// Fills records[i], one for each of the columns (records beyond columns.Size() are left as they
// are), with exactly the bytes RunModelCall(state, records[i], date, latitude, longitude i,
// elevation, model) would leave in storage that held the same bytes before, and leaves the
// state's paths and tables as those calls would. The model file's existence is tested once for the
// row (as RunModelCall's ExistenceTest::OncePerBlock with a new block for each row), and what the
// row shares is worked out once: the date, the latitude's geocentric position, Legendre functions,
// powers of the radius and rotation. Each thread runs rows on a state of its own.
void RunModelRow(ModelCallState& state, const ModelColumns& columns, const TDateArg& date,
                 Real48 latitude, Real48 elevation, const TModelArg& model,
                 std::span<TFieldResult> records) noexcept;

} // namespace norvane
