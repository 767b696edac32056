#include "platform/windows/dialog_template.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/system_text.h"
#include "runtime/codepage.h"

namespace vyr::platform {

namespace {

QColor colorOf(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont fontOf(const ControlFont& f) {
    return windowsFont(f.name, f.points, f.bold, f.italic, f.underline);
}

Qt::Alignment alignmentOf(std::uint32_t style) {
    const Qt::Alignment vertical = Qt::AlignTop;
    if (style & ControlStyle::Centered) return Qt::AlignHCenter | vertical;
    if (style & ControlStyle::Right) return Qt::AlignRight | vertical;
    return Qt::AlignLeft | vertical;
}

// The frame line of a group box runs through the middle of its title, as the
// tables' geometry expects: controls placed just below the title line sit
// inside the frame (the default style draws the whole frame under the title).
void putTitleOnFrame(QGroupBox* box) {
    const int half = QFontMetrics(box->font()).height() / 2;
    box->setStyleSheet(
        QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
            " margin-top: %1px; }"
            "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
            " left: 6px; padding: 0 2px; background-color: palette(window); }")
            .arg(half));
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& table, QWidget* parent) : QDialog(parent) {
    installFontSubstitutions();
    const QFont dialogFont = fontOf(table.font);
    setFont(dialogFont);
    units_ = DialogUnits::of(dialogFont);
    setObjectName(toQString(table.name));
    setWindowTitle(toQString(table.caption));
    if (!table.captionBar) setWindowFlag(Qt::FramelessWindowHint);
    if (table.backgroundColor) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colorOf(*table.backgroundColor));
        setPalette(p);
        setAutoFillBackground(true);
    }
    setFixedSize(units_.toPixelsX(table.width), units_.toPixelsY(table.height));

    QButtonGroup* radios = nullptr;
    std::vector<QWidget*> behind;
    for (const DialogControl& c : table.controls) {
        if (c.kind == ControlKind::Radio) {
            if (!radios || (c.style & ControlStyle::Group)) radios = new QButtonGroup(this);
        } else {
            radios = nullptr;
        }
        QWidget* w = build(c, dialogFont);
        if (radios) radios->addButton(static_cast<QRadioButton*>(w));
        if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::Panel) behind.push_back(w);
    }
    // Frames drawn behind the controls they surround, the last listed on top.
    for (auto it = behind.rbegin(); it != behind.rend(); ++it) (*it)->lower();
}

namespace {

bool isFrame(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) ||
           (qobject_cast<const QFrame*>(w) && w->metaObject() == &QFrame::staticMetaObject);
}

// The width a caption needs on one line, or 0 when it is no one-line
// caption (a picture, rich text, several lines, another kind of control).
int oneLineNeed(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (w->height() >= 2 * fm.lineSpacing()) return 0;
    auto textWidth = [&fm](QString text) {
        if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return 0;
        return fm.horizontalAdvance(text.remove(QLatin1Char('&')));
    };
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (!l->pixmap().isNull() || l->textFormat() == Qt::RichText) return 0;
        const int text = textWidth(l->text());
        return text ? text + 2 * l->frameWidth() + 1 : 0;
    }
    auto indicator = [w](QStyle::PixelMetric box, QStyle::PixelMetric spacing) {
        return w->style()->pixelMetric(box, nullptr, w) +
               w->style()->pixelMetric(spacing, nullptr, w);
    };
    if (auto* b = qobject_cast<const QCheckBox*>(w)) {
        const int text = textWidth(b->text());
        return text ? text + indicator(QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing) +
                          2
                    : 0;
    }
    if (auto* b = qobject_cast<const QRadioButton*>(w)) {
        const int text = textWidth(b->text());
        return text ? text +
                          indicator(QStyle::PM_ExclusiveIndicatorWidth,
                                    QStyle::PM_RadioButtonLabelSpacing) +
                          2
                    : 0;
    }
    return 0;
}

}  // namespace

