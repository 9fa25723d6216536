#pragma once
// The step machine both wizards share. A wizard's path is a table of rows in
// order: per stage, the page it shows, the step operation its Next runs,
// when a walk takes it and how it repeats. Each wizard's tables are data in
// its core (task/wizardflows.cpp, dbsi/wizardflow.cpp), its page ids an
// enumeration of its own.
//
// A step operation is one function of the session, Status op(Session &): it
// checks the page's entries (a failure names the page's field), takes them
// into the session and prepares what the next page shows. The walk then moves
// on by itself: to the row's next round while the row repeats, else to the
// next row of a later stage the walk takes. An operation that keeps its page
// for another phase calls stay(); one that must stand on a later stage before
// it is done (a phase that can still fail there) moves with forward() or
// enter(), and the walk leaves it there. Back returns to the row of the
// stage before that the walk takes.

#include "frame/result.h"

#include <QList>
#include <span>

template <class Session, class Stage, class Page>
struct FlowRow {
    Stage stage;
    Page page;
    // Run by Next on the page (null: the page only passes).
    Status (*next)(Session &) = nullptr;
    // Whether this walk takes the row (null: every walk does).
    bool (*taken)(const Session &) = nullptr;
    // After Next passed: moves the session to the row's next round and
    // returns true while one is left (the page is shown again); null: none.
    bool (*repeat)(Session &) = nullptr;
};

template <class Session, class Stage, class Page>
class FlowWalk {
public:
    using Row = FlowRow<Session, Stage, Page>;
    // The table of the walk as the session stands (its task type's path).
    using Table = std::span<const Row> (*)(const Session &);

    explicit FlowWalk(Table table) : m_table(table) {}

    // To the first row of the table.
    void restart(const Session &s) { land(0, s); }
    Stage stage() const { return m_row.stage; }
    Page page() const { return m_row.page; }
    bool atFirst() const { return m_at == 0; }

    // Next: the row's operation, then on to the row's next round or the next
    // stage the walk takes, unless the operation stayed or moved itself.
    Status next(Session &s)
    {
        const Row r = m_row;
        m_stay = false;
        const int moves = m_moves;
        Status st = r.next ? r.next(s) : Status{};
        if (st.ok() && !m_stay && moves == m_moves)
            forward(s);
        return st;
    }
    // The page stays for another phase.
    void stay() { m_stay = true; }
    // On to the row's next round, or to the next row of a later stage the walk takes.
    void forward(Session &s)
    {
        const Row r = m_row;
        ++m_moves;
        if (r.repeat && r.repeat(s))
            return;
        const auto rows = m_table(s);
        for (qsizetype i = m_at + 1; i < qsizetype(rows.size()); ++i)
            if (rows[i].stage != r.stage && takes(rows[i], s))
                return land(i, s);
    }
    // Back to the row of the stage before that the walk takes; false at the first.
    bool back(const Session &s)
    {
        const auto rows = m_table(s);
        for (qsizetype i = m_at - 1; i >= 0; --i)
            if (rows[i].stage != m_row.stage && takes(rows[i], s)) {
                land(i, s);
                ++m_moves;
                return true;
            }
        return false;
    }
    // Onto the first row of a stage the walk takes; false (staying) when it takes none.
    bool enter(Stage stage, const Session &s)
    {
        const auto rows = m_table(s);
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i)
            if (rows[i].stage == stage && takes(rows[i], s)) {
                land(i, s);
                ++m_moves;
                return true;
            }
        return false;
    }
    // Whether the walk takes a row of the stage.
    bool takes(Stage stage, const Session &s) const
    {
        for (const Row &r : m_table(s))
            if (r.stage == stage && takes(r, s))
                return true;
        return false;
    }
    // The stages the walk takes, in order.
    QList<Stage> path(const Session &s) const
    {
        QList<Stage> p;
        for (const Row &r : m_table(s))
            if (takes(r, s) && !p.contains(r.stage))
                p << r.stage;
        return p;
    }
    // The stages of the table whether the walk takes them or not, in order.
    QList<Stage> stages(const Session &s) const
    {
        QList<Stage> p;
        for (const Row &r : m_table(s))
            if (!p.contains(r.stage))
                p << r.stage;
        return p;
    }

private:
    static bool takes(const Row &r, const Session &s) { return !r.taken || r.taken(s); }
    void land(qsizetype i, const Session &s)
    {
        m_at = i;
        m_row = m_table(s)[std::size_t(i)];
    }

    Table m_table;
    qsizetype m_at = 0;
    Row m_row{};            // the row the walk stands on, as it was when the walk came to it
    int m_moves = 0;
    bool m_stay = false;
};
