// Writes the window's own pictures as PNG files into the folder given on the command line, drawn
// by the same code as the running window's: the STOP sign of Command1 and picStop (32 x 32
// logical pixels) and the head figure of picKopf (64 x 94), each at device pixel ratios 1 and 2
// (stop_sign.png, stop_sign@2x.png, head_figure.png, head_figure@2x.png). The browser page shows
// these files; run it after changing a drawing and commit the files in data/pictures/
// (pictures_tests fails while they differ from what the code draws).
#include "ui/views/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>

namespace {

bool write(const QDir& folder, const QString& name, const QPixmap& picture) {
    const QString path = folder.filePath(name);
    if (!picture.toImage().save(path, "PNG")) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "render_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool written =
        write(folder, QStringLiteral("stop_sign.png"), bandomat::stopSign(32, 32, 1.0)) &&
        write(folder, QStringLiteral("stop_sign@2x.png"), bandomat::stopSign(32, 32, 2.0)) &&
        write(folder, QStringLiteral("head_figure.png"), bandomat::headFigure(1.0)) &&
        write(folder, QStringLiteral("head_figure@2x.png"), bandomat::headFigure(2.0));
    return written ? 0 : 1;
}
