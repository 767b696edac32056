/*
 * Draws a month calendar, moves its current date by keyboard and mouse, and hosts it in a pop-up
 * placed beside a field. Every movement ends in a change of the one current date followed by a
 * repaint, of two cells when the month stays the same and of the whole control otherwise. Painting
 * also records where the month name and the year stand, and the mouse handling and the year editor
 * rely on those rectangles. Accepting writes the current date into the target field before the
 * owning window closes, while Escape closes without writing. The target has to be handed over
 * through SETUP, since without one nothing is written.
 */
#include "ui/windows/pecalendar.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "common/date_routines.h"
#include "ui/desformatea.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ui {

using runtime::Date;

namespace {

// Month and weekday names of the platform's date settings, which for this
// program are Spanish ones.
QString capitalised(QString s) {
    // The test keeps s[0] from being read on an empty string.
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}
QString monthName(int month) {
    return capitalised(QLocale(QLocale::Spanish, QLocale::Spain).standaloneMonthName(month));
}
// Weekday 1 Monday .. 7 Sunday.
QString weekdayName(int day) {
    return capitalised(QLocale(QLocale::Spanish, QLocale::Spain).standaloneDayName(day));
}

// Pads with blanks to four places, so 987 becomes " 987"; commitYear trims the text before it
// reads the number back.
QString yearText(int year) { return QStringLiteral("%1").arg(year, 4); }

// A KELDORSLE receives the date as a typed value, any other line edit as formatted text. A null
// target is accepted and nothing is written.
void writeDate(QLineEdit* target, Date date) {
    if (!target) return;
    if (auto* field = qobject_cast<KELDORSLE*>(target))
        field->VALUE__(runtime::Value(date));
    else
        target->setText(QString::fromStdString(dateText(date)));
}

}  // namespace

// Moves Sunday from the front of the week to its end: Sunday 1 becomes 7, Monday 2 becomes 1,
// Saturday 7 becomes 6.
int MIDOW(Date date) {
    const int dow = date.dayOfWeek();  // 1 Sunday .. 7 Saturday
    return dow == 1 ? 7 : dow - 1;
}

int FIRSTDAYOFWEEK(Date date) { return MIDOW(common::PRIMERDIAMES(date)); }

bool ISLEAPYEAR(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool POINTINSIDE(const QRect& r, int x, int y) {
    return r.left() <= x && x <= r.right() && r.top() <= y && y <= r.bottom();
}

PECALENDAR::PECALENDAR(QWidget* owner) : QWidget(owner), current_(Date::today()) {
    setObjectName(QStringLiteral("PECALENDAR"));
    // The calendar is worked by keys, so it must be able to take the focus by Tab as well as by
    // click.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    layout();
}

// Rounds the grid down to whole multiples: a control of 200 by 175 gets a width of 196, so cells
// of 28, and a height of 150, so rows of 150 / 7 = 21. A control lower than the title strip gets
// height 0, which dateAt checks for before it divides. The name hides QWidget::layout().
void PECALENDAR::layout() {
    gridWidth_ = (width() / 7) * 7;
    gridHeight_ = std::max(0, ((height() - kHeader) / 6) * 6);
}

void PECALENDAR::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout();
}

// The target is only referenced here, not owned, and must still exist when the date is accepted.
void PECALENDAR::SETUP(QLineEdit* target, Date date) {
    target_ = target;
    current_ = date.empty() ? Date::today() : date;
    update();
}

QRect PECALENDAR::cellRect(int row, int column) const {
    return QRect((column - 1) * cellWidth(), row * rowHeight() + kHeader, cellWidth(), rowHeight());
}

// Adds the blank cells before day 1 to the day. In a month starting on Wednesday (3), day 5 gives
// (3 + 5 - 2) / 7 + 1 = row 1 and day 6 gives row 2. A 31-day month starting on Sunday reaches (7
// + 31 - 2) / 7 + 1 = row 6, the last one.
QRect PECALENDAR::dayRect(Date date) const {
    const int row = (FIRSTDAYOFWEEK(date) + date.day() - 2) / 7 + 1;
    return cellRect(row, MIDOW(date));
}

