#pragma once
// A radio button and a check box whose caption wraps over lines where its
// room ends, as a word-wrapping label does, instead of being cut: the
// indicator stands beside the first line, the layout gives the button the
// height its lines need at its width, and a click anywhere on the caption
// (and the keyboard, as on any button) still checks it. The text stays whole
// in the button, so assistive tools read all of it.

#include <QCheckBox>
#include <QRadioButton>

class WrappingRadioButton : public QRadioButton {
public:
    explicit WrappingRadioButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

class WrappingCheckBox : public QCheckBox {
public:
    explicit WrappingCheckBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
