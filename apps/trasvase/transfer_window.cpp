/*
 * Builds the whole window in its constructor; its texts are set once and do not follow a later
 * change of company. The number and name come from the argument but the folder from the company
 * now open, so the caller opens that same company first.
 */
#include "transfer_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/inicio.h"
#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::trasvase {

TransferWindow::TransferWindow(int company, QWidget* parent) : QMainWindow(parent) {
    using platform::toQString;
    setObjectName("VCONTAPLUS");
    setWindowTitle(toQString(core::TRADUCE_("Trasvase VYR - CONTAPLUS - Versión 3 (rev.13)")));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // A company without a list name still gets its label, with an empty name.
    std::string name = core::companyListName(company).value_or(std::string());
    auto* companyLabel = new QLabel(
        toQString(core::_2(core::TRADUCE_("Empresa %1 : %2"), std::to_string(company), name)),
        central);
    companyLabel->setObjectName("EMPRESA");
    auto* folderLabel = new QLabel(toQString(core::openCompanyFolder()), central);
    folderLabel->setObjectName("CARPETA");
    auto* close = new QPushButton(toQString(core::TRADUCE_("&Salir")), central);
    close->setObjectName("SALIR");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(companyLabel);
    layout->addWidget(folderLabel);
    // The stretch takes the spare height, keeping the labels at the top and the button at the
    // bottom.
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
    setCentralWidget(central);
    resize(520, 260);
}

}  // namespace vyr::trasvase
