// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QWidget>

#include <cstdint>

class QAbstractItemView;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace Quorvels {

class TColorDialog;
class TColorTableModel;

// The find bar under the list (Ctrl+F). What is typed decides what is looked for:
// - a plain number: that colour's row;
// - a colour ("#ff8800", "ff8800", "#f80", "0xff8800", "255,136,0", "255 136 0"):
//   the row whose swatch looks nearest (ΔE00), and the label names the next
//   two behind it;
// - anything else: the next row whose comment holds it, case ignored; Enter and
//   F3 go on to the next one, Shift+F3 back, wrapping round at the ends.
// Typing looks for a number or a colour at once and for a text after a short
// pause in the typing (a comment can be megabytes long), Enter and F3 at once;
// a new load looks again. The label's texts go on onto a second line where
// they do not fit its width, which never widens the window, and are cut in the
// middle where two lines do not hold them. Nothing is kept between runs.
class TFindBar : public QWidget {
    Q_OBJECT
public:
    TFindBar(TColorTableModel* model, QAbstractItemView* list, TColorDialog* colorDialog, QWidget* parent);

    // Shows the bar with its text selected and the focus in its field.
    void Open();
    // Hides the bar and gives the focus back to the list.
    void Close();
    // Enter and F3: the next comment that holds the text; the colour's or the number's row again.
    void FindNext();
    // Shift+F3: the same backwards.
    void FindPrevious();
    // Runs the colour dialog and looks for the colour chosen, as if typed; the
    // focus goes back to the field.
    void ChooseColor();
    // Shows `text` in the result label, in place of the last search's result.
    void ShowNote(const QString& text);
    // The label's whole text, which the label cuts to its width.
    QString ResultText() const { return Shown; }

    QLineEdit* Field() const noexcept { return Text; }
    QLabel* ResultLabel() const noexcept { return Result; }
    QPushButton* ColorButton() const noexcept { return ChooseButton; }
    QToolButton* CloseButton() const noexcept { return Closer; }

signals:
    // The row of colour `number` was found; the window selects and shows it.
    void ColorFound(long long number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TDirection { Here, Forward, Backward };
    // Typing: a number or a colour at once, a text once the typing pauses.
    void FindTyped();
    // The field's text without the blanks around it; a direction mark is a blank.
    QString Typed() const;
    void Find(TDirection direction);
    void FindNumber(const QString& digits);
    void FindNearest(std::uint32_t color);
    void FindComment(const QString& text, TDirection direction);
    // The row the list has as its current one, or -1.
    int CurrentRow() const;
    // The result's text on one line of the label's width or wrapped onto two,
    // else cut in the middle to one.
    void FitResult();

    TColorTableModel* Model;
    QAbstractItemView* List;
    TColorDialog* ColorDialog;
    QLineEdit* Text;
    QPushButton* ChooseButton;
    QLabel* Result;
    QToolButton* Closer;
    QTimer* Pause;
    QString Shown;
};

} // namespace Quorvels
