#pragma once

#include <string>

class QWidget;

namespace vyr::ui {

// The keys every small tool window answers: Alt+1 the calculator, Alt+2 the
// reminders, Alt+3 the connected users (with the right to see them), and
// Alt+H and F1 the window's help topic.
void addToolAccelerators(QWidget* window, const std::string& helpTopic);

// Alt+H and F1, the window's help topic, alone: the calculator and the
// reminders window answer no other key of their accelerator table.
void addHelpKeys(QWidget* window, const std::string& helpTopic);

}  // namespace vyr::ui
