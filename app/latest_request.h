// latest_request.h - the newest request a worker thread takes, under a lock: a newer one replaces
// it and cancels what runs.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>
#include <optional>
#include <utility>

namespace norvane {

// What a job's owner and its computing thread share (TOverlayJob, TChartJob). The owner posts
// requests (Post), forgets them (Drop, DropAndWait) or ends the thread (End); the thread sleeps in
// Take until a request or the end, computes looking at Cancel, and learns from Done whether its
// result still counts. Each request carries the generation its owner gave it.
template <class Request> class LatestRequest {
  public:
    struct Taken {
        Request Value;
        unsigned Generation = 0;
    };

    // Owner: the request the thread takes next; a computation under way stops at its next look.
    void Post(Request request, unsigned generation = 0) {
        QMutexLocker lock(&Mutex);
        Pending = std::move(request);
        PendingGeneration = generation;
        HasPending = true;
        Cancel = true;
        Waiting.wakeOne();
    }

    // Owner: forgets the request not yet taken and cancels what runs.
    void Drop() {
        QMutexLocker lock(&Mutex);
        DropLocked();
    }

    // Owner: Drop, then waits until the computation under way, if any, has ended.
    void DropAndWait() {
        QMutexLocker lock(&Mutex);
        DropLocked();
        while (Computing)
            Stopped.wait(&Mutex);
    }

    // Owner: cancels what runs unless a newer request waits to be taken.
    void CancelUnlessPending() {
        QMutexLocker lock(&Mutex);
        if (!HasPending)
            Cancel = true;
    }

    // Owner: the thread ends at its next look; Take returns nothing from now on.
    void End() {
        QMutexLocker lock(&Mutex);
        Abort = true;
        Cancel = true;
        Waiting.wakeOne();
    }

    bool Ended() {
        QMutexLocker lock(&Mutex);
        return Abort;
    }

    // Computing thread: waits for a request and takes it, or nothing once End was called.
    std::optional<Taken> Take() {
        QMutexLocker lock(&Mutex);
        while (!HasPending && !Abort)
            Waiting.wait(&Mutex);
        if (Abort)
            return std::nullopt;
        std::optional<Taken> taken{Taken{std::move(Pending), PendingGeneration}};
        Pending = {};
        HasPending = false;
        Cancel = false;
        Computing = true;
        return taken;
    }

    // Computing thread: the computation taken last has ended; whether its result still counts
    // (neither a newer request, a drop nor the end came meanwhile).
    bool Done() {
        QMutexLocker lock(&Mutex);
        Computing = false;
        Stopped.wakeAll();
        return !Cancel && !Abort;
    }

    // Set whenever the computation under way is no longer wanted.
    std::atomic<bool> Cancel{false};

  private:
    void DropLocked() {
        HasPending = false;
        Pending = {};
        Cancel = true;
    }

    QMutex Mutex;
    QWaitCondition Waiting; // the thread sleeps here until a request or the end
    QWaitCondition Stopped; // DropAndWait waits here for the computation to end
    Request Pending;        // the request the thread takes next
    unsigned PendingGeneration = 0;
    bool HasPending = false; // Pending not yet taken
    bool Computing = false;  // a request is being computed
    bool Abort = false;      // the thread ends
};

} // namespace norvane
