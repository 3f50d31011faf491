// overlay_job_test.cpp - the map's lines on a thread of their own: the last request's layers are
// the ones reported, a stop reports none, the job's end stops its thread, and the thread opens the
// lines module ahead of the first request.
#include "overlay_job.h"

#include "overlay_module.h"
#include "real48.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using norvane::OverlayLayers;
using norvane::OverlayRequest;
using norvane::TOverlayJob;
using LayersPointer = std::shared_ptr<const OverlayLayers>;

// A request for date whose every node takes delay, counting the calls.
OverlayRequest RequestFor(const std::string& date, std::atomic<long>& calls,
                          std::chrono::microseconds delay = {}) {
    OverlayRequest request;
    request.Input = {"/nowhere/MADE2025.MD", date, norvane::Store(0), {}};
    request.Engine = [&calls, delay](const norvane::OverlayInput&, const std::string&) {
        return [&calls, delay]() -> norvane::gis::NodeEvaluator {
            return [&calls, delay](Real48, Real48) {
                ++calls;
                if (delay.count())
                    std::this_thread::sleep_for(delay);
                TFieldResult r{};
                r.Status = '0';
                r.BX = norvane::Store(20000);
                return r;
            };
        };
    };
    return request;
}

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

TEST(OverlayJob, ReportsOnlyTheLastRequestsLayers) {
    TOverlayJob job;
    QSignalSpy finished(&job, &TOverlayJob::finished);
    QSignalSpy progressed(&job, &TOverlayJob::progressed);
    std::atomic<long> slowCalls{0}, fastCalls{0};
    job.Request(RequestFor("first", slowCalls, std::chrono::microseconds(200)));
    EXPECT_TRUE(job.Running());
    ASSERT_TRUE(WaitFor([&] { return slowCalls > 0; }));
    job.Request(RequestFor("second", fastCalls));
    EXPECT_EQ(job.RunningRequest().Input.DateText, "second");
    ASSERT_TRUE(finished.wait(30000));
    QTest::qWait(20);
    ASSERT_EQ(finished.size(), 1);
    const auto layers = finished[0][0].value<LayersPointer>();
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->Input.DateText, "second");
    EXPECT_FALSE(job.Running());
    EXPECT_LT(slowCalls, 361 * 175); // the first was stopped
    ASSERT_FALSE(progressed.isEmpty());
    EXPECT_EQ(progressed.last()[0].toInt(), 100);
}

TEST(OverlayJob, AStopReportsNothingAndTheCallsEnd) {
    TOverlayJob job;
    QSignalSpy finished(&job, &TOverlayJob::finished);
    std::atomic<long> calls{0};
    job.Request(RequestFor("stopped", calls, std::chrono::microseconds(50)));
    ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
    job.Stop();
    EXPECT_FALSE(job.Running());
    const long atStop = calls;
    QTest::qWait(50);
    EXPECT_EQ(calls, atStop);
    EXPECT_TRUE(finished.isEmpty());

    // The thread takes the next request as before.
    job.Request(RequestFor("again", calls));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished[0][0].value<LayersPointer>()->Input.DateText, "again");
}

TEST(OverlayJob, EndingTheJobStopsItsComputation) {
    std::atomic<long> calls{0};
    {
        auto job = std::make_unique<TOverlayJob>();
        job->Request(RequestFor("ended", calls, std::chrono::microseconds(50)));
        ASSERT_TRUE(WaitFor([&] { return calls > 0; }));
    }
    const long atEnd = calls;
    QTest::qWait(50);
    EXPECT_EQ(calls, atEnd);
    EXPECT_LT(atEnd, 361 * 175);
}

TEST(OverlayJob, OpensTheLinesModuleAheadOfTheFirstRequest) {
    using norvane::OverlayModuleNow;
    using norvane::OverlayModuleState;
    // A job ended at once, its thread perhaps opening the module, waits for the opening to end.
    {
        TOverlayJob ended;
        ended.OpenModuleAhead();
    }
    EXPECT_NE(OverlayModuleNow(), OverlayModuleState::Opening);

    TOverlayJob job;
    job.OpenModuleAhead();
    job.OpenModuleAhead(); // once started, again is nothing
    ASSERT_TRUE(WaitFor([] { return OverlayModuleNow() == OverlayModuleState::Ready; }));
    EXPECT_FALSE(job.Running()); // no request was made
    QSignalSpy finished(&job, &TOverlayJob::finished);
    std::atomic<long> calls{0};
    job.Request(RequestFor("after", calls));
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished[0][0].value<LayersPointer>()->Input.DateText, "after");
}

} // namespace
