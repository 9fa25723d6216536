#include "frame/workerpool.h"

#include <algorithm>
#include <thread>

WorkerPool &WorkerPool::shared()
{
    // Never destroyed: a thread of the pool may still wait on it while the
    // process ends.
    static WorkerPool *pool = new WorkerPool;
    return *pool;
}

void WorkerPool::reserve(int threads)
{
    int missing = 0;
    {
        std::lock_guard lock(m_mutex);
        missing = threads - m_threads;
        if (missing <= 0)
            return;
        m_threads += missing; // on their way: start() counts on them
    }
    // The first of them starts the others, so that the caller does not wait
    // for any thread to be made.
    std::thread([this, missing] {
        for (int i = 1; i < missing; ++i)
            std::thread([this] { serve(); }).detach();
        serve();
    }).detach();
}

void WorkerPool::addThreads(int count)
{
    m_threads += count;
    for (int i = 0; i < count; ++i)
        std::thread([this] { serve(); }).detach();
}

std::unique_ptr<WorkerPool::Batch> WorkerPool::start(int count, const std::function<void(int)> &job)
{
    auto batch = std::make_unique<Batch>();
    if (count <= 0)
        return batch;
    batch->m_left = count;
    Batch *const b = batch.get();
    std::lock_guard lock(m_mutex);
    for (int i = 0; i < count; ++i)
        m_tasks.push_back([b, job, i] {
            job(i);
            std::lock_guard done(b->m_mutex);
            if (--b->m_left == 0)
                b->m_done.notify_all();
        });
    // Every waiting task needs a thread that is not busy: jobs of a batch
    // may wait for one another.
    const int free = m_threads - m_busy;
    if (const int missing = int(m_tasks.size()) - free; missing > 0)
        addThreads(missing);
    m_work.notify_all();
    return batch;
}

int WorkerPool::threadsFor(int requested)
{
    return requested > 0 ? requested : std::max(1, int(std::thread::hardware_concurrency()));
}

int WorkerPool::size() const
{
    std::lock_guard lock(m_mutex);
    return m_threads;
}

void WorkerPool::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return !m_tasks.empty(); });
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        ++m_busy;
        lock.unlock();
        task();
        lock.lock();
        --m_busy;
    }
}

void WorkerPool::Batch::wait()
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_left == 0; });
}