// Only for a date in the month on display: the title and the other days stay as painted. The old
// cell has to be worked out before current_ changes, or its highlight would remain on the screen.
void PECALENDAR::quickMove(Date date) {
    const QRect before = dayRect(current_);
    current_ = date;
    update(before);
    update(dayRect(current_));
}

void PECALENDAR::fullMove(Date date) {
    current_ = date;
    update();
}

void PECALENDAR::CURRENTDATE(Date date) {
    if (date.empty() || date == current_) return;
    if (date.year() == current_.year() && date.month() == current_.month())
        quickMove(date);
    else
        fullMove(date);
}

void PECALENDAR::MOVEDAYS(int n) {
    const Date next = current_.addDays(n);
    // An empty result leaves the current date as it was.
    if (next.empty()) return;
    if (next >= common::PRIMERDIAMES(current_) && next <= common::ULTIMODIAMES(current_))
        quickMove(next);
    else
        fullMove(next);
}

// Expects a step of one month, or one that stays within the year, as the callers here pass. Over
// the year's edge the day needs no limit, because December and January both have 31 days; within
// the year it is cut to the month's length, so 31 March minus one month gives 28 or 29 February.
void PECALENDAR::MOVEMONTHS(int n) {
    const int m = current_.month() + n;
    const int d = current_.day();
    const int y = current_.year();
    Date next;
    if (m < 1)
        next = Date::fromYmd(y - 1, 12, d);
    else if (m > 12)
        next = Date::fromYmd(y + 1, 1, d);
    else
        next = Date::fromYmd(y, m, std::min(d, Date::daysInMonth(y, m)));
    if (!next.empty()) fullMove(next);
}

// Only 29 February can be missing in another year: from 29 February 2024, one year on gives 28
// February 2025 and four years on give 29 February 2028.
void PECALENDAR::MOVEYEARS(int n) {
    const int y = current_.year() + n;
    const bool leapDay = current_.month() == 2 && current_.day() == 29;
    const Date next =
        Date::fromYmd(y, current_.month(), leapDay && !ISLEAPYEAR(y) ? 28 : current_.day());
    // A year the calendar cannot show keeps the current one.
    if (!next.empty()) fullMove(next);
}

void PECALENDAR::MENUCOMMAND(int command) {
    // Turned into a difference of months: command 3005 chosen in March gives MOVEMONTHS(2). The
    // difference never leaves the year.
    if (command >= 3001 && command <= 3012) MOVEMONTHS(GETMONTH(command) - current_.month());
}

void PECALENDAR::EDITMONTH() {
    QMenu menu(this);
    for (int m = 1; m <= 12; ++m) menu.addAction(monthName(m))->setData(3000 + m);
    // The menu opens under the month name as last painted; exec returns null when it is dismissed,
    // and the date stays.
    if (QAction* chosen = menu.exec(mapToGlobal(monthArea_.bottomLeft())))
        MENUCOMMAND(chosen->data().toInt());
}

void PECALENDAR::EDITYEAR() {
    // A second call would overwrite the pointers to the open editor and its spinner.
    if (yearSle_) return;
    yearSle_ = new QLineEdit(this);
    yearSle_->setObjectName(QStringLiteral("OYEARSLE"));
    yearSle_->setGeometry(yearArea_);
    yearSle_->setText(yearText(current_.year()));
    yearSpin_ = new QScrollBar(Qt::Vertical, this);
    yearSpin_->setObjectName(QStringLiteral("YEARSPIN"));
    yearSpin_->setGeometry(yearArea_.right() + 1, yearArea_.top(), 20, 20);
    yearSpin_->setRange(1752, 2999);
    // Set before valueChanged is connected, so a year outside the range is limited in the spinner
    // but still shown unchanged in the editor.
    yearSpin_->setValue(std::clamp(current_.year(), 1752, 2999));
    // The up arrow counts up, as a spinner's does.
    yearSpin_->setInvertedControls(true);
    yearSpin_->setInvertedAppearance(true);
    connect(yearSpin_, &QScrollBar::valueChanged, yearSle_,
            [this](int year) { yearSle_->setText(QString::number(year)); });
    // The arrow keys of the editor step the year through the spinner.
    yearSle_->installEventFilter(this);
    connect(yearSle_, &QLineEdit::returnPressed, this, [this] {
        commitYear();
        setFocus(Qt::OtherFocusReason);
    });
    yearSle_->show();
    yearSpin_->show();
    yearSle_->setFocus(Qt::OtherFocusReason);
}

