// Writes the window icon as PNG files (bandomat_16.png ... bandomat_256.png) into the folder
// given on the command line, drawn by the same code as the running window's icon. Run it once
// after changing the drawing and commit the files in data/icons/.
#include "ui/views/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icons <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "render_icons: cannot create %s\n", argv[1]);
        return 1;
    }
    const QIcon icon = bandomat::windowIcon();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
        const QString path = folder.filePath(QStringLiteral("bandomat_%1.png").arg(side));
        if (image.size() != QSize(side, side) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
