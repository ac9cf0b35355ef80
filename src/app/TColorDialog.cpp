// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ColorValue.h"
#include "WindowPlacement.h"

namespace {

// Puts the dialog's contents, all but its buttons, into a scroll area, so that
// a screen smaller than they are (1024 x 768 at 200 %) still shows the
// buttons and scrolls to the rest.
void ScrollContents(QColorDialog* dialog)
{
    auto* contents = new QWidget;
    // Takes the dialog's layout, and with it the widgets it lays out.
    contents->setLayout(dialog->layout());
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("ColorDialogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(contents);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(scroll, 1);
    if (auto* buttons = contents->findChild<QDialogButtonBox*>()) {
        contents->layout()->removeWidget(buttons);
        layout->addWidget(buttons);
    }
    // As large as the contents need, where the screen holds it.
    const QSize wanted = contents->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0);
    dialog->resize(wanted.width() + layout->contentsMargins().left() + layout->contentsMargins().right(),
                   dialog->sizeHint().height() - scroll->sizeHint().height() + wanted.height());
}

} // namespace

namespace Quorvels {

TColorDialog::TColorDialog(QWidget* parent) : QObject(parent), Parent(parent)
{
    setObjectName(QStringLiteral("QuorvelColorDialog"));
}

QColorDialog* TColorDialog::Dialog()
{
    if (Built == nullptr) {
        // Owned by the window, as the other dialog is.
        Built = new QColorDialog(Parent);
        Built->setObjectName(QStringLiteral("QuorvelColorDialog"));
        // Qt's own dialog always shows its full form, the colour field and the
        // red, green and blue values included; native ones keep custom colours
        // of their own.
        Built->setOptions(QColorDialog::DontUseNativeDialog);
        Built->installEventFilter(this);
    }
    return Built;
}

bool TColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Once shown with its frame, moved in where Qt left it sticking out.
    if (watched == Built && event->type() == QEvent::Show)
        KeepOnScreen(Built);
    return QObject::eventFilter(watched, event);
}

int TColorDialog::exec()
{
    QColorDialog* dialog = Dialog();
    dialog->setCurrentColor(ColorValueToQColor(Current));
    // Kept to the screen as the open dialog is; contents that cannot shrink
    // so far scroll.
    const QSize room = DialogRoom(dialog);
    if (room.isValid() && dialog->findChild<QScrollArea*>(QStringLiteral("ColorDialogScroll")) == nullptr) {
        const QSize least = dialog->minimumSizeHint();
        if (least.width() > room.width() || least.height() > room.height())
            ScrollContents(dialog);
    }
    FitDialogToScreen(dialog);
    if (dialog->exec() != QDialog::Accepted)
        return QDialog::Rejected;
    Current = QColorToColorValue(dialog->selectedColor());
    return QDialog::Accepted;
}

} // namespace Quorvels