void TemplateDialog::fitCaptions() {
    for (const auto& [id, w] : byId_) {
        const int need = oneLineNeed(w);
        const QRect at = w->geometry();
        if (need <= at.width()) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const Qt::Alignment align = label ? label->alignment() : Qt::AlignLeft;
        const int extra = need - at.width();
        int left = at.left(), right = at.right();
        if (align & Qt::AlignRight)
            left -= extra;
        else if (align & Qt::AlignHCenter)
            left -= extra / 2, right += extra - extra / 2;
        else
            right += extra;
        // Bounded by the dialog, by a frame the caption lies in, and by every
        // other control in its band, shown or not (a hidden one may show),
        // the table's and those the dialog's code placed itself.
        left = std::max(left, 0);
        right = std::min(right, width() - 1);
        for (QObject* child : children()) {
            auto* o = qobject_cast<QWidget*>(child);
            if (!o || o == w || o->isWindow()) continue;
            const QRect g = o->geometry();
            if (g.bottom() < at.top() || g.top() > at.bottom()) continue;
            if (isFrame(o) && g.contains(at)) {
                left = std::max(left, g.left() + 3);
                right = std::min(right, g.right() - 3);
                continue;
            }
            if (g.right() < at.left())
                left = std::max(left, g.right() + 2);
            else if (g.left() > at.right())
                right = std::min(right, g.left() - 2);
        }
        left = std::min(left, at.left());
        right = std::max(right, at.right());
        if (left != at.left() || right != at.right())
            w->setGeometry(QRect(QPoint(left, at.top()), QPoint(right, at.bottom())));
    }
}

bool TemplateDialog::event(QEvent* event) {
    if (event->type() == QEvent::Show) fitCaptions();
    return QDialog::event(event);
}

