#pragma once
// The heading lines of the database in hand at the top of a database wizard
// page: the kind of sources, the task type, the database kind, code, cipher,
// name and date. The parameters and summary pages show them one under
// another; the grid pages in two columns to leave room for the grid, and the
// pages of records and sub-lists there also the code and name of the
// supplement being made, beside the cipher.

#include <QWidget>

class QGridLayout;
class QLabel;
class ElidedLabel;

class HeadingLines : public QWidget {
    Q_OBJECT
public:
    enum Line { Mode, TaskType, Kind, Code, Cipher, Name, Date, kLines };
    enum class Shape { OneColumn, TwoColumns };

    // withSupplement: the lines of the supplement being made are there too.
    HeadingLines(Shape shape, QWidget *parent, bool withSupplement = false);

    // The captions and the values of the kLines lines, in their order.
    void setCaptions(const QStringList &captions);
    void setValues(const QStringList &values);
    // The date line (not shown for a database that has none yet).
    void showDate(bool shown);
    // The supplement being made beside the cipher, below the date when that
    // shows; the database's name then gives way before the supplement's.
    void showSupplement(bool shown, const QString &codeCaption, const QString &code, const QString &nameCaption,
                        const QString &name);

    QLabel *caption(int line) const { return m_caption[line]; }
    QLabel *value(int line) const { return m_value[line]; }
    // The supplement's lines (null without them): its code (0) and its name (1).
    QLabel *supplementCaption(int line) const { return m_supplementCaption[line]; }
    QLabel *supplementValue(int line) const;

private:
    void arrange();

    Shape m_shape;
    QGridLayout *m_grid = nullptr;
    QLabel *m_caption[kLines] = {};
    QLabel *m_value[kLines] = {};
    ElidedLabel *m_name = nullptr;        // the database's name (m_value[Name])
    QLabel *m_supplementCaption[2] = {};  // code, name
    QLabel *m_supplementCode = nullptr;
    ElidedLabel *m_supplementName = nullptr;
    bool m_dated = false;
    bool m_supplementShown = false;
};
