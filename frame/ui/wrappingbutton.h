#pragma once
// A radio button whose caption wraps over lines where its room ends, as a
// word-wrapping label does, instead of being cut: the indicator stands beside
// the first line, the layout gives the button the height its lines need at
// its width, and a click anywhere on the caption (and the keyboard, as on any
// button) still checks it. The text stays whole in the button, so assistive
// tools read all of it, and they are given the whole button as its area
// (frame/ui/accessibility.h), where a radio gives them its first line.

#include <QRadioButton>

class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrappingRadioButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    // Where the lines begin (after the indicator and its spacing), the height
    // of the first line's row (the indicator's row) and how far the lines
    // stand below the row's top.
    struct CaptionRoom {
        int textLeft = 0;
        int rowHeight = 0;
        int textTop = 0;
    };
    CaptionRoom captionRoom() const;
};
