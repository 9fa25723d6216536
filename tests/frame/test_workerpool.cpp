// The shared worker threads: every job of a batch runs on a thread of its
// own (jobs that wait for each other finish), batches from several callers
// at once, and wait() returns only after the last job.

#include "frame/workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, JobsThatWaitForEachOtherAllRunBeyondTheReservedThreads)
{
    WorkerPool &pool = WorkerPool::shared();
    pool.reserve(2);
    EXPECT_GE(pool.size(), 2);
    // Each job waits until all have arrived: with fewer threads than jobs it
    // would never return.
    constexpr int kJobs = 6;
    std::latch all(kJobs);
    std::atomic<int> ran{0};
    const auto batch = pool.start(kJobs, [&](int) {
        all.arrive_and_wait();
        ++ran;
    });
    batch->wait();
    EXPECT_EQ(ran.load(), kJobs);
    EXPECT_GE(pool.size(), kJobs);
}

TEST(WorkerPool, BatchesOfSeveralCallersEachSeeTheirOwnJobsDone)
{
    constexpr int kCallers = 4, kJobs = 5;
    std::vector<std::vector<int>> seen(kCallers, std::vector<int>(kJobs, 0));
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&seen, c] {
            for (int round = 0; round < 20; ++round) {
                const auto batch = WorkerPool::shared().start(kJobs, [&seen, c](int i) {
                    std::this_thread::yield();
                    ++seen[size_t(c)][size_t(i)];
                });
                batch->wait();
                // Every job of this round has returned before wait() did.
                for (int i = 0; i < kJobs; ++i)
                    ASSERT_EQ(seen[size_t(c)][size_t(i)], round + 1);
            }
        });
    for (std::thread &t : callers)
        t.join();
}

TEST(WorkerPool, ThreadsForAZeroRequestAreOnePerCore)
{
    EXPECT_EQ(WorkerPool::threadsFor(3), 3);
    EXPECT_EQ(WorkerPool::threadsFor(0), std::max(1, int(std::thread::hardware_concurrency())));
    WorkerPool::shared().start(0, [](int) { FAIL() << "no job was asked for"; })->wait();
}

} // namespace
