// library_call.cpp - one call of the library's internals on the process's state, for its tests.
#include "library_call.h"

#include "call_arguments.h"
#include "zelkorc.h"

#include <cstring>

namespace norvane::test {

TFieldResult Call(const std::string& path, const std::string& date, double latitude,
                  double longitude, double elevation, unsigned char fill) {
    const TDateArg dateArg = DateArg(date);
    const TModelArg modelArg = ModelArg(path);
    TFieldResult result;
    std::memset(&result, fill, sizeof result);
    RunModelCall(result, dateArg, R48(latitude), R48(longitude), R48(elevation), modelArg);
    return result;
}

} // namespace norvane::test
