// cof_reader.cpp - reads a World Magnetic Model coefficient file (.COF) of any degree.
#include "cof_reader.h"

#include "model_file_error.h"
#include "text_lines.h"
#include "utf8_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace norvane::fullmodel {
namespace {

constexpr double kValidYears = 5.0;

// The line of fields is the end line: one field of four or more 9s.
bool IsEndLine(const std::vector<std::string_view>& fields) {
    return fields.size() == 1 && fields[0].size() >= 4 &&
           fields[0].find_first_not_of('9') == std::string_view::npos;
}

struct CofLine {
    int N, M;
    std::array<double, 4> Values; // g, h, gdot, hdot
};

} // namespace

FieldModel ParseCof(std::string_view text, const std::string& fileName) {
    const auto fail = [&](std::size_t index, const std::string& reason) {
        throw ModelFileError(fileName, static_cast<int>(index + 1), reason);
    };
    if (text.empty())
        throw ModelFileError(fileName, 0, "the file is empty");
    if (LastLineUnended(text))
        fail(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
             "the last line has no line end: the file is cut short");
    // The lines are read once, in order, each where it stands in the text.
    LineCursor cursor(text);
    std::string_view line;
    cursor.Next(line);
    if (!IsUtf8(line))
        fail(0, "the header is not UTF-8 text");

    FieldModel model;
    model.Format = ModelFormat::Cof;
    model.FileName = fileName;
    const auto header = SplitFields(line);
    if (header.size() < 3 || header.size() > 4)
        fail(0, "the header must read EPOCH NAME DATE");
    const auto epoch = ReadNumber(header[0]);
    if (!epoch || *epoch < 1000.0 || *epoch > 3000.0)
        fail(0, "the header's epoch is not a year: '" + std::string(header[0]) + "'");
    model.Epoch = *epoch;
    model.Name = std::string(header[1]);
    model.Date = std::string(header[2]);

    std::vector<CofLine> rows;
    // A line of coefficients takes at least 12 bytes ("1 0 0 0 0 0" and its end): room for all
    // at once, of which only the pages used are ever touched.
    rows.reserve(text.size() / 12 + 1);
    int n = 1, m = 0; // the degree and order the next line must hold
    std::size_t i = 1;
    bool ended = false;
    std::vector<std::string_view> fields;
    for (; cursor.Next(line); ++i) {
        SplitFieldsInto(line, fields);
        if (fields.empty())
            continue;
        if (IsEndLine(fields)) {
            ended = true;
            break;
        }
        if (fields.size() != 6)
            fail(i, "expected 'n m g h gdot hdot', found " + std::to_string(fields.size()) +
                        " fields");
        const auto lineN = ReadInteger(fields[0]);
        const auto lineM = ReadInteger(fields[1]);
        if (!lineN || !lineM)
            fail(i, "the degree and order are not whole numbers");
        if (*lineN != n || *lineM != m)
            fail(i, "expected degree " + std::to_string(n) + " order " + std::to_string(m) +
                        ", found degree " + std::to_string(*lineN) + " order " +
                        std::to_string(*lineM));
        if (n > kMaxDegree)
            fail(i, "degree above " + std::to_string(kMaxDegree));
        CofLine row{n, m, {}};
        for (int k = 0; k < 4; ++k) {
            const auto value = ReadNumber(fields[static_cast<std::size_t>(2 + k)]);
            if (!value)
                fail(i, "not a number: '" + std::string(fields[static_cast<std::size_t>(2 + k)]) +
                            "'");
            static constexpr const char* kNames[4] = {"g", "h", "gdot", "hdot"};
            const auto beyond = BeyondLimit(
                *value, k < 2 ? kMaxCoefficientNt : kMaxRateNtPerYear,
                [&] {
                    return std::string(kNames[k]) + "(" + std::to_string(n) + "," +
                           std::to_string(m) + ")";
                },
                k < 2 ? "nT" : "nT/yr");
            if (beyond)
                fail(i, *beyond);
            row.Values[static_cast<std::size_t>(k)] = *value;
        }
        rows.push_back(row);
        if (++m > n)
            ++n, m = 0;
    }
    if (!ended) // i is then the number of lines
        throw ModelFileError(fileName, static_cast<int>(i),
                             "the end line (9999...) is missing: the file is truncated");
    if (rows.empty())
        fail(i, "no coefficients before the end line");
    if (m != 0)
        fail(i, "degree " + std::to_string(n) + " stops at order " + std::to_string(m - 1));
    for (++i; cursor.Next(line); ++i) {
        SplitFieldsInto(line, fields);
        if (!fields.empty() && !IsEndLine(fields))
            fail(i, "text after the end line");
    }

    model.Degree = n - 1;
    ModelSegment segment;
    segment.Start = model.Epoch;
    segment.Field = ZeroSet(model.Degree);
    HarmonicSet rate = ZeroSet(model.Degree);
    for (const CofLine& row : rows) {
        SetGH(segment.Field, row.N, row.M, row.Values[0], row.Values[1]);
        SetGH(rate, row.N, row.M, row.Values[2], row.Values[3]);
    }
    // Only the degrees the secular variation reaches are summed for the rates (WMMHR2025: 15).
    segment.Rate = Truncated(rate, UsedDegree(rate));
    model.Segments.push_back(std::move(segment));
    model.ValidFrom = model.Epoch;
    model.ValidTo = model.Epoch + kValidYears;
    return model;
}

} // namespace norvane::fullmodel
