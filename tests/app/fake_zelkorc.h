// fake_zelkorc.h - a stand-in for the library's ZELKORC that records its calls and returns a set
// record.
#pragma once

#include "zelkor.h"

#include <functional>
#include <string>
#include <vector>

namespace fakelib {

// One call as the program made it.
struct Call {
    std::string DateText;
    long double Latitude = 0;
    long double Longitude = 0;
    long double Elevation = 0;
    std::string ModelPath;
};

// Every call since the last Reset, and the record the next call returns.
std::vector<Call>& Calls();
TFieldResult& NextResult();
void Reset();

// Run at the start of every call before it is recorded, when set (Reset clears it): a test can
// hold calls from another thread there.
std::function<void()>& OnCall();

// A record with the given status, variation and the same value in all six components.
TFieldResult MakeResult(char status, long double variation, long double component);

} // namespace fakelib