// Handles keys of the open year editor only. A step changes the spinner, which keeps it within its
// range, and valueChanged then carries the year into the editor's text.
bool PECALENDAR::eventFilter(QObject* watched, QEvent* event) {
    if (watched != yearSle_ || !yearSle_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            yearSpin_->setValue(yearSpin_->value() + 1);
            return true;
        case Qt::Key_Down:
            yearSpin_->setValue(yearSpin_->value() - 1);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Keys of the editor, not the calendar's: they move no month.
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

// Closes the editor whatever it holds; text that is not a whole number leaves the year alone. With
// 2024 current and 2030 typed it calls MOVEYEARS(6), so the rule for 29 February applies here too.
// Without an open editor it does nothing, which lets every path call it freely.
void PECALENDAR::commitYear() {
    if (!yearSle_) return;
    bool ok = false;
    const int year = yearSle_->text().trimmed().toInt(&ok);
    yearSle_->hide();
    yearSpin_->hide();
    // Deletion waits for the event loop because this can run inside the editor's own returnPressed
    // signal, where the sender must not be destroyed.
    yearSle_->deleteLater();
    yearSpin_->deleteLater();
    yearSle_ = nullptr;
    yearSpin_ = nullptr;
    if (ok) MOVEYEARS(year - current_.year());
}

void PECALENDAR::focusInEvent(QFocusEvent* e) {
    commitYear();
    QWidget::focusInEvent(e);
}

// A dialog is ended with a result its caller can read, another owner window is merely closed, and
// a calendar that is its own window stays open.
void PECALENDAR::closeOwner(bool accepted) {
    QWidget* owner = window();
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        accepted ? dialog->accept() : dialog->reject();
    else if (owner != this)
        owner->close();
}

void PECALENDAR::accept() {
    // Written before the dialog ends, so the field already holds the date when the dialog's caller
    // goes on.
    writeDate(target_, current_);
    closeOwner(true);
}

void PECALENDAR::keyPressEvent(QKeyEvent* e) {
    const Date first = common::PRIMERDIAMES(current_);
    const Date last = common::ULTIMODIAMES(current_);
    switch (e->key()) {
        case Qt::Key_Left:
            MOVEDAYS(-1);
            return;
        case Qt::Key_Right:
            MOVEDAYS(1);
            return;
        case Qt::Key_Up:
            MOVEDAYS(-7);
            return;
        case Qt::Key_Down:
            MOVEDAYS(7);
            return;
        case Qt::Key_PageUp:
            MOVEMONTHS(-1);
            return;
        case Qt::Key_PageDown:
            MOVEMONTHS(1);
            return;
        case Qt::Key_Home:
            // On the 17th this is MOVEDAYS(-16). Home and End stay within the month, so two cells
            // are repainted.
            MOVEDAYS(int(first - current_));
            return;
        case Qt::Key_End:
            MOVEDAYS(int(last - current_));
            return;
        case Qt::Key_Escape:
            closeOwner(false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return;
        default:
            break;
    }
    // Compared as text, not as key codes, because upper and lower case move in opposite directions
    // while key() gives the same code for both.
    const QString t = e->text();
    if (t.size() == 1) {
        switch (t.front().unicode()) {
            case '-':
            case 'D':
                MOVEDAYS(-1);
                break;
            case '+':
            case 'd':
                MOVEDAYS(1);
                break;
            case 'M':
                MOVEMONTHS(-1);
                break;
            case 'm':
                MOVEMONTHS(1);
                break;
            case 'A':
                MOVEYEARS(-1);
                break;
            case 'a':
                MOVEYEARS(1);
                break;
            case '*':
                MOVEDAYS(int(Date::today() - current_));
                break;
            default:
                break;
        }
    }
    // The calendar takes every key of its dialog.
    e->accept();
}

// The reverse of dayRect; it gives an empty date for the title strip, the row of day names and
// cells outside the month. In a month starting on Wednesday, row 2 and column 0 give 7 + 1 - 3 = 5
// days after the first, the 6th, while row 1 and column 0 give -2 and are refused.
Date PECALENDAR::dateAt(int x, int y) const {
    if (y <= kHeader || rowHeight() <= 0 || cellWidth() <= 0) return {};
    const int row = (y - kHeader) / rowHeight();
    const int column = x / cellWidth();
    if (row <= 0) return {};
    const Date first = common::PRIMERDIAMES(current_);
    const Date date = first.addDays((row - 1) * 7 + (column + 1) - FIRSTDAYOFWEEK(current_));
    if (date < first || date > common::ULTIMODIAMES(current_)) return {};
    return date;
}

void PECALENDAR::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    // Must come before dateAt, which counts from the current month: the typed year can shift the
    // weekdays under the grid.
    commitYear();
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    if (y > kHeader) {
        const Date date = dateAt(x, y);
        if (!date.empty()) CURRENTDATE(date);
    } else if (x < 20) {
        MOVEMONTHS(-1);
    } else if (x > gridRight() - 20) {
        // The month is tested before the year because the two areas share one column of pixels,
        // which therefore belongs to the month.
        MOVEMONTHS(1);
    } else if (POINTINSIDE(monthArea_, x, y)) {
        EDITMONTH();
    } else if (POINTINSIDE(yearArea_, x, y)) {
        EDITYEAR();
    }
}

void PECALENDAR::mouseDoubleClickEvent(QMouseEvent* e) {
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    if (y <= kHeader + rowHeight()) return;
    // The date is only tested here: the press that opened the double click has already made it
    // current, and accept writes that one.
    if (!dateAt(x, y).empty()) accept();
}

// The order matters, since later steps paint over earlier ones: background, lines, title, names
// and numbers, arrows, and last the current day, whose highlight covers its number and so has to
// draw it again.
void PECALENDAR::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QPen white(Qt::white);
    const QPen grey(QColor(128, 128, 128));
    const int gridTop = kHeader;
    const int gridBottom = gridTop + gridHeight_;
    p.fillRect(rect(), pal.color(QPalette::Button));

    // Raised frame of the title strip.
    p.setPen(white);
    p.drawLine(0, gridTop - 1, 0, 0);
    p.drawLine(0, 0, gridRight(), 0);
    p.setPen(grey);
    p.drawLine(gridRight(), 0, gridRight(), gridTop - 1);
    p.drawLine(gridRight(), gridTop - 1, 0, gridTop - 1);

    // Etched grid lines.
    for (int i = 1; i <= 6; ++i) {
        const int y = gridTop + i * rowHeight();
        p.setPen(white);
        p.drawLine(0, y, gridRight(), y);
        p.setPen(grey);
        p.drawLine(0, y + 1, gridRight(), y + 1);
    }
    for (int i = 1; i <= 6; ++i) {
        const int x = i * cellWidth();
        p.setPen(white);
        p.drawLine(x, gridTop, x, gridBottom);
        p.setPen(grey);
        p.drawLine(x + 1, gridTop, x + 1, gridBottom);
    }

    // Title: month name and year, centred.
    const Date first = common::PRIMERDIAMES(current_);
    const Date last = common::ULTIMODIAMES(current_);
    const QRect title(0, 0, width(), kHeader - 2);
    const QString month = monthName(first.month()) + QLatin1Char(' ');
    const QString year = yearText(first.year());
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(month + year);
    const int x = title.width() / 2 - textWidth / 2;
    const int y = title.height() / 2 - fm.height() / 2;
    // The title is drawn over a fill of the whole title rectangle, which
    // leaves only the bottom line of the strip's frame.
    p.fillRect(title, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::WindowText));
    p.drawText(QRect(x, y, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignTop, month + year);
    // Kept for the mouse, the month menu and the year editor. Before the first painting both areas
    // are empty and no click falls into them.
    monthArea_ = QRect(QPoint(x, y), QPoint(x + fm.horizontalAdvance(month), title.bottom()));
    yearArea_ = QRect(QPoint(monthArea_.right(), y),
                      QPoint(monthArea_.right() + fm.horizontalAdvance(year), title.bottom()));

    // Day names, weekend in red.
    for (int k = 0; k < 7; ++k) {
        const QRect cell((k * gridWidth_) / 7, gridTop + 1, cellWidth(), rowHeight());
        p.setPen(k >= 5 ? QColor(255, 0, 0) : QColor(0, 0, 0));
        p.drawText(cell, Qt::AlignHCenter | Qt::TextWordWrap, weekdayName(k + 1).left(3));
    }

    // Day numbers.
    p.setPen(QColor(0, 0, 0));
    // Walks the cells as dayRect computes them, starting at the weekday of the 1st and dropping a
    // row after each Sunday. The two must agree, or the highlight would land on another day's
    // number.
    int column = MIDOW(first);
    int row = 1;
    for (int i = 1; i <= int(last - first) + 1; ++i) {
        p.drawText(cellRect(row, column).adjusted(0, 2, 0, 2), Qt::AlignHCenter | Qt::TextWordWrap,
                   QStringLiteral("%1").arg(i, 2));
        if (MIDOW(first.addDays(i - 1)) == 7) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
    }

    // Arrows of the title strip.
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // Both arrows lie within the 20 pixels at each end that mousePressEvent takes as a month step.
    const QPoint left[] = {{10, 13}, {14, 9}, {14, 17}};
    const QPoint right[] = {{gridRight() - 10, 13}, {gridRight() - 14, 9}, {gridRight() - 14, 17}};
    p.drawPolygon(left, 3, Qt::WindingFill);
    p.drawPolygon(right, 3, Qt::WindingFill);

    // The current day.
    const QRect cell = dayRect(current_);
    p.fillRect(cell.adjusted(1, 1, -1, -1), pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::HighlightedText));
    p.drawText(cell.adjusted(0, 2, 0, 2), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("%1").arg(current_.day(), 2));
}

