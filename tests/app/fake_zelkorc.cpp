// fake_zelkorc.cpp - a stand-in for the library's ZELKORC that records its calls and returns a set
// record. Linked into a test program, this definition takes the place of the shared library's.
#include "fake_zelkorc.h"

#include "real48.h"

namespace fakelib {

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

TFieldResult& NextResult() {
    static TFieldResult result{};
    return result;
}

std::function<void()>& OnCall() {
    static std::function<void()> hook;
    return hook;
}

void Reset() {
    OnCall() = nullptr;
    Calls().clear();
    NextResult() = MakeResult('0', 0, 0);
}

TFieldResult MakeResult(char status, long double variation, long double component) {
    TFieldResult r{};
    r.Status = status;
    r.Variation = norvane::Store(variation);
    r.BR = r.BTheta = r.BPhi = r.BX = r.BY = r.BZ = norvane::Store(component);
    return r;
}

} // namespace fakelib

extern "C" TFieldResult ZELKORC(TDateArg DateText, Real48 Latitude, Real48 Longitude,
                                Real48 Elevation, TModelArg ModelPath) {
    if (fakelib::OnCall())
        fakelib::OnCall()();
    DateText.Text[sizeof DateText.Text - 1] = '\0';
    ModelPath.Text[sizeof ModelPath.Text - 1] = '\0';
    fakelib::Calls().push_back({DateText.Text, norvane::Widen(Latitude), norvane::Widen(Longitude),
                                norvane::Widen(Elevation), ModelPath.Text});
    return fakelib::NextResult();
}
