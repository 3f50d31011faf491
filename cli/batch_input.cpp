// batch_input.cpp - the lines of the batch input, each ended by LF, CR LF or CR alone.
#include "batch_input.h"

#include "batch.h"

namespace norvane::calc {

bool BatchInput::Next(std::string& line) {
    if (HasPending) {
        HasPending = false;
        line.swap(Pending);
        return true;
    }
    line.clear();
    int c = getc_unlocked(In);
    // The line feed of a CR LF is taken here, not right after the CR: reading ahead would wait
    // for more input before the line that the CR ended is answered.
    if (AfterCarriageReturn && c == '\n')
        c = getc_unlocked(In);
    AfterCarriageReturn = false;
    bool any = false;
    for (; c != EOF; c = getc_unlocked(In)) {
        any = true;
        if (c == '\n' || c == '\r') {
            AfterCarriageReturn = c == '\r';
            return true;
        }
        if (line.size() <= kMaxBatchLine)
            line.push_back(static_cast<char>(c));
    }
    return any && !std::ferror(In);
}

} // namespace norvane::calc
