#pragma once

#include <QRect>
#include <QWidget>
#include <string>

#include "platform/windows/dialog_template.h"
#include "runtime/date.h"

class QLineEdit;
class QScrollBar;

namespace vyr::ui {

// Weekday of a date, 1 Monday .. 7 Sunday.
int MIDOW(runtime::Date date);
// MIDOW of the first day of the date's month.
int FIRSTDAYOFWEEK(runtime::Date date);
bool ISLEAPYEAR(int year);
// Month 1..12 of a month-menu command 3001..3012.
inline int GETMONTH(int command) { return command - 3000; }
// Whether the point lies in the rectangle, edges included.
bool POINTINSIDE(const QRect& r, int x, int y);

// The month calendar control: one month as a grid of days under a title strip
// (month name and year, an arrow at each end), the current date highlighted.
// Keys: arrows move by a day or a week, Page Up/Down by a month, Home and End
// to the month's ends; characters "-"/"D" and "+"/"d" a day, "M"/"m" a month,
// "A"/"a" a year, "*" today. Enter writes the current date into the target
// field and closes the owning dialog; Escape closes it leaving the field as
// it was. A click on a day selects it, a double click selects and accepts it;
// in the title strip the ends change the month, the month name opens the
// month menu and the year opens a year editor with a spinner (Up and Down in
// the editor step the year within 1752..2999; the year is committed when the
// calendar takes the focus back).
//
// Geometry: the title strip is 25 pixels high; the grid below it has 7
// columns (Monday first) and 7 rows (day names, then six weeks), its width a
// multiple of 7 and its height a multiple of 6 pixels of the control's size.
class PECALENDAR : public QWidget {
    Q_OBJECT

public:
    explicit PECALENDAR(QWidget* owner);

    // target: the field that receives the chosen date (a masked field takes
    // it through its text value). An empty date becomes today.
    void SETUP(QLineEdit* target, runtime::Date date);
    runtime::Date CURRENTDATE() const { return current_; }
    void CURRENTDATE(runtime::Date date);
    void MOVEDAYS(int n);
    void MOVEMONTHS(int n);
    void MOVEYEARS(int n);
    // A month-menu command (3001..3012); other numbers do nothing.
    void MENUCOMMAND(int command);
    void EDITMONTH();
    void EDITYEAR();
    // The open year editor, or nullptr.
    QLineEdit* yearEditor() const { return yearSle_; }
    // Takes the year typed in the open year editor and closes it.
    void commitYear();

    // Geometry, in the control's pixels.
    int headerHeight() const { return kHeader; }
    int cellWidth() const { return gridWidth_ / 7; }
    int rowHeight() const { return gridHeight_ / 7; }
    int gridRight() const { return gridWidth_; }
    QRect cellRect(int row, int column) const;
    const QRect& monthArea() const { return monthArea_; }
    const QRect& yearArea() const { return yearArea_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kHeader = 25;
    void layout();
    void moveTo(runtime::Date date);
    void quickMove(runtime::Date date);
    void fullMove(runtime::Date date);
    runtime::Date dateAt(int x, int y) const;
    void accept();
    void closeOwner(bool accepted);
    QRect dayRect(runtime::Date date) const;

    int gridWidth_ = 0;
    int gridHeight_ = 0;
    runtime::Date current_;
    QRect monthArea_;
    QRect yearArea_;
    QLineEdit* yearSle_ = nullptr;
    QScrollBar* yearSpin_ = nullptr;
    QLineEdit* target_ = nullptr;
};

// The calendar pop-up: a modal dialog "Calendario" holding one PECALENDAR
// inside a border and a sunken edge, placed beside the field (below it, or above it in the lower
// half of the screen; right edges aligned in the right half).
class DLGPECALENDAR : public platform::TemplateDialog {
    Q_OBJECT

public:
    DLGPECALENDAR(QWidget* owner, QWidget* field);
    void SETUP(QLineEdit* field, runtime::Date date) { calendar_->SETUP(field, date); }
    PECALENDAR* calendar() const { return calendar_; }

private:
    void POSTINIT(QWidget* field);
    PECALENDAR* calendar_ = nullptr;
};

}  // namespace vyr::ui
