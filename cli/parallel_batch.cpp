// parallel_batch.cpp - the --batch run on several threads, with the output of the run on one.
#include "parallel_batch.h"

#include "batch_columns.h"
#include "batch_input.h"
#include "ordered_pool.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {
namespace {

// Input lines, each followed by '\n' (a line longer than kMaxBatchLine keeps its first
// kMaxBatchLine + 1 characters, as BatchInput leaves it).
struct Chunk {
    std::string Lines;
    long long First = 0; // the number of its first line, from 1
};

struct Answers {
    std::string Text;
    long long Failures = 0;
};

} // namespace

long long RunBatchParallel(std::FILE* in, std::FILE* out, const BatchSettings& settings, int jobs) {
    BatchInput input(in);
    return RunBatchParallel(input, out, settings, jobs);
}

long long RunBatchParallel(BatchInput& input, std::FILE* out, const BatchSettings& given,
                           int jobs) {
    const BatchSettings settings = OpenedBatch(given);
    if (std::fputs(BatchHeader(settings).c_str(), out) == EOF)
        return 0;
    std::vector<std::unique_ptr<BatchWorker>> workers;
    for (int i = 0; i < jobs; ++i)
        workers.push_back(std::make_unique<BatchWorker>(settings, false));
    const int chunkLines = BatchChunkLines(settings);
    long long failures = 0;
    std::string line;
    bool ended = false;
    long long read = FirstLineNumber(settings) - 1;
    RunInOrder<Chunk, Answers>(
        jobs, 4 * jobs,
        [&]() -> std::optional<Chunk> {
            Chunk chunk;
            chunk.First = read + 1;
            for (int n = 0; n < chunkLines && !ended; ++n) {
                if (!input.Next(line)) {
                    ended = true;
                    break;
                }
                ++read;
                chunk.Lines += line;
                chunk.Lines += '\n';
            }
            if (chunk.Lines.empty())
                return std::nullopt;
            return chunk;
        },
        [&](int worker, Chunk& chunk) {
            BatchWorker& mine = *workers[static_cast<std::size_t>(worker)];
            mine.Model->NewBlock();
            Answers answers;
            AnswerBatchLines(chunk.Lines, chunk.First, settings, mine, answers.Failures,
                             answers.Text);
            return answers;
        },
        [&](Answers& answers) {
            failures += answers.Failures;
            // A failed write ends the run at once.
            return std::fwrite(answers.Text.data(), 1, answers.Text.size(), out) ==
                   answers.Text.size();
        });
    std::fflush(out);
    // The first line of the run whose date did not read, of all the workers' first ones.
    const BatchWorker* first = nullptr;
    for (const auto& w : workers)
        if (w->DateProblemLine != 0 && (!first || w->DateProblemLine < first->DateProblemLine))
            first = w.get();
    if (first != nullptr)
        ReportDateProblem(first->DateProblemLine, first->DateProblem);
    return failures;
}

} // namespace norvane::calc
