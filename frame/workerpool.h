#pragma once
// Threads for the parallel parts of a run, started once and kept. Starting a
// thread costs a fraction of a millisecond on a virtual machine, longer when
// the threads already running take memory at the same time, and a run of
// the solver or the statistics builder is over in tens of milliseconds: so
// the tools have the threads started while they read their input, and every
// run borrows them instead of starting its own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class WorkerPool {
public:
    // The program's pool. It lives as long as the process: its threads wait
    // for work until the process ends.
    static WorkerPool &shared();

    // Has threads started until the pool holds `threads`; a thread of the
    // pool's own starts them, and the caller goes on at once.
    void reserve(int threads);

    // The jobs of one start(); wait() returns once all of them have
    // returned. A batch waits for its jobs when it is destroyed.
    class Batch {
    public:
        ~Batch() { wait(); }
        void wait();

    private:
        friend class WorkerPool;
        std::mutex m_mutex;
        std::condition_variable m_done;
        int m_left = 0;
    };

    // Runs job(0) .. job(count - 1) each on a pool thread of its own (the
    // jobs may wait for each other), starting threads now where too few are
    // free or on their way; the caller goes on meanwhile.
    std::unique_ptr<Batch> start(int count, const std::function<void(int)> &job);

    // Threads of the pool, started or on their way.
    int size() const;

    // The threads a run asks for: `requested`, or one per core for 0 or less.
    static int threadsFor(int requested);

private:
    WorkerPool() = default;
    void serve();
    void addThreads(int count); // with m_mutex held

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::deque<std::function<void()>> m_tasks;
    int m_threads = 0; // started, or promised by a start in the background
    int m_busy = 0;    // running a task
};
