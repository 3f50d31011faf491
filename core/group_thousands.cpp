// group_thousands.cpp - grouping the integer digits of a written number by threes.
#include "group_thousands.h"

namespace norvane {

std::string GroupThousands(std::string_view number, char decimalSeparator, char thousandSeparator) {
    const std::size_t begin = (!number.empty() && number.front() == '-') ? 1 : 0;
    std::size_t end = number.find(decimalSeparator, begin);
    if (end == std::string_view::npos)
        end = number.size();
    std::string out(number.substr(0, begin));
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin && (end - i) % 3 == 0)
            out.push_back(thousandSeparator);
        out.push_back(number[i]);
    }
    out.append(number.substr(end));
    return out;
}

} // namespace norvane
