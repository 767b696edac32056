#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace vyr::test {

// Saves a picture of the widget as `name`.png in the build's test-artifacts
// folder; true when written.
inline bool grabToArtifact(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(VYR_TEST_ARTIFACTS);
    if (!QDir().mkpath(folder)) return false;
    return widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace vyr::test
