#pragma once
// A team of threads that share the work of one large investment variant: the
// states of one stage are independent of each other (their decisions lead to
// other stages), so building and sweeping them can be cut into parts. run()
// hands out one consecutive part of [0, n) to every member, the calling
// thread being one of them, and returns once all parts are done. The parts
// are fixed by n and the member count, and each state is computed as it
// would be alone, so the numbers do not depend on the split.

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
    // Calls part on the consecutive parts of [0, n); parts smaller than
    // minPart are not worth a thread, so fewer members share a small n.
    void run(qint64 n, const Part &part, qint64 minPart = 512);

private:
    void member(int index);

    int m_members = 1;
    std::vector<std::thread> m_threads;
    const Part *m_part = nullptr;
    qint64 m_n = 0;
    int m_used = 1; // members that take a part of the current job
    std::atomic<quint32> m_generation{0};
    std::atomic<int> m_pending{0};
    std::atomic<bool> m_quit{false};
};
