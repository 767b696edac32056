#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "support/files.h"

namespace vyr::test {

// Saves `picture` as `name`.png in the build's test-artifacts folder, where
// the look of windows can be checked; true when written.
inline bool saveArtifact(const QImage& picture, const QString& name) {
    const QString file = QString::fromStdString(testArtifactsFolder().string()) + QLatin1Char('/') +
                         name + QStringLiteral(".png");
    return picture.save(file, "PNG");
}

// Saves a picture of the widget as `name`.png in the test-artifacts folder.
inline bool grabToArtifact(QWidget* widget, const QString& name) {
    return saveArtifact(widget->grab().toImage(), name);
}

}  // namespace vyr::test
