// The window on dense screens: its pictures (the STOP sign of the stop button and of the halt
// marker, the head figure) are drawn at the device pixel ratio of the screen the window is on,
// and drawn afresh when the window goes to a screen of another ratio. The test program has two
// offscreen screens side by side, "normal" at ratio 1 and "dense" at ratio 2.
#include "tests/support/qt_application.h"
#include "ui/controls/picture_box.h"
#include "ui/views/pictures.h"
#include "ui/window/frm_turing.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two screens, described in a configuration file of the offscreen platform, which the
// application reads as it is made.
void useTwoScreens() {
    static QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [
            {"name": "normal", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
            {"name": "dense", "x": 1280, "y": 0, "width": 2560, "height": 2048, "logicalDpi": 96}
        ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCREEN_SCALE_FACTORS", "normal=1;dense=2");
}
const auto* const kScreens = ::testing::AddGlobalTestEnvironment(
    new test_support::QtApplicationEnvironment("high_dpi_tests", useTwoScreens));

QScreen* screenNamed(const char* name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) {
            return screen;
        }
    }
    return nullptr;
}

// The pictures the window shows, each compared with a fresh drawing at `ratio`.
void expectPicturesAt(const frmTuring& w, qreal ratio) {
    EXPECT_DOUBLE_EQ(w.devicePixelRatioF(), ratio);
    const QPixmap head = w.picKopf->picture();
    EXPECT_DOUBLE_EQ(head.devicePixelRatio(), ratio);
    EXPECT_EQ(head.toImage(), bandomat::headFigure(ratio).toImage());
    const QImage stop = bandomat::stopSign(32, 32, ratio).toImage();
    EXPECT_DOUBLE_EQ(w.picStop->picture().devicePixelRatio(), ratio);
    EXPECT_EQ(w.picStop->picture().toImage(), stop);
    // The button asks its icon for 32 x 32 logical pixels at the window's ratio: the icon
    // holds the sign at exactly that size, not a scaled copy.
    const QPixmap icon = w.Command1->icon().pixmap(QSize(32, 32), ratio);
    EXPECT_EQ(icon.size(), QSize(32, 32) * ratio);
    EXPECT_EQ(icon.toImage().convertToFormat(stop.format()), stop);
}

TEST(HighDpi, PicturesFollowTheScreensRatio) {
    QScreen* normal = screenNamed("normal");
    QScreen* dense = screenNamed("dense");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(dense, nullptr);
    ASSERT_DOUBLE_EQ(dense->devicePixelRatio(), 2.0);
    ASSERT_DOUBLE_EQ(normal->devicePixelRatio(), 1.0);

    const struct {
        const char* name;
        QScreen* first;  // where the window is built and shown
        QScreen* second; // where it goes next
    } cases[] = {{"from the normal screen to the dense one", normal, dense},
                 {"from the dense screen to the normal one", dense, normal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmTuring w; // built before it knows its screen
        w.setScreen(c.first);
        w.move(c.first->geometry().topLeft() + QPoint(20, 20));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.screen(), c.first);
        expectPicturesAt(w, c.first->devicePixelRatio());
        const QRect before = w.Command1->geometry();

        w.windowHandle()->setScreen(c.second);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.screen(), c.second);
        expectPicturesAt(w, c.second->devicePixelRatio());
        // The layout is in logical pixels: the same on both screens.
        EXPECT_EQ(w.Command1->geometry(), before);
    }
}

} // namespace
