// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "TFindBar.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <string>

#include "ColorLine.h"
#include "ColorText.h"
#include "Strings.h"
#include "Commands.h"
#include "TColorDialog.h"
#include "TColorTableModel.h"
#include "TNearestColors.h"
#include "WindowText.h"

namespace Quorvels {

namespace {

constexpr int CommentText = 3;

// The nearest colour and the two behind it, as the label names them.
constexpr std::size_t NearestShown = 3;

// ΔE with two decimals and the German decimal comma, in every locale.
QString DeltaEText(double deltaE)
{
    return QString::number(deltaE, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Whether `bytes`, a text of the file, holds `needle` (case ignored) once
// decoded. A long text is decoded a piece at a time, each piece read with the
// end of the one before, so a match across two pieces is found and no text is
// ever decoded whole (a line of a hostile file can be gigabytes long).
bool TextHolds(const Quorvels::TTextCodec& codec, std::string_view bytes, const QString& needle)
{
    // A byte is at most one UTF-16 unit.
    if (bytes.size() < static_cast<std::size_t>(needle.size()))
        return false;
    bool found = false;
    QString carried;
    std::string pending;
    const auto look = [&](std::string_view utf8) {
        const QString text = carried + QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        found = text.contains(needle, Qt::CaseInsensitive);
        carried = text.right(needle.size() - 1);
    };
    codec.ToUtf8Pieces(bytes, [&](std::string_view utf8) {
        if (found)
            return;
        pending.append(utf8);
        const std::size_t whole = Quorvels::WholeCharacters(pending);
        look(std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
    });
    if (!found && !pending.empty())
        look(pending);
    return found;
}

} // namespace

TFindBar::TFindBar(TColorTableModel* model, QAbstractItemView* list, TColorDialog* colorDialog, QWidget* parent)
    : QWidget(parent), Model(model), List(list), ColorDialog(colorDialog)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* label = new QLabel(QStringLiteral("Suchen:"), this);
    Text = new QLineEdit(this);
    Text->setObjectName(QStringLiteral("FindField"));
    Text->setPlaceholderText(QStringLiteral("Farbe, Nummer oder Text"));
    label->setBuddy(Text);
    ChooseButton = new QPushButton(QStringLiteral("Farbe wählen …"), this);
    ChooseButton->setObjectName(QStringLiteral("FindColorButton"));
    ChooseButton->setAutoDefault(false);
    Result = new QLabel(this);
    Result->setObjectName(QStringLiteral("FindResult"));
    Closer = new QToolButton(this);
    Closer->setObjectName(QStringLiteral("FindCloseButton"));
    Closer->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Closer->setAutoRaise(true);
    Closer->setToolTip(QStringLiteral("Schließen"));
    Closer->setAccessibleName(QStringLiteral("Suche schließen"));

    // The result under the field: the nearest colour's line is longer than
    // the room beside it in a window of the list's width.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(label, 0, 0);
    layout->addWidget(Text, 0, 1);
    layout->addWidget(ChooseButton, 0, 2);
    layout->addWidget(Closer, 0, 3);
    layout->addWidget(Result, 1, 1, 1, 3);
    layout->setColumnStretch(1, 1);

    Text->installEventFilter(this);
    connect(Text, &QLineEdit::textEdited, this, [this] { Find(TDirection::Here); });
    connect(Text, &QLineEdit::returnPressed, this, &TFindBar::FindNext);
    connect(ChooseButton, &QPushButton::clicked, this, &TFindBar::ChooseColor);
    connect(Closer, &QToolButton::clicked, this, &TFindBar::Close);
    // A new load (F5, Ctrl+O, a drop) has rows of its own: look again in them.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] {
        if (isVisible())
            Find(TDirection::Here);
    });
    hide();
}

void TFindBar::Open()
{
    show();
    Text->setFocus(Qt::ShortcutFocusReason);
    Text->selectAll();
}

void TFindBar::Close()
{
    hide();
    List->setFocus(Qt::OtherFocusReason);
}

void TFindBar::FindNext()
{
    Find(TDirection::Forward);
}

void TFindBar::FindPrevious()
{
    Find(TDirection::Backward);
}

void TFindBar::ChooseColor()
{
    if (ColorDialog->exec() != QDialog::Accepted)
        return;
    const std::uint32_t color = ColorDialog->currentColor();
    Text->setText(HexCodeText(color));
    FindNearest(color);
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text && event->type() == QEvent::KeyPress
        && TriggerCommand(static_cast<QKeyEvent*>(event), FieldCommands))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFindBar::Find(TDirection direction)
{
    const QString text = Text->text().trimmed();
    if (text.isEmpty()) {
        Result->clear();
        return;
    }
    bool digitsOnly = true;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // A number is a colour number before it is a hex code: "123456" is a row.
    if (digitsOnly) {
        FindNumber(text);
        return;
    }
    std::uint32_t color = 0;
    if (Quorvels::TryParseColorText(text.toStdString(), color)) {
        FindNearest(color);
        return;
    }
    FindComment(text, direction);
}

void TFindBar::FindNumber(const QString& digits)
{
    bool valid = false;
    const qulonglong number = digits.toULongLong(&valid);
    if (!valid || number >= static_cast<qulonglong>(Model->rowCount())) {
        // The number as it is meant, without leading zeros; a huge one as typed.
        Result->setText(QStringLiteral("Farbe %1 gibt es nicht").arg(valid ? QString::number(number) : digits));
        return;
    }
    Result->clear();
    emit ColorFound(static_cast<long long>(number));
}

void TFindBar::FindNearest(std::uint32_t color)
{
    const std::vector<Quorvels::TColorMatch> matches = Quorvels::NearestRows(Model->Table(), color, NearestShown);
    if (matches.empty()) {
        Result->setText(QStringLiteral("Nicht gefunden"));
        return;
    }
    QString label = QStringLiteral("Nächste Farbe: %1 · ΔE %2").arg(matches[0].Number).arg(DeltaEText(matches[0].DeltaE));
    for (std::size_t i = 1; i < matches.size(); ++i)
        label += (i == 1 ? QStringLiteral(" · dann ") : QStringLiteral(", "))
            + QStringLiteral("%1 (%2)").arg(matches[i].Number).arg(DeltaEText(matches[i].DeltaE));
    Result->setText(label);
    emit ColorFound(static_cast<long long>(matches[0].Number));
}

void TFindBar::FindComment(const QString& text, TDirection direction)
{
    const Quorvels::TColorTable& table = Model->Table();
    const long long rows = Model->rowCount();
    if (rows > 0) {
        // From the current row on (Here), or from the one behind or before it, round the ends.
        const long long current = CurrentRow();
        long long row = current;
        if (current < 0)
            row = direction == TDirection::Backward ? rows - 1 : 0;
        else if (direction == TDirection::Forward)
            row = (current + 1) % rows;
        else if (direction == TDirection::Backward)
            row = (current + rows - 1) % rows;
        const long long step = direction == TDirection::Backward ? rows - 1 : 1;
        const Quorvels::TTextCodec& codec = table.Codec();
        for (long long looked = 0; looked < rows; ++looked, row = (row + step) % rows) {
            if (TextHolds(codec, table.Text(static_cast<std::size_t>(row), CommentText), text)) {
                Result->clear();
                emit ColorFound(row);
                return;
            }
        }
    }
    Result->setText(QStringLiteral("Nicht gefunden"));
}

int TFindBar::CurrentRow() const
{
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace Quorvels
