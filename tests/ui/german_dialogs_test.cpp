// The dialogs speak German whatever the user's locale: ctest runs this program under LANG=C and
// under LANG=en_US.UTF-8. The real dialogs of the window's seam (QtDialogs) are opened and read
// while they are open, then closed.
#include "tests/support/qt_application.h"
#include "ui/common/app_setup.h"
#include "ui/window/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The German translation is installed once for the whole suite, then real dialogs are opened
// through QtDialogs and their texts compared with the German ones. A dialog call returns only when
// its dialog is closed, so a test first hands whileOpen a function and then makes the call. A
// timer runs that function inside the dialog's event loop and rejects the dialog. The function
// copies what it reads into the test's locals, which are checked after the call returns.
class GermanDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { translated_ = bandomat::installGermanTranslations(); }

    // A fatal failure here keeps the test body from running, so a missing translation is reported
    // as such and not as wrong button texts.
    void SetUp() override { ASSERT_TRUE(translated_) << "qtbase_de.qm is not installed"; }

    // Runs `look` on the modal dialog once it is open, then closes it.
    static void whileOpen(std::function<void(QWidget*)> look) {
        // On the heap because it must outlive this function, which returns before the dialog
        // opens.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, look] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Too early: the timer keeps running and looks again 10 ms later.
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            // Stopped first, so that `look` runs once even if it processes events. deleteLater,
            // because the timer is still emitting the signal being handled.
            poll->stop();
            poll->deleteLater();
            look(dialog);
            if (auto* d = qobject_cast<QDialog*>(dialog)) {
                d->reject();
            }
        });
        poll->start(10);
    }

    // The texts of the dialog's buttons, without their & marks.
    static QStringList buttonTexts(const QWidget* dialog) {
        QStringList texts;
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty()) {
                // The mark sets the keyboard shortcut: "&Abbrechen" becomes "Abbrechen". text()
                // returns a copy, so the button keeps its mark.
                texts << button->text().remove(QLatin1Char('&'));
            }
        }
        return texts;
    }

    // Static, since GoogleTest makes a new fixture object for each test.
    static inline bool translated_ = false;
};

TEST_F(GermanDialogs, TheOpenAndSaveDialogsAreQtsOwnAndGerman) {
    struct Case {
        bool open;
        const char* acceptButton;
    } const cases[] = {{true, "Öffnen"}, {false, "Speichern"}};
    for (const Case& c : cases) {
        QtDialogs dialogs;
        QStringList texts;
        bool widgets = false;
        whileOpen([&](QWidget* dialog) {
            // The button box is looked for as well, because a QFileDialog can also stand in front
            // of a native dialog.
            widgets = qobject_cast<QFileDialog*>(dialog) != nullptr &&
                      dialog->findChild<QDialogButtonBox*>() != nullptr;
            texts = buttonTexts(dialog);
        });
        const std::optional<QString> chosen =
            c.open ? dialogs.openFileName(nullptr, QDir::tempPath(), QStringLiteral("*tur"))
                   : dialogs.saveFileName(nullptr, QDir::tempPath(), QString());
        EXPECT_FALSE(chosen); // closed as a cancel
        EXPECT_TRUE(widgets) << "not Qt's widget file dialog";
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.acceptButton)))
            << texts.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Abbrechen")))
            << texts.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(GermanDialogs, AMessageBoxShowsItsCauseAndGermanButtons) {
    QtDialogs dialogs;
    QString text;
    QString informative;
    QString title;
    QStringList buttons;
    whileOpen([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // On failure this leaves only the lambda; whileOpen still rejects the dialog, so the call
        // below returns.
        ASSERT_NE(box, nullptr);
        text = box->text();
        informative = box->informativeText();
        title = box->windowTitle();
        buttons = buttonTexts(box);
    });
    dialogs.message(nullptr, QStringLiteral("Ungültiger Dateiname!"), QStringLiteral("Fehler"),
                    Dialogs::Icon::Critical,
                    QStringLiteral("Zeile 4: 9 Zustände, erlaubt sind 1 bis 8"));
    EXPECT_EQ(text, QStringLiteral("Ungültiger Dateiname!"));
    EXPECT_EQ(title, QStringLiteral("Fehler"));
    EXPECT_EQ(informative, QStringLiteral("Zeile 4: 9 Zustände, erlaubt sind 1 bis 8"));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});

    // "OK" reads the same in both languages; a box's "Cancel" shows that the German reaches
    // message boxes.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Abbrechen"));
}

TEST_F(GermanDialogs, NumbersAreWrittenTheGermanWay) {
    // A default-constructed QLocale is the application's default locale, so the decimal comma must
    // appear even under LANG=C.
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

} // namespace
