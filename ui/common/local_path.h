// A path as the window gives it (a QString) turned into one as the file functions of files/ and
// grading/ take it: in the file system's encoding.
#pragma once

#include <QString>

#include <string>

namespace bandomat {

std::string localPath(const QString& path);

} // namespace bandomat
