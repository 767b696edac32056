#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTest>

#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "ui/windows/vjlee.h"

namespace vyr::test {

// What the large notes editor showed: its caption and the text it opened
// with ("?" when no such editor opened).
struct LargeEditorSeen {
    QString caption = QStringLiteral("?");
    QString text = QStringLiteral("?");
};

// Double-clicks the notes field and answers the large editor the click
// opens: `replacement` typed over its text, then Aceptar (`accept`) or
// Cancelar. With an `artifact` name the editor is pictured before the
// answer.
inline LargeEditorSeen answerLargeNotesEditor(QPlainTextEdit* notes, const QString& replacement,
                                              bool accept, const QString& artifact = {}) {
    LargeEditorSeen seen;
    whenModalShows([&](QWidget* w) {
        auto* memo = qobject_cast<ui::VJMEMO*>(w);
        if (!memo) {
            w->close();
            return;
        }
        seen.caption = memo->windowTitle();
        seen.text = memo->notes()->toPlainText();
        memo->notes()->setPlainText(replacement);
        if (!artifact.isEmpty()) grabToArtifact(memo, artifact);
        memo->MENUCOMMAND(accept ? 1 : 2);
    });
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    return seen;
}

}  // namespace vyr::test
