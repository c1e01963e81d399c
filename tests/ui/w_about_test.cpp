#include "ui/dialogs/w_about.h"

#include "core/translation.h"
#include "support/qt_printers.h"
#include "support/scoped_locale.h"
#include "support/url_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// Every way of closing the window must close it: OK, the Return key, any other key, and a
// press anywhere on the window that is not a control.
TEST(WAbout, ClosesOnOkAnyKeyAndAnyClick)
{
    struct Case {
        const char* name;
        std::function<void(WAbout&)> act;
    };
    const Case cases[] = {
        {"OK", [](WAbout& about) { QTest::mouseClick(about.PushButton2(), Qt::LeftButton); }},
        {"Return", [](WAbout& about) { QTest::keyClick(about.PushButton2(), Qt::Key_Return); }},
        {"a letter", [](WAbout& about) { QTest::keyClick(&about, Qt::Key_A); }},
        {"an arrow", [](WAbout& about) { QTest::keyClick(about.PushButton2(), Qt::Key_Left); }},
        {"Tab", [](WAbout& about) { QTest::keyClick(about.PushButton2(), Qt::Key_Tab); }},
        {"a click on the window", [](WAbout& about) { QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(5, 120)); }},
        {"a click on a label", [](WAbout& about) {
             QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WAbout about;
        about.show();
        ASSERT_TRUE(about.isVisible());
        c.act(about);
        EXPECT_FALSE(about.isVisible());
    }
}

// The window shows what it credits: the version, the PDF library it really uses, the address.
TEST(WAbout, ShowsVersionAndCredits)
{
    WAbout about;
    EXPECT_EQ(about.windowTitle(), Translation::dc_About());
    EXPECT_EQ(about.size(), QSize(412, 229));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Version 2.50"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(), Translation::dc_MBS_PDF());
    EXPECT_EQ(about.BevelButton2()->text(), QStringLiteral("Ombrelo"));
    EXPECT_TRUE(about.PushButton2()->isDefault());
}

// The link buttons must open the page in the window's language and the mail link, and leave
// the window open.
TEST(WAbout, LinkButtonsOpenTheirLinksAndKeepTheWindowOpen)
{
    struct Case {
        QLocale::Language language;
        QString page;
    };
    const Case cases[] = {
        {QLocale::English, QStringLiteral("https://ombrelo.example.org/Ombrelo/Ombrelo_en.html")},
        {QLocale::French, QStringLiteral("https://ombrelo.example.org/Ombrelo/Ombrelo_fr.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        const ScopedLocale locale{QLocale(c.language)};
        const UrlRecorder recorder;
        WAbout about;
        about.show();
        QTest::mouseClick(about.BevelButton1(), Qt::LeftButton);
        QTest::mouseClick(about.BevelButton2(), Qt::LeftButton);

        EXPECT_TRUE(about.isVisible());
        const QList<QUrl> expected{QUrl(QStringLiteral("mailto:contact@ombrelo.example.org?subject=Ombrelo")), QUrl(c.page)};
        EXPECT_EQ(recorder.opened(), expected);
    }
}
