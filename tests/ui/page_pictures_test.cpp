// The browser page shows the window's pictures from data/pictures/ (tools/render_pictures writes
// them): each file holds exactly what the window's own code draws now, so the page never shows
// a drawing the window no longer has.
#include "ui/views/pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct PageFile {
    std::string name;
    std::function<QPixmap()> draw;
};

TEST(PagePictures, EachFileIsWhatTheWindowDraws) {
    const PageFile files[] = {
        {"stop_sign.png", [] { return bandomat::stopSign(32, 32, 1.0); }},
        {"stop_sign@2x.png", [] { return bandomat::stopSign(32, 32, 2.0); }},
        {"head_figure.png", [] { return bandomat::headFigure(1.0); }},
        {"head_figure@2x.png", [] { return bandomat::headFigure(2.0); }},
    };
    for (const PageFile& file : files) {
        SCOPED_TRACE(file.name);
        const QImage committed(QString::fromStdString(BANDOMAT_PICTURES_DIR "/" + file.name));
        ASSERT_FALSE(committed.isNull()) << "run `cmake --build <dir> --target pictures`";
        const QImage drawn = file.draw().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32), drawn)
            << "the drawing changed: run `cmake --build <dir> --target pictures` (with "
               "-DBANDOMAT_TOOLS=ON) and commit data/pictures/";
    }
}

} // namespace
