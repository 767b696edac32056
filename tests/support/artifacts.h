#pragma once

#include <QImage>
#include <QString>

#include "support/files.h"

namespace vyr::test {

// Saves `picture` as `name`.png in the build's test-artifacts folder, where
// the look of windows and pages can be checked; true when written.
inline bool saveArtifact(const QImage& picture, const QString& name) {
    const QString file = QString::fromStdString(testArtifactsFolder().string()) + QLatin1Char('/') +
                         name + QStringLiteral(".png");
    return picture.save(file, "PNG");
}

}  // namespace vyr::test
