// shc_reader.cpp - reads an IAGA spherical harmonic coefficient file (.shc), such as IGRF-14.
#include "shc_reader.h"

#include "model_file_error.h"
#include "text_lines.h"
#include "text_trim.h"
#include "utf8_text.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace norvane::fullmodel {
namespace {

constexpr int kMaxTimes = 10000;

// A coefficient's name in messages: g(n,m) for m >= 0, h(n,-m) for the file's negative orders.
std::string Coefficient(int n, int m) {
    return (m >= 0 ? "g(" : "h(") + std::to_string(n) + "," + std::to_string(m >= 0 ? m : -m) + ")";
}

} // namespace

FieldModel ParseShc(std::string_view text, const std::string& fileName) {
    const auto lines = SplitLines(text);
    const auto fail = [&](std::size_t index, const std::string& reason) {
        throw ModelFileError(fileName, static_cast<int>(index + 1), reason);
    };

    FieldModel model;
    model.Format = ModelFormat::Shc;
    model.FileName = fileName;
    if (LastLineUnended(text))
        fail(lines.size() - 1, "the last line has no line end: the file is cut short");
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string line(TrimSpacesAndTabs(lines[i]));
        if (line.empty())
            continue;
        if (line[0] != '#')
            break;
        if (model.Name.empty()) {
            if (!IsUtf8(line))
                fail(i, "the model's name is not UTF-8 text");
            model.Name = TrimSpacesAndTabs(std::string_view(line).substr(1));
        }
    }
    if (i == lines.size())
        throw ModelFileError(fileName, static_cast<int>(lines.size()),
                             "no header 'nmin nmax ntimes order steps'");

    const auto header = SplitFields(lines[i]);
    if (header.size() < 5)
        fail(i, "the header must read 'nmin nmax ntimes order steps [start end]'");
    std::vector<int> claims;
    for (std::size_t k = 0; k < 5; ++k) {
        const auto value = ReadInteger(header[k]);
        if (!value)
            fail(i, "the header's fields are not whole numbers");
        claims.push_back(*value);
    }
    const int nmin = claims[0], nmax = claims[1], ntimes = claims[2], order = claims[3];
    if (nmin != 1)
        fail(i, "the lowest degree must be 1, found " + std::to_string(nmin));
    if (nmax < 1 || nmax > kMaxDegree)
        fail(i, "the highest degree must be 1 to " + std::to_string(kMaxDegree) + ", found " +
                    std::to_string(nmax));
    if (ntimes < 2 || ntimes > kMaxTimes)
        fail(i, "the number of times must be 2 to " + std::to_string(kMaxTimes) + ", found " +
                    std::to_string(ntimes));
    if (order != 2)
        fail(i, "only piecewise linear models (order 2) are read, found order " +
                    std::to_string(order));

    // The times.
    for (++i; i < lines.size() && SplitFields(lines[i]).empty(); ++i) {
    }
    if (i == lines.size())
        throw ModelFileError(fileName, static_cast<int>(lines.size()),
                             "the line of times is missing");
    std::vector<double> times;
    for (const auto field : SplitFields(lines[i])) {
        const auto value = ReadNumber(field);
        if (!value)
            fail(i, "a time is not a number: '" + std::string(field) + "'");
        if (!times.empty() && !(*value > times.back()))
            fail(i, "the times must increase");
        times.push_back(*value);
    }
    if (times.size() != static_cast<std::size_t>(ntimes))
        fail(i, "the header claims " + std::to_string(ntimes) + " times, the line holds " +
                    std::to_string(times.size()));

    // The coefficients, one line per degree and order, kept as read until all are there.
    std::map<std::pair<int, int>, std::vector<double>> rows;

    const std::size_t expected =
        static_cast<std::size_t>(nmax) * static_cast<std::size_t>(nmax + 2);
    std::vector<std::string_view> fields;
    for (++i; i < lines.size(); ++i) {
        SplitFieldsInto(lines[i], fields);
        if (fields.empty())
            continue;
        if (fields.size() != static_cast<std::size_t>(ntimes) + 2)
            fail(i, "expected 'n m' and " + std::to_string(ntimes) + " values, found " +
                        std::to_string(fields.size()) + " fields");
        const auto n = ReadInteger(fields[0]);
        const auto m = ReadInteger(fields[1]);
        if (!n || !m)
            fail(i, "the degree and order are not whole numbers");
        if (*n < 1 || *n > nmax || *m < -*n || *m > *n)
            fail(i, "degree " + std::to_string(*n) + " order " + std::to_string(*m) +
                        " lies outside degrees 1 to " + std::to_string(nmax));
        std::vector<double> values;
        values.reserve(static_cast<std::size_t>(ntimes));
        for (std::size_t k = 2; k < fields.size(); ++k) {
            const auto value = ReadNumber(fields[k]);
            if (!value)
                fail(i, "not a number: '" + std::string(fields[k]) + "'");
            const auto beyond = BeyondLimit(
                *value, kMaxCoefficientNt, [&] { return Coefficient(*n, *m); }, "nT");
            if (beyond)
                fail(i, *beyond);
            if (!values.empty()) {
                const std::size_t t = values.size();
                const double rate = (*value - values.back()) / (times[t] - times[t - 1]);
                const auto fast = BeyondLimit(
                    rate, kMaxRateNtPerYear, [&] { return "the rate of " + Coefficient(*n, *m); },
                    "nT/yr");
                if (fast)
                    fail(i, *fast);
            }
            values.push_back(*value);
        }
        if (!rows.emplace(std::pair(*n, *m), std::move(values)).second)
            fail(i, "degree " + std::to_string(*n) + " order " + std::to_string(*m) +
                        " appears twice");
    }
    if (rows.size() != expected) {
        // Name the first one missing, in the file's own order (m = 0, 1, -1, 2, -2, ...).
        for (int n = 1; n <= nmax; ++n)
            for (int k = 0; k <= 2 * n; ++k) {
                const int m = k % 2 == 1 ? (k + 1) / 2 : -(k / 2);
                if (!rows.count({n, m}))
                    throw ModelFileError(fileName, static_cast<int>(lines.size()),
                                         "degree " + std::to_string(n) + " order " +
                                             std::to_string(m) +
                                             " is missing: the file is truncated or incomplete");
            }
    }

    // One set per time, then one segment per interval.
    std::vector<HarmonicSet> sets;
    for (std::size_t t = 0; t < times.size(); ++t) {
        HarmonicSet set = ZeroSet(nmax);
        for (int n = 1; n <= nmax; ++n)
            for (int m = 0; m <= n; ++m)
                SetGH(set, n, m, rows.at({n, m})[t], m == 0 ? 0.0 : rows.at({n, -m})[t]);
        sets.push_back(std::move(set));
    }
    for (std::size_t t = 0; t + 1 < times.size(); ++t) {
        ModelSegment segment;
        segment.Start = times[t];
        segment.Field = sets[t];
        segment.Rate = RateBetween(sets[t], sets[t + 1], times[t + 1] - times[t]);
        model.Segments.push_back(std::move(segment));
    }
    model.Degree = nmax;
    model.Epoch = times[times.size() - 2];
    model.ValidFrom = times.front();
    model.ValidTo = times.back();
    return model;
}

} // namespace norvane::fullmodel
