#include "commerce/windows/albjgride.h"

#include <QApplication>
#include <QPushButton>

#include "ui/grid_core.h"

namespace vyr::commerce {

ALBJGRIDE::ALBJGRIDE(QWidget* parent, ui::GridOwner& owner) : ui::JGRIDE(parent, owner) {
    focusText_ = core().state().COLORTEXTOCA;
    focusBack_ = core().state().COLORFONDOCA;
    core().COLORTEXTOCA(focusBack_).COLORFONDOCA(focusText_);
    // The cell editor is a child of the grid: focus that moves into it stays
    // in the grid.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        FOCUSCHANGE(now != nullptr && (now == this || isAncestorOf(now)));
    });
}

void ALBJGRIDE::FOCUSCHANGE(bool gained) {
    if (gained == focused_) return;
    focused_ = gained;
    if (gained)
        core().COLORTEXTOCA(focusText_).COLORFONDOCA(focusBack_);
    else
        core().COLORTEXTOCA(focusBack_).COLORFONDOCA(focusText_);
    update();
    for (int key = 2; key <= 8; ++key) {
        if (QPushButton* button = rowButton(key)) {
            const QString prefix = keyPrefix(key);
            QString caption = button->text();
            if (gained)
                caption.prepend(prefix);
            else if (caption.startsWith(prefix))
                caption.remove(0, prefix.size());
            button->setText(caption);
        }
    }
}

QPushButton* ALBJGRIDE::rowButton(int key) const {
    return window()->findChild<QPushButton*>(QStringLiteral("OCCF%1").arg(key));
}

QString ALBJGRIDE::keyPrefix(int key) { return QStringLiteral("F%1 - ").arg(key); }

void ALBJGRIDE::reserveKeyCaptions() {
    // Each button is as wide as its caption with the key, so the window
    // keeps its width when the keys come and go.
    for (int key = 2; key <= 8; ++key) {
        if (QPushButton* button = rowButton(key)) {
            const QString caption = button->text();
            button->setText(keyPrefix(key) + caption);
            button->setMinimumWidth(button->sizeHint().width());
            button->setText(caption);
        }
    }
}

}  // namespace vyr::commerce
