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
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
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

// The pause in the typing after which a text is looked for.
constexpr int TypingPause = 300;

// The most characters of a typed number the label repeats.
constexpr qsizetype NumberShown = 40;

// The marks that set a text's direction: invisible, copied along with a colour
// code from a right-to-left text, and blanks to the search.
bool IsDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Whether `text` is digits only, a colour's number.
bool IsNumber(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// Whether `text` is three whole numbers (split as a colour's are) of which one
// is past 255: meant as a colour, but none.
bool IsColorOutOfRange(const QString& text)
{
    // Three values are short; a long text is none, and never goes to the pattern.
    if (text.size() > 64)
        return false;
    static const QRegularExpression Triple(QStringLiteral("^\\s*(\\d+)\\s*[,\\s]\\s*(\\d+)\\s*[,\\s]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = Triple.match(text);
    if (!match.hasMatch())
        return false;
    for (int part = 1; part <= 3; ++part)
        if (match.captured(part).size() > 3 || match.captured(part).toInt() > 255)
            return true;
    return false;
}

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
    // The label's text never sets the bar's width: it is cut to the room it has.
    Result->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Result->setFixedHeight(Result->fontMetrics().height());
    Result->installEventFilter(this);
    Pause = new QTimer(this);
    Pause->setSingleShot(true);
    Pause->setInterval(TypingPause);
    connect(Pause, &QTimer::timeout, this, [this] { Find(TDirection::Here); });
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
    connect(Text, &QLineEdit::textEdited, this, &TFindBar::FindTyped);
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
    // A text typed but not yet looked for is looked for from here first.
    Find(Pause->isActive() ? TDirection::Here : TDirection::Forward);
}

void TFindBar::FindPrevious()
{
    Find(Pause->isActive() ? TDirection::Here : TDirection::Backward);
}

void TFindBar::ShowNote(const QString& text)
{
    Pause->stop();
    Shown = text;
    FitResult();
}

void TFindBar::FitResult()
{
    // A result that does not fit its line goes on onto a second one at its
    // words (a wider font, a larger text size); a longer one is cut.
    const int room = qMax(Result->contentsRect().width(), 1);
    const QFontMetrics metrics = Result->fontMetrics();
    const int twoLines = metrics.height() + metrics.lineSpacing();
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, room, 4 * twoLines), Qt::TextWordWrap, Shown);
    const bool wrap = metrics.horizontalAdvance(Shown) > room && wrapped.width() <= room && wrapped.height() <= twoLines;
    const QString shown = wrap ? Shown : metrics.elidedText(Shown, Qt::ElideMiddle, room);
    Result->setWordWrap(wrap);
    Result->setFixedHeight(wrap ? twoLines : metrics.height());
    Result->setText(shown);
    Result->setToolTip(shown == Shown ? QString() : WrapToolTip(Shown));
}

void TFindBar::ChooseColor()
{
    // The focus goes back to the field, whose keys go on from the colour.
    const bool chosen = ColorDialog->exec() == QDialog::Accepted;
    Text->setFocus(Qt::OtherFocusReason);
    if (!chosen)
        return;
    const std::uint32_t color = ColorDialog->currentColor();
    Text->setText(HexCodeText(color));
    FindNearest(color);
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the field is the field's own (the next match), never the
    // window's command that shows the selected row's colour.
    if (watched == Result && event->type() == QEvent::Resize)
        FitResult();
    if (watched == Text && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return QWidget::eventFilter(watched, event);
}

void TFindBar::FindTyped()
{
    Pause->stop();
    const QString text = Typed();
    std::uint32_t color = 0;
    if (text.isEmpty() || IsNumber(text) || Quorvels::TryParseColorText(text.toStdString(), color))
        Find(TDirection::Here);
    else
        Pause->start();
}

QString TFindBar::Typed() const
{
    QString text = Text->text();
    for (QChar& c : text)
        if (IsDirectionMark(c))
            c = QLatin1Char(' ');
    return text.trimmed();
}

void TFindBar::Find(TDirection direction)
{
    Pause->stop();
    const QString text = Typed();
    if (text.isEmpty()) {
        ShowNote({});
        return;
    }
    // A number is a colour number before it is a hex code: "123456" is a row.
    if (IsNumber(text)) {
        FindNumber(text);
        return;
    }
    std::uint32_t color = 0;
    if (Quorvels::TryParseColorText(text.toStdString(), color)) {
        FindNearest(color);
        return;
    }
    if (IsColorOutOfRange(text)) {
        ShowNote(QStringLiteral("%1 ist keine Farbe: Rot, Grün und Blau gehen von 0 bis 255").arg(CutMiddle(text, NumberShown)));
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
        ShowNote(QStringLiteral("Farbe %1 gibt es nicht").arg(valid ? QString::number(number) : CutMiddle(digits, NumberShown)));
        return;
    }
    ShowNote({});
    emit ColorFound(static_cast<long long>(number));
}

void TFindBar::FindNearest(std::uint32_t color)
{
    const std::vector<Quorvels::TColorMatch> matches = Quorvels::NearestRows(Model->Table(), color, NearestShown);
    if (matches.empty()) {
        ShowNote(QStringLiteral("Nicht gefunden"));
        return;
    }
    QString label = QStringLiteral("Nächste Farbe: %1 · ΔE %2").arg(matches[0].Number).arg(DeltaEText(matches[0].DeltaE));
    for (std::size_t i = 1; i < matches.size(); ++i)
        label += (i == 1 ? QStringLiteral(" · dann ") : QStringLiteral(", "))
            + QStringLiteral("%1 (%2)").arg(matches[i].Number).arg(DeltaEText(matches[i].DeltaE));
    ShowNote(label);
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
                ShowNote({});
                emit ColorFound(row);
                return;
            }
        }
    }
    ShowNote(QStringLiteral("Nicht gefunden"));
}

int TFindBar::CurrentRow() const
{
    const QModelIndex current = List->currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace Quorvels
