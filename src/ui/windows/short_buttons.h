#pragma once

class QAbstractButton;

namespace vyr::ui {

// Buttons captioned with one letter or sign ("+", "-", "C", "P", "F+", "^")
// say what they do. By its object name (an "OCC" or "ODC" in front left
// out) such a button gets a tooltip and, where the program has a picture for
// what it does, that picture in place of the letter. A tooltip or picture
// the window gave it itself is kept; a button whose name says nothing known
// is left as it is. The texts are translated.
void explainShortButton(QAbstractButton& button);

// explainShortButton for every button of the program, each as it is
// polished and as it is shown (its window has named and captioned it by
// then). Installed once on
// the application; removed again by removeShortButtonHelp.
void installShortButtonHelp();
void removeShortButtonHelp();

}  // namespace vyr::ui
