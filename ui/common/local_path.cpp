// Paths in the file system's encoding.
#include "ui/common/local_path.h"

#include <QFile>

namespace bandomat {

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace bandomat
