#pragma once

#include <functional>
#include <string>

namespace vyr::core {

// Message boxes and questions, shown through the installed user interface
// (platform::ui()). The text is shown unchanged: callers translate it first;
// these routines translate only their own captions.

// Information box with one button; always true once closed.
bool MENSAJE(const std::string& text);
// Yes/no question (Yes is the default button); true only for Yes, false for
// No or a closed box.
bool PREGUNTA(const std::string& text);
// The same question with No as the default button, for a Yes that rewrites
// data: Enter, or a hurried click, leaves everything as it was.
bool PREGUNTANO(const std::string& text);
// The common body of both: a question when `question`, else information.
bool LMIRA(const std::string& text, bool question);
// Error box.
void MUESTRAERROR(const std::string& text);
// Error box, then `refocus` runs: for rules that give the focus back through
// their view, which does it with core::focusControl (windows pass the control
// itself to the MUESTRAERRORF of core/windows/error_focus.h); an empty
// function only shows the box.
void MUESTRAERRORF(const std::string& text, const std::function<void()>& refocus);

// Button numbers of the yes/no/cancel question.
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
inline constexpr int kAnswerCancel = 2;
// Yes/no/cancel question: kAnswerYes, kAnswerNo or kAnswerCancel.
int PREGUNTACANCELAR(const std::string& text);
// The confirmation asked before an edit is abandoned ("¿ Cancelamos ?"):
// false only when the user answers No; Yes and a closed box give true.
bool MENSCANCELAR();
// Tells the user that `what` (a window or command, already translated) is not
// part of this build of the program; every entry point of a part that is not
// built answers with it.
void NODISPONIBLE(const std::string& what);

}  // namespace vyr::core
