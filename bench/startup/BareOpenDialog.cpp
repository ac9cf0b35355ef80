// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

// The yardstick of the start-up benchmark: a Qt program that does nothing but
// show a QFileDialog. With QUORVELS_TEST_LOG_DIALOG set it reports the
// dialog's first show on stderr the moment it happens, as the viewer's dialog
// probe does, and ends.

#include <QApplication>
#include <QEvent>
#include <QFileDialog>

#include <cstdio>

namespace {

class TShowReport : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QFileDialog*>(watched) != nullptr) {
            std::fputs("bare: open dialog shown\n", stderr);
            std::fflush(stderr);
            QMetaObject::invokeMethod(static_cast<QFileDialog*>(watched), &QDialog::reject, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TShowReport report;
    if (qEnvironmentVariableIsSet("QUORVELS_TEST_LOG_DIALOG"))
        application.installEventFilter(&report);
    QFileDialog dialog;
    dialog.exec();
    return 0;
}