namespace {

platform::DialogTemplate calendarTemplate() {
    platform::DialogTemplate t;
    t.name = "dlgPECalendar";
    t.caption = "Calendario";
    t.width = 171;
    t.height = 91;
    t.font = {"MS Sans Serif", 8};
    return t;
}

}  // namespace

DLGPECALENDAR::DLGPECALENDAR(QWidget* owner, QWidget* field)
    : platform::TemplateDialog(calendarTemplate(), owner) {
    // The control's place holds a thin black border around a sunken edge;
    // the calendar fills what they leave inside.
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("PECALENDARBORDER"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setLineWidth(1);
    QPalette black = border->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    border->setPalette(black);
    border->setGeometry(units().toPixels(2, 2, 165, 86));
    auto* edge = new QFrame(border);
    edge->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The frame style has to be set before contentsRect is read, here and for the calendar below,
    // because the rectangle leaves out the frame's width.
    edge->setGeometry(border->contentsRect());
    calendar_ = new PECALENDAR(edge);
    calendar_->setGeometry(edge->contentsRect());
    calendar_->setFocus(Qt::OtherFocusReason);
    POSTINIT(field);
}

// Without a field the dialog is left where it is. On a 1920 by 1080 screen, a 100 wide field at
// (1200, 700) puts a 350 by 200 dialog at x = 1200 - (350 - 100) = 950, so both end at 1300, and
// at y = 700 - 200 = 500, directly above the field.
void DLGPECALENDAR::POSTINIT(QWidget* field) {
    if (!field) return;
    const QPoint at = field->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = field->screen() ? field->screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The outer rectangle, including the frame the window is expected to get, so the alignment
    // also holds before the dialog is shown.
    const PlaceRect own = MIRAPOSWINDOW(this);
    const int x = at.x() > desk.width() / 2 ? at.x() - (own[2] - field->width()) : at.x();
    const int y = at.y() > desk.height() / 2 ? at.y() - own[3] : at.y() + field->height();
    PONPOSWINDOW(this, {x, y, own[2], own[3]});
}

}  // namespace vyr::ui
