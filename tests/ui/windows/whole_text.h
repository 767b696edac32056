#pragma once

#include <QFontMetrics>
#include <QLineEdit>

namespace vyr::test {

// Whether the line edit shows its whole text, none of it scrolled out of
// sight: the caret travels the text's full width from its start to its end.
inline bool showsWholeText(QLineEdit* edit) {
    const QString text = edit->text();
    edit->setCursorPosition(0);
    edit->grab();  // the edit places its text when it paints
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(int(text.size()));
    edit->grab();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(0);
    return end - start == QFontMetrics(edit->font()).horizontalAdvance(text);
}

}  // namespace vyr::test
