// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TModalDriver.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace Quorvels {

TModalDriver::TModalDriver(QWidget* mainWindow) : MainWindow(mainWindow)
{
    connect(&Timer, &QTimer::timeout, this, &TModalDriver::Poll);
    Timer.start(5);
}

TModalDriver& TModalDriver::Then(TAction action)
{
    Actions.push_back(std::move(action));
    return *this;
}

QStringList TModalDriver::Kinds() const
{
    QStringList kinds;
    for (const TModalRecord& record : Seen)
        kinds << record.Kind;
    return kinds;
}

void TModalDriver::Clear()
{
    Actions.clear();
    Seen.clear();
}

void TModalDriver::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (Busy || !modal || !modal->isVisible())
        return;

    TModalRecord record;
    record.Kind = QString::fromLatin1(modal->metaObject()->className());
    if (qobject_cast<QFileDialog*>(modal))
        record.Kind = QStringLiteral("QFileDialog");
    else if (qobject_cast<QColorDialog*>(modal))
        record.Kind = QStringLiteral("QColorDialog");
    record.Title = modal->windowTitle();
    record.Owner = modal->parentWidget();
    record.MainWindowVisible = MainWindow && MainWindow->windowHandle() && MainWindow->windowHandle()->isVisible();
    record.WaitCursor = QApplication::overrideCursor() != nullptr;
    for (const QPushButton* button : modal->findChildren<QPushButton*>())
        if (button->isVisible())
            record.ButtonTexts << button->text().remove(QLatin1Char('&'));
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // What the user reads: the invisible wrap points of long runs left out.
        record.Text = box->text().remove(QChar(ZeroWidthSpace));
        record.Where = box->informativeText().remove(QChar(ZeroWidthSpace));
        // The whole text can be laid out inside the box: no run wider than its label.
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            record.TextFits = label->minimumSizeHint().width() <= label->width();
        record.Icon = box->icon();
        record.Buttons = box->standardButtons();
    }
    if (auto* colorDialog = qobject_cast<QColorDialog*>(modal))
        record.Color = colorDialog->currentColor();
    if (auto* fileDialog = qobject_cast<QFileDialog*>(modal)) {
        if (auto* edit = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            record.FileName = edit->text();
    }
    Seen << record;

    TAction action = Reject();
    if (!Actions.empty()) {
        action = std::move(Actions.front());
        Actions.pop_front();
    }
    // Outside this timer's slot: Qt does not fire a timer again while its slot
    // runs, so a box the action itself opens would never be seen.
    Busy = true;
    QTimer::singleShot(0, this, [this, action = std::move(action), target = QPointer<QWidget>(modal)] {
        Busy = false;
        if (target)
            action(target);
    });
}

TModalDriver::TAction TModalDriver::Reject()
{
    return [](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !box->buttons().isEmpty())
            box->buttons().constFirst()->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    };
}

TModalDriver::TAction TModalDriver::ClickOk()
{
    return [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
        else
            Reject()(modal);
    };
}

TModalDriver::TAction TModalDriver::AcceptFile(const QString& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            Reject()(modal);
            return;
        }
        // Typed into the file name field, as a user would: the dialog's own
        // selectFile() leaves the field alone while it has the focus.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(path);
        else
            dialog->selectFile(path);
        // Through QDialog: QFileDialog's own accept(), which checks the file, is protected.
        static_cast<QDialog*>(dialog)->accept();
    };
}

TModalDriver::TAction TModalDriver::AcceptColor(const QColor& color)
{
    return [color](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            Reject()(modal);
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    };
}

TModalDriver::TAction TModalDriver::RejectColor(const QColor& color)
{
    return [color](QWidget* modal) {
        if (auto* dialog = qobject_cast<QColorDialog*>(modal))
            dialog->setCurrentColor(color);
        Reject()(modal);
    };
}

} // namespace Quorvels
