// batch_input.h - the lines of the batch input, each ended by LF, CR LF or CR alone.
#pragma once

#include <cstdio>
#include <string>

namespace norvane::calc {

// Reads a stream line by line.
class BatchInput {
  public:
    explicit BatchInput(std::FILE* in) noexcept : In(in) {}

    // Reads the next line into line, without its line end: a line feed, a carriage return and a
    // line feed, or a carriage return alone. Of a line longer than kMaxBatchLine characters,
    // kMaxBatchLine + 1 are kept and the rest is consumed. A last line without a line end is a
    // line too. False when no line is left, and when reading fails (std::ferror tells which);
    // a line cut short by a read error is not given.
    bool Next(std::string& line);

    // Gives line back: the next Next reads it again.
    void Unread(std::string line) {
        Pending = std::move(line);
        HasPending = true;
    }

  private:
    std::FILE* In;
    std::string Pending;
    bool HasPending = false;
    bool AfterCarriageReturn = false; // a line feed that follows is part of that line end
};

} // namespace norvane::calc
