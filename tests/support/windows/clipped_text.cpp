/*
 * Measures the text of named, unhidden controls against the room they have and lists those that
 * come out short. clippedTexts() picks the measure by widget class, and its helpers return the
 * missing pixels. ClippedTextWatch applies it to windows and dialogs as they are shown, through an
 * event filter on the application, and appends new findings to a file.
 */
#include "support/windows/clipped_text.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <set>

namespace vyr::test {

namespace {

// The text a control shows: its mnemonic marks are not drawn.
QString shown(QString text) {
    // A doubled mark stands for a real ampersand, so it is parked as \x01 while the single ones
    // go: "A && &B" becomes "A & B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

std::string entry(const QWidget& w, const QString& text, int shortBy) {
    return w.objectName().toStdString() + ": " + text.toStdString() + " (" +
           std::to_string(shortBy) + " px short)";
}

// Each check gives how many pixels the control lacks for its text (0 or
// less: it fits).
int labelShort(const QLabel& l) {
    // Empty labels, pictures and declared rich text count as fitting; plain font metrics would
    // measure the markup as if it were text.
    if (l.text().isEmpty() || l.textFormat() == Qt::RichText || !l.pixmap().isNull()) return 0;
    const QFontMetrics fm(l.font());
    const QRect room = l.contentsRect();
    // An ampersand is taken as a mnemonic mark only when the label has a buddy; otherwise it is
    // measured as text.
    const QString text = l.buddy() ? shown(l.text()) : l.text();
    if (!l.wordWrap()) return fm.horizontalAdvance(text) - room.width();
    // The height of 100000 leaves the width as the only bound, so need gets the full height of the
    // wrapped text.
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                       Qt::TextWordWrap | int(l.alignment()), text);
    // Wrapped lines stand a line spacing apart and the last needs only the
    // font's height. A word longer than the line is cut at the side.
    const int lines = std::max(1, (need.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
    // With line spacing 16 and font height 14, a measured height of 46 gives (46 + 8) / 16 = 3
    // lines, which need 2 * 16 + 14 = 46 pixels. The larger of the two shortfalls is returned.
    return std::max((lines - 1) * fm.lineSpacing() + fm.height() - room.height(),
                    need.width() - room.width());
}

// Width taken by the round or square mark plus its gap to the caption, asked of the button's own
// style because it varies between styles.
int indicatorRoom(const QAbstractButton& b, bool radio) {
    const QStyle* s = b.style();
    return radio ? s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
                       s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b)
                 : s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
                       s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
}

int buttonShort(const QAbstractButton& b) {
    const QString text = shown(b.text());
    if (text.isEmpty()) return 0;
    // size() honours line breaks, so a caption of several lines counts its widest line and its
    // total height.
    const QSize need = QFontMetrics(b.font()).size(0, text);
    int room = b.width() - 4;
    if (qobject_cast<const QCheckBox*>(&b))
        room = b.width() - indicatorRoom(b, false);
    else if (qobject_cast<const QRadioButton*>(&b))
        room = b.width() - indicatorRoom(b, true);
    else if (!b.icon().isNull())
        room -= b.iconSize().width() + 4;
    return std::max(need.width() - room, need.height() - b.height());
}

// Asks the style for the text part of the closed box, since the frame and arrow take some of the
// width.
int comboRoom(const QComboBox& c) {
    QStyleOptionComboBox option;
    option.initFrom(&c);
    return c.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c)
        .width();
}

}  // namespace

std::vector<std::string> clippedTexts(QWidget& window) {
    std::vector<std::string> clipped;
    auto check = [&clipped](const QWidget& w, const QString& text, int shortBy) {
        if (shortBy > 0) clipped.push_back(entry(w, text, shortBy));
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Qt's own parts (a message box's text) size themselves to their text.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->isHidden() || w->width() <= 0)
            continue;
        // Polishing can change the font and style, so it must come before any measuring.
        w->ensurePolished();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            check(*l, l->text(), labelShort(*l));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            check(*b, b->text(), buttonShort(*b));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString title = shown(g->title());
            if (!title.isEmpty())
                check(*g, title,
                      QFontMetrics(g->font()).horizontalAdvance(title) + 10 - g->width());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // An editable box is skipped whole; for the others each item is checked, not just the
            // current one.
            if (c->isEditable()) continue;
            const QFontMetrics fm(c->font());
            for (int i = 0; i < c->count(); ++i)
                check(*c, c->itemText(i),
                      fm.horizontalAdvance(c->itemText(i).trimmed()) - comboRoom(*c));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Outer spaces are left out of the measure, though the report keeps the text as it is.
            const QString text = e->text().trimmed();
            if (e->isReadOnly() && !text.isEmpty())
                check(*e, e->text(),
                      QFontMetrics(e->font()).horizontalAdvance(text) + 6 - e->width());
        }
    }
    return clipped;
}

namespace {

class ClippedTextWatch : public QObject {
public:
    explicit ClippedTextWatch(std::string file) : file_(std::move(file)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects, hence the
        // tests for a widget and for its window type.
        if (event->type() == QEvent::Show) {
            auto* window = qobject_cast<QWidget*>(object);
            // Measured once the window and its pages have shown and laid
            // themselves out.
            if (window &&
                (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
                QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
                    // The window may be destroyed before the timer fires; the QPointer is then
                    // null and nothing is recorded.
                    if (shown) record(*shown);
                });
        }
        // False lets the event go on to its receiver, so watching does not alter how windows
        // behave.
        return false;
    }

private:
    void record(QWidget& dialog) {
        std::ofstream out(file_, std::ios::app);
        for (const std::string& text : clippedTexts(dialog)) {
            const std::string line = dialog.objectName().toStdString() + " / " + text;
            // insert() reports whether the line is new, so showing a dialog again with the same
            // findings writes nothing more.
            if (seen_.insert(line).second) out << line << '\n';
        }
    }

    std::string file_;
    std::set<std::string> seen_;
};

}  // namespace

void watchClippedTexts() {
    const char* file = ::getenv("VYR_CLIPPED_TEXTS");
    if (!file || !*file) return;
    // Needs the QApplication to exist already. The filter has no parent and is never deleted, so
    // it lasts for the whole run.
    QApplication::instance()->installEventFilter(new ClippedTextWatch(file));
}

}  // namespace vyr::test
