// progress_bar.h - a one-line progress bar on standard error, redrawn as the work goes on.
#pragma once

#include <cstdio>
#include <string>

namespace norvane::calc {

// Draws "label [#####.....]  50%" with a carriage return each time the percentage changes, and
// ends the line on Finish. Draws nothing when disabled (standard error is not a terminal).
class ProgressBar {
  public:
    ProgressBar(std::string label, long long total, bool enabled, std::FILE* out = stderr);
    ~ProgressBar();
    void Update(long long done);
    void Finish();

  private:
    std::string Label;
    long long Total;
    bool Enabled;
    std::FILE* Out;
    int Shown = -1;
};

} // namespace norvane::calc
