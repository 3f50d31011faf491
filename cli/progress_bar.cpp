// progress_bar.cpp - a one-line progress bar on standard error, redrawn as the work goes on.
#include "progress_bar.h"

#include <utility>

namespace norvane::calc {

constexpr int kBarWidth = 30;

ProgressBar::ProgressBar(std::string label, long long total, bool enabled, std::FILE* out)
    : Label(std::move(label)), Total(total > 0 ? total : 1), Enabled(enabled), Out(out) {}

ProgressBar::~ProgressBar() {
    Finish();
}

void ProgressBar::Update(long long done) {
    if (!Enabled)
        return;
    const int percent = static_cast<int>(done * 100 / Total);
    if (percent == Shown)
        return;
    Shown = percent;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(Out, "\r%s [%s%s] %3d%%", Label.c_str(), std::string(filled, '#').c_str(),
                 std::string(kBarWidth - filled, '.').c_str(), percent);
    std::fflush(Out);
}

void ProgressBar::Finish() {
    if (!Enabled || Shown < 0)
        return;
    std::fputc('\n', Out);
    std::fflush(Out);
    Shown = -1;
}

} // namespace norvane::calc
