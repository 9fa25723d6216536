#pragma once
// The key rules of the wizard's entry fields: a code takes digits only, a
// count takes a whole number up to its limit, a ratio a decimal number with
// the user's separator. The clipboard shortcuts do nothing in these fields;
// Backspace, Delete, Enter, Escape and Tab always pass.

#include <QObject>

class QLineEdit;

class FieldKeyFilter : public QObject {
    Q_OBJECT
public:
    enum Rule { Code, Count, Ratio };
    // Installs itself on the field; it lives as long as the field.
    static void install(QLineEdit *field, Rule rule, QChar separator = QLatin1Char(','));

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FieldKeyFilter(QLineEdit *field, Rule rule, QChar separator);
    Rule m_rule;
    QChar m_separator;
};
