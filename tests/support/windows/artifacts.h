#pragma once

#include <QWidget>

#include "support/artifacts.h"

namespace vyr::test {

// Saves a picture of the widget as `name`.png in the test-artifacts folder.
inline bool grabToArtifact(QWidget* widget, const QString& name) {
    return saveArtifact(widget->grab().toImage(), name);
}

}  // namespace vyr::test
