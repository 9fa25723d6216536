#pragma once
// What every page of a wizard's window does, in the task wizard and in the
// database wizard alike: it renders what the wizard's session holds for it
// (load), gives the entries back (store, before Next and Back), names the
// control that gets the focus when it is shown, names the control of each
// field of its own that a failed check may point at, and puts the focus on
// the control of a failure. A page reads and writes the session only; it
// never reaches into another page.
//
// Session is the wizard's session; Frame the widget a page is drawn as.

#include "frame/result.h"

#include <QString>
#include <QWidget>

// How a wizard shows the control of a failed check (each wizard's pages set theirs).
struct FailureFocus {
    // A failure naming none of the page's fields focuses the page's first control.
    bool firstWhenUnnamed = false;
    // A line edit's text is selected.
    bool selectEntry = false;
    // A failure naming a grid row but no column: the grid's current cell moves
    // to the row (in a column that takes typing); else it stays where it was
    // and the row only scrolls to the top. A failure naming the column too
    // puts the current cell on its cell in either case.
    bool moveCurrentCell = false;
};

// The focus onto a failure's control: a grid scrolls the failure's row to the
// top, its current cell on the failure's cell when the failure names one; a
// radio of a choice gives the focus to the choice's checked radio. A control
// the page has just laid out in place of another (a panel, a grid) is put on
// screen first: Qt shows it only on the next turn of the event loop and
// meanwhile hands the focus on to the next control in the window's chain.
void focusFailedControl(QWidget *control, const Failure &failure, const FailureFocus &how);

template <class Session, class Frame = QWidget>
class WizardPageBase : public Frame {
public:
    explicit WizardPageBase(const FailureFocus &how, QWidget *parent = nullptr) : Frame(parent), m_failureFocus(how) {}

    virtual void load(Session &s) = 0;
    virtual void store(Session &) {}
    // The control that gets the focus when the page is shown (null: none).
    virtual QWidget *firstFocus(const Session &) const { return nullptr; }
    // The page just shown, or loaded anew while it shows (another panel or
    // grid in place of the one it showed): the focus onto its first control,
    // after the swap, whatever control Qt handed the focus to meanwhile.
    void focusFirst(const Session &s)
    {
        if (QWidget *w = firstFocus(s))
            focusFailedControl(w, Failure{}, m_failureFocus);
    }
    // The control of a field of the page's enumeration of fields (in a row
    // of its own for a field that has several); null for a field of another page.
    template <typename F>
    QWidget *control(F field, int row = -1) const
    {
        return controlAt(failAt(field, QString(), row));
    }
    // Focuses the control of the field a failed check names, as the wizard's
    // failure focus says (none named, or a field of another page: the first
    // control, or the focus stays).
    void focusFailure(const Failure &failure, const Session &s)
    {
        QWidget *w = controlAt(failure);
        if (!w && m_failureFocus.firstWhenUnnamed)
            w = firstFocus(s);
        if (w)
            focusFailedControl(w, failure, m_failureFocus);
    }

protected:
    // The control of the field the failure names; null when it names none of the page's.
    virtual QWidget *controlAt(const Failure &) const { return nullptr; }

private:
    FailureFocus m_failureFocus;
};