QWidget* TemplateDialog::build(const DialogControl& c, const QFont& dialogFont) {
    const QString text = toQString(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::StaticText: {
            auto* l = new QLabel(text, this);
            l->setWordWrap(true);
            l->setAlignment(alignmentOf(c.style));
            // The sunken frame of the style's own panels, which shows on
            // every side: a plain sunken panel's light bottom and right
            // edges vanish into a light page.
            if (c.style & ControlStyle::Border)
                l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            w = l;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new QLineEdit(text, this);
            e->setReadOnly(c.style & ControlStyle::ReadOnly);
            if (c.style & ControlStyle::Password) e->setEchoMode(QLineEdit::Password);
            e->setAlignment(alignmentOf(c.style) & Qt::AlignHorizontal_Mask);
            w = e;
            break;
        }
        case ControlKind::MultiLineEdit: {
            auto* e = new QPlainTextEdit(text, this);
            e->setReadOnly(c.style & ControlStyle::ReadOnly);
            w = e;
            break;
        }
        case ControlKind::Button:
        case ControlKind::DefaultButton: {
            auto* b = new QPushButton(text, this);
            b->setAutoDefault(false);
            b->setDefault(c.kind == ControlKind::DefaultButton);
            w = b;
            break;
        }
        case ControlKind::CheckBox: {
            auto* b = new QCheckBox(text, this);
            b->setChecked(c.style & ControlStyle::Checked);
            w = b;
            break;
        }
        case ControlKind::Radio: {
            auto* b = new QRadioButton(text, this);
            b->setChecked(c.style & ControlStyle::Checked);
            w = b;
            break;
        }
        case ControlKind::GroupBox:
            w = new QGroupBox(text, this);
            break;
        case ControlKind::ComboBox: {
            auto* b = new QComboBox(this);
            b->setEditable(c.style & ControlStyle::Editable);
            if (c.style & ControlStyle::Sorted) b->setInsertPolicy(QComboBox::InsertAlphabetically);
            w = b;
            break;
        }
        case ControlKind::ListBox: {
            auto* l = new QListWidget(this);
            l->setSortingEnabled(c.style & ControlStyle::Sorted);
            w = l;
            break;
        }
        case ControlKind::ListView:
        case ControlKind::TreeView: {
            auto* t = new QTreeWidget(this);
            if (c.kind == ControlKind::ListView) {
                t->setRootIsDecorated(false);
                t->setUniformRowHeights(true);
            } else {
                t->setHeaderHidden(true);
            }
            w = t;
            break;
        }
        case ControlKind::TabControl: {
            auto* t = new QTabWidget(this);
            if (!text.isEmpty())
                for (const QString& tab : text.split(QLatin1Char('|')))
                    t->addTab(new QWidget(t), tab);
            w = t;
            break;
        }
        case ControlKind::ProgressBar: {
            auto* p = new QProgressBar(this);
            p->setRange(0, 100);
            p->setValue(0);
            p->setTextVisible(false);
            w = p;
            break;
        }
        case ControlKind::Picture: {
            auto* l = new QLabel(this);
            l->setAlignment(Qt::AlignCenter);
            w = l;
            break;
        }
        case ControlKind::Panel: {
            auto* f = new QFrame(this);
            if (c.style & ControlStyle::Border)
                f->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            w = f;
            break;
        }
    }

    w->setObjectName(toQString(c.name));
    w->setProperty("controlId", c.id);
    w->setFont(c.font ? fontOf(*c.font) : dialogFont);
    if (auto* box = qobject_cast<QGroupBox*>(w)) putTitleOnFrame(box);
    if (c.textColor || c.backgroundColor) {
        QPalette p = w->palette();
        if (c.textColor) {
            p.setColor(QPalette::WindowText, colorOf(*c.textColor));
            p.setColor(QPalette::ButtonText, colorOf(*c.textColor));
            p.setColor(QPalette::Text, colorOf(*c.textColor));
        }
        if (c.backgroundColor) {
            p.setColor(QPalette::Window, colorOf(*c.backgroundColor));
            w->setAutoFillBackground(true);
            // A check box or a radio button has no face of its own: its
            // whole rectangle takes the colour, not the buttons' grey.
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                w->setBackgroundRole(QPalette::Window);
        }
        w->setPalette(p);
    }
    QRect r = units_.toPixels(c.x, c.y, c.width, c.height);
    if (c.kind == ControlKind::ComboBox) r.setHeight(w->sizeHint().height());
    // A one-line caption keeps the whole of its line: the tables give it the
    // line height of the original dialog font, which the substituted fonts
    // exceed by a pixel or two, cutting the letters' feet.
    if (c.kind == ControlKind::StaticText)
        r.setHeight(std::max(r.height(), QFontMetrics(w->font()).height()));
    w->setGeometry(r);
    w->setEnabled(!(c.style & ControlStyle::Disabled));
    if (c.style & ControlStyle::Hidden) w->hide();
    if (c.style & ControlStyle::NoTabStop) w->setFocusPolicy(Qt::ClickFocus);
    byId_[c.id] = w;
    return w;
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    if (!isWindow() && event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    QWidget* field = focusWidget();
    auto* button = qobject_cast<QAbstractButton*>(field);
    if (enter && plain && enterMoves_ &&
        (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
         (button && button->isCheckable()))) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TemplateDialog::growWithFrame() {
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QWidget* TemplateDialog::control(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool TemplateDialog::replaceControl(std::string_view name, QWidget* widget) {
    const QString wanted = toQString(name);
    auto it = std::find_if(byId_.begin(), byId_.end(),
                           [&](const auto& entry) { return entry.second->objectName() == wanted; });
    if (name.empty() || it == byId_.end() || !widget) return false;
    QWidget* old = it->second;
    widget->setParent(old->parentWidget());
    widget->setObjectName(old->objectName());
    widget->setFont(old->font());
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->setToolTip(old->toolTip());
    // The new widget follows the old one in the focus chain, which closes
    // over the old one as it goes.
    QWidget::setTabOrder(old, widget);
    if (old->isHidden() && old->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->hide();
    else if (old->isVisible())
        widget->show();
    it->second = widget;
    delete old;
    return true;
}

bool TemplateDialog::addControl(int id, QWidget* widget) {
    if (!widget || widget->parentWidget() != this || byId_.count(id)) return false;
    widget->setProperty("controlId", id);
    byId_[id] = widget;
    return true;
}

void TemplateDialog::tabOrderByNumber() {
    // Qt links only widgets that take the focus; a compound widget (one whose
    // focus goes to a child) moves with its children.
    const auto takesFocus = [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus; };
    std::vector<QWidget*> order;
    for (const auto& [id, w] : byId_)
        if (takesFocus(w)) order.push_back(w);
    QWidget* top = window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (w->parentWidget() == this && takesFocus(w) &&
            std::find(order.begin(), order.end(), w) == order.end())
            order.push_back(w);
    // Qt takes the chain for a ring and leaves a widget where it is when it
    // already follows the other one round the dialog, which takes no focus:
    // the first would stay wherever it was. So the dialog itself takes part
    // while the list goes in, the first right after it.
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (QWidget* w : order) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    setFocusPolicy(own);
}

QWidget* TemplateDialog::control(std::string_view name) const {
    if (name.empty()) return nullptr;
    const QString n = toQString(name);
    for (const auto& [id, w] : byId_)
        if (w->objectName() == n) return w;
    return nullptr;
}

DialogTemplate withW1252Texts(DialogTemplate table) {
    for (DialogControl& c : table.controls) c.text = runtime::w1252(c.text);
    return table;
}

}  // namespace vyr::platform
