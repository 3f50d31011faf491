// qt_test_main.cpp - main() of the program's tests: a QApplication set up as the program's,
// GoogleTest, and every thread Qt started ended before the process exits.
#include "program_block.h"

#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

namespace {

long ThreadsOfThisProcess() {
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return error ? -1 : std::distance(tasks, std::filesystem::directory_iterator());
}

// A Qt thread counts as finished, and its object may be deleted, before the thread itself has
// ended: what it still holds is freed in the last moments of the thread. Threads of Qt's pool
// (image conversions and scaling start them) are only retired when the pool goes, just before
// the leak check at exit, which could then see that memory as lost. The pool's threads are
// retired here, and every thread started since the tests began is given time to end.
void EndQtThreads(long threadsBefore) {
    QThreadPool::globalInstance()->waitForDone();
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (ThreadsOfThisProcess() > threadsBefore && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    norvane::PrepareApplication(); // the program's own title, icon and regional settings
    QApplication::setQuitOnLastWindowClosed(false);
    const long threadsBefore = ThreadsOfThisProcess();
    const int result = RUN_ALL_TESTS();
    EndQtThreads(threadsBefore);
    return result;
}
