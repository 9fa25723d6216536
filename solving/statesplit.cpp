/*
 * Shares the work of one job between the calling thread and members − 1 started threads. run()
 * stores the job's function, size and chunk count, then publishes it with a new generation in the
 * claim word and wakes the members through m_generation. Every thread claims chunks by raising the
 * claim's low half with compare-exchange until none is left. The caller waits on m_done until
 * every chunk is counted. A member that wakes after the job ended finds another generation in the
 * claim word and goes back to waiting.
 */
#include "solving/statesplit.h"

#include <algorithm>

namespace {

// Waits until value leaves old: a short spin for the quick case (parts of a
// stage take microseconds), then a sleep in the kernel.
template <class T>
void waitWhile(const std::atomic<T> &value, T old)
{
    // Up to 4000 polls before sleeping; on x86 the pause hint eases the spin.
    for (int i = 0; i < 4000; ++i) {
        if (value.load(std::memory_order_acquire) != old)
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    // wait returns once the value differs from old; the loop checks again before the caller trusts
    // it.
    while (value.load(std::memory_order_acquire) == old)
        value.wait(old, std::memory_order_acquire);
}

} // namespace

// The calling thread is a member too, so only members − 1 threads are started; zero or less counts
// as one.
StateSplit::StateSplit(int members) : m_members(std::max(1, members))
{
    m_threads.reserve(size_t(m_members - 1));
    for (int i = 1; i < m_members; ++i)
        m_threads.emplace_back([this] { member(); });
}

StateSplit::~StateSplit()
{
    // Quit is stored before the generation is raised, so a member that sees the new generation
    // also sees quit and returns.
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
    // Example: 4 members, n = 10000, minPart 512 gives min(16, 19) = 16 chunks; n = 1000 gives 1,
    // so the caller runs it alone.
    const qint64 chunks = std::min<qint64>(qint64(m_members) * 4, n / std::max<qint64>(1, minPart));
    if (m_members <= 1 || chunks <= 1) {
        part(0, n);
        return;
    }
    const quint32 generation = ++m_lastGeneration;
    m_part.store(&part, std::memory_order_relaxed);
    m_n.store(n, std::memory_order_relaxed);
    m_chunks.store(chunks, std::memory_order_relaxed);
    m_done.store(0, std::memory_order_relaxed);
    // The release store makes the relaxed job fields above visible to any thread that reads this
    // claim; the next chunk starts at 0.
    m_claim.store(quint64(generation) << 32, std::memory_order_release); // publishes the job
    m_generation.store(generation, std::memory_order_release);
    m_generation.notify_all();
    // The caller claims chunks like any member, so the job ends even if no member wakes.
    work(generation);
    for (qint64 done = m_done.load(std::memory_order_acquire); done != chunks;
         done = m_done.load(std::memory_order_acquire))
        waitWhile(m_done, done);
}

void StateSplit::work(quint32 generation)
{
    for (;;) {
        quint64 claim = m_claim.load(std::memory_order_acquire);
        if (quint32(claim >> 32) != generation)
            return;
        // Read before the claim: a successful claim shows that the job was
        // not finished meanwhile, so these are its fields.
        const Part *part = m_part.load(std::memory_order_relaxed);
        const qint64 n = m_n.load(std::memory_order_relaxed);
        const qint64 chunks = m_chunks.load(std::memory_order_relaxed);
        // The low 32 bits are the next chunk to hand out.
        const qint64 chunk = qint64(claim & 0xffffffffu);
        if (chunk >= chunks)
            return;
        if (!m_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel))
            continue;
        (*part)(n * chunk / chunks, n * (chunk + 1) / chunks);
        // Only the thread finishing the last chunk wakes the caller waiting in run().
        if (m_done.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks)
            m_done.notify_all();
    }
}

void StateSplit::member()
{
    quint32 seen = 0;
    for (;;) {
        waitWhile(m_generation, seen);
        seen = m_generation.load(std::memory_order_acquire);
        if (m_quit.load(std::memory_order_acquire))
            return;
        work(seen);
    }
}
