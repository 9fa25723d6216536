#pragma once
// What every page of a wizard's window does, in the task wizard and in the
// database wizard alike: it renders what the wizard's session holds for it
// (load), gives the entries back (store, before Next and Back), names the
// control that gets the focus when it is shown, and names the control of each
// field of its own that a failed check may point at. A page reads and writes
// the session only; it never reaches into another page.
//
// Session is the wizard's session; Frame the widget a page is drawn as. How
// a failure's control then gets the focus is each wizard's own.

#include "frame/result.h"

#include <QString>
#include <QWidget>

template <class Session, class Frame = QWidget>
class WizardPageBase : public Frame {
public:
    explicit WizardPageBase(QWidget *parent = nullptr) : Frame(parent) {}

    virtual void load(Session &s) = 0;
    virtual void store(Session &) {}
    // The control that gets the focus when the page is shown (null: none).
    virtual QWidget *firstFocus(const Session &) const { return nullptr; }
    // The control of a field of the page's enumeration of fields (in a row
    // of its own for a field that has several); null for a field of another page.
    template <typename F>
    QWidget *control(F field, int row = -1) const
    {
        return controlAt(failAt(field, QString(), row));
    }

protected:
    // The control of the field the failure names; null when it names none of the page's.
    virtual QWidget *controlAt(const Failure &) const { return nullptr; }
};
