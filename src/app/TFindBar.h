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
// Typing looks at once; a new load looks again. Nothing is kept between runs.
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
    // Runs the colour dialog and looks for the colour chosen, as if typed.
    void ChooseColor();

    // The commands whose keys work while the field has the focus (the window's
    // and the find commands; Enter is the field's own: the next match).
    void SetFieldCommands(const QList<QAction*>& commands) { FieldCommands = commands; }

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
    void Find(TDirection direction);
    void FindNumber(const QString& digits);
    void FindNearest(std::uint32_t color);
    void FindComment(const QString& text, TDirection direction);
    // The row the list has as its current one, or -1.
    int CurrentRow() const;

    TColorTableModel* Model;
    QAbstractItemView* List;
    TColorDialog* ColorDialog;
    QLineEdit* Text;
    QPushButton* ChooseButton;
    QLabel* Result;
    QToolButton* Closer;
    QList<QAction*> FieldCommands;
};

} // namespace Quorvels
