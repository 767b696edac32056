#include "ui/windows/procesando.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "core/windows/window_texts.h"
#include "ui/tktask.h"

namespace vyr::ui {

namespace {

platform::DialogTemplate procesandoTable() {
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.name = "PROCESANDO";
    t.width = 47;
    t.height = 15;
    t.font = {"MS Shell Dlg", 8};
    t.captionBar = false;
    t.controls = {{100, ControlKind::Button, "CANCELAR", 4, 1, 39, 12, "Cancelar"}};
    return t;
}

}  // namespace

PROCESANDO::PROCESANDO(QWidget* owner)
    : platform::TemplateDialog(procesandoTable(), owner), timer_(new QTimer(this)) {
    setWindowTitle(QString());
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    timer_->setObjectName(QStringLiteral("timer7000"));
    if (auto* cancel = control<QPushButton>(100)) {
        cancel->setFlat(true);
        QObject::connect(cancel, &QPushButton::clicked, this, [this] { CANCELAR(); });
    }
    QObject::connect(timer_, &QTimer::timeout, this, [this] { tick(); });
    if (owner) {
        const QPoint corner = owner->mapToGlobal(QPoint(0, 0));
        move(corner + QPoint(units().toPixelsX(12), units().toPixelsY(11)));
    }
    core::W_(this);
}

void PROCESANDO::SETUP(TKTASK& task, int periodMs) {
    task_ = &task;
    timer_->start(periodMs);
}

void PROCESANDO::CANCELAR() { reject(); }

void PROCESANDO::SHOW() { exec(); }

void PROCESANDO::tick() {
    if (task_ && !task_->STILLRUNNING()) {
        timer_->stop();
        accept();
    }
}

void LAUNCHWHILE(TKTASK& task, QWidget* owner, int periodMs) {
    task.LAUNCHFREE();
    PROCESANDO window(owner);
    window.SETUP(task, periodMs);
    window.SHOW();
}

void installTaskWaitWindow() {
    installTaskWaiter([](TKTASK& task, int periodMs) {
        PROCESANDO window(QApplication::activeWindow());
        window.SETUP(task, periodMs);
        window.SHOW();
    });
}

}  // namespace vyr::ui
