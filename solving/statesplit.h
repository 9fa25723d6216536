#pragma once
// A team of threads that share the work of one large investment variant: the
// states of one stage are independent of each other (their decisions lead to
// other stages), so building and sweeping them can be cut into parts. run()
// cuts [0, n) into consecutive chunks that the members and the calling thread
// claim one by one, and returns once all are done: a member that wakes late
// (a busy machine) leaves its chunks to the others instead of holding them
// up. Each state is computed as it would be alone, so the numbers do not
// depend on the split.

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class StateSplit {
public:
    using Part = std::function<void(qint64 begin, qint64 end)>;

    // members - 1 threads are started; 1 runs everything on the caller.
    explicit StateSplit(int members);
    ~StateSplit();
    StateSplit(const StateSplit &) = delete;
    StateSplit &operator=(const StateSplit &) = delete;

    int members() const { return m_members; }
    // Calls part on consecutive chunks of [0, n); a chunk has at least
    // minPart indices (a smaller one is not worth a thread), and there are
    // at most four per member.
    void run(qint64 n, const Part &part, qint64 minPart = 512);

private:
    void member();
    // Claims and runs chunks of job `generation` until none is left.
    void work(quint32 generation);

    int m_members = 1;
    std::vector<std::thread> m_threads;
    quint32 m_lastGeneration = 0;
    // The job: its fields are set before its generation is published in
    // m_claim and stay unchanged until its last chunk is done.
    std::atomic<const Part *> m_part{nullptr};
    std::atomic<qint64> m_n{0};
    std::atomic<qint64> m_chunks{0};
    std::atomic<quint64> m_claim{0}; // generation << 32 | the next chunk to claim
    std::atomic<qint64> m_done{0};   // chunks of the job done
    std::atomic<quint32> m_generation{0}; // wakes the members
    std::atomic<bool> m_quit{false};
};
