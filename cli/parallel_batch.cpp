// parallel_batch.cpp - the --batch run on several threads, with the output of the run on one.
#include "parallel_batch.h"

#include "batch_columns.h"
#include "batch_input.h"
#include "model_call_state.h"
#include "ordered_pool.h"
#include "run_model_tables.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvane::calc {
namespace {

// Lines per chunk: enough to keep a thread busy for a few milliseconds, few enough that the
// window of chunks stays small. Each chunk is a block of the existence test.
constexpr int kChunkLines = kExistenceBlockLines;

// Input lines, each followed by '\n' (a line longer than kMaxBatchLine keeps its first
// kMaxBatchLine + 1 characters, as BatchInput leaves it).
struct Chunk {
    std::string Lines;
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

long long RunBatchParallel(BatchInput& input, std::FILE* out, const BatchSettings& settings,
                           int jobs) {
    if (std::fputs(BatchHeader(settings).c_str(), out) == EOF)
        return 0;
    std::vector<std::unique_ptr<ModelCallState>> states;
    for (int i = 0; i < jobs; ++i) {
        states.push_back(std::make_unique<ModelCallState>());
        states.back()->Existence = ExistenceTest::OncePerBlock;
        states.back()->Shared = RunModelTables();
    }
    long long failures = 0;
    std::string line;
    bool ended = false;
    RunInOrder<Chunk, Answers>(
        jobs, 4 * jobs,
        [&]() -> std::optional<Chunk> {
            Chunk chunk;
            for (int n = 0; n < kChunkLines && !ended; ++n) {
                if (!input.Next(line)) {
                    ended = true;
                    break;
                }
                chunk.Lines += line;
                chunk.Lines += '\n';
            }
            if (chunk.Lines.empty())
                return std::nullopt;
            return chunk;
        },
        [&](int worker, Chunk& chunk) {
            NewExistenceBlock(*states[worker]);
            Answers answers;
            std::string_view rest = chunk.Lines;
            while (!rest.empty()) {
                const std::size_t end = rest.find('\n');
                bool failed = true;
                const std::size_t before = answers.Text.size();
                AnswerBatchLine(rest.substr(0, end), settings, failed, states[worker].get(),
                                answers.Text);
                rest.remove_prefix(end + 1);
                if (failed)
                    ++answers.Failures;
                if (answers.Text.size() != before)
                    answers.Text += '\n';
            }
            return answers;
        },
        [&](Answers& answers) {
            failures += answers.Failures;
            // A failed write ends the run at once.
            return std::fwrite(answers.Text.data(), 1, answers.Text.size(), out) ==
                   answers.Text.size();
        });
    std::fflush(out);
    return failures;
}

} // namespace norvane::calc
