#include "solving/statesplit.h"

#include <algorithm>

namespace {

// Waits until value leaves old: a short spin for the quick case (parts of a
// stage take microseconds), then a sleep in the kernel.
template <class T>
void waitWhile(const std::atomic<T> &value, T old)
{
    for (int i = 0; i < 4000; ++i) {
        if (value.load(std::memory_order_acquire) != old)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    while (value.load(std::memory_order_acquire) == old)
        value.wait(old, std::memory_order_acquire);
}

} // namespace

StateSplit::StateSplit(int members) : m_members(std::max(1, members))
{
    m_threads.reserve(size_t(m_members - 1));
    for (int i = 1; i < m_members; ++i)
        m_threads.emplace_back([this, i] { member(i); });
}

StateSplit::~StateSplit()
{
    m_quit.store(true, std::memory_order_release);
    m_generation.fetch_add(1, std::memory_order_acq_rel);
    m_generation.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void StateSplit::run(qint64 n, const Part &part, qint64 minPart)
{
    if (n <= 0)
        return;
    const qint64 worth = std::max<qint64>(1, n / std::max<qint64>(1, minPart));
    const int used = int(std::min<qint64>(m_members, worth));
    if (used <= 1) {
        part(0, n);
        return;
    }
    m_part = &part;
    m_n = n;
    m_used = used;
    // Every member answers every job, also one without a part: a job's
    // fields stay unchanged until all have read them.
    m_pending.store(m_members - 1, std::memory_order_relaxed);
    m_generation.fetch_add(1, std::memory_order_acq_rel); // publishes the job
    m_generation.notify_all();
    part(0, n / used);
    for (int left = m_pending.load(std::memory_order_acquire); left != 0; left = m_pending.load(std::memory_order_acquire))
        waitWhile(m_pending, left);
}

void StateSplit::member(int index)
{
    quint32 seen = 0;
    for (;;) {
        waitWhile(m_generation, seen);
        seen = m_generation.load(std::memory_order_acquire);
        if (m_quit.load(std::memory_order_acquire))
            return;
        if (index < m_used) {
            const qint64 begin = m_n * index / m_used, end = m_n * (index + 1) / m_used;
            (*m_part)(begin, end);
        }
        if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_pending.notify_one();
    }
}
