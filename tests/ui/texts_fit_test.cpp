#include "main_window_fixture.h"

#include "app/application_font.h"
#include "core/globals.h"
#include "support/scoped_locale.h"
#include "ui/dialogs/options_inc.h"
#include "ui/dialogs/w_about.h"
#include "ui/dialogs/window_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Language {
    const char* name;
    QLocale locale;
};

std::ostream& operator<<(std::ostream& out, const Language& language)
{
    return out << language.name;
}

const Language languages[] = {
    {"English", QLocale(QLocale::English, QLocale::UnitedStates)},
    {"French", QLocale(QLocale::French, QLocale::France)},
};

// The room a button has for its caption: beside the box of a check box or a radio button,
// inside the frame of a push button.
QRect captionRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox*>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// The room a widget has for its text, and the size the text takes there with the widget's
// font: wrapped within the room when the widget wraps, else line by line.
// The text of a label or a button that its widget cannot show whole: wider than the room the
// widget gives it, or, for a text of several lines (written or wrapped), higher.
std::optional<std::string> cutText(const QWidget* widget)
{
    QString text;
    QRect room;
    int flags = Qt::AlignCenter;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
        room = label->contentsRect();
        flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
        room = captionRoom(button);
    }
    if (text.isEmpty())
        return std::nullopt;
    const QRect needed = QFontMetrics(widget->font()).boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, text);
    const bool severalLines = needed.height() > QFontMetrics(widget->font()).height();
    if (needed.width() <= room.width() && (!severalLines || needed.height() <= room.height()))
        return std::nullopt;
    return text.toStdString() + " needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height())
        + ", has " + std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// The texts of the window's labels and buttons that do not show whole.
std::vector<std::string> cutTexts(const QWidget* window)
{
    std::vector<std::string> cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (const std::optional<std::string> text = cutText(widget))
            cut.push_back(*text);
    }
    return cut;
}

const std::vector<std::string> NoText;

// Every window opened in each language with the application's font.
class TextsFitTest : public MainWindowTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_previousFont = QApplication::font();
        QApplication::setFont(applicationFont());
        m_locale.emplace(GetParam().locale);
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        m_locale.reset();
        QApplication::setFont(m_previousFont);
    }

private:
    QFont m_previousFont;
    std::optional<ScopedLocale> m_locale;
};

// Guards against labels, captions and field texts cut off in the main window (the title label
// reading "Données du ta"), with the captions of either stamp type.
TEST_P(TextsFitTest, MainWindowShowsEveryTextWhole)
{
    open();
    EXPECT_EQ(cutTexts(&window()), NoText) << "block stamp";
    Globals.type_Tampon = 2;
    window().UpdateTF();
    EXPECT_EQ(cutTexts(&window()), NoText) << "ring stamp";
    for (const QLineEdit* field : window().findChildren<QLineEdit*>())
        EXPECT_LE(field->fontMetrics().height(), field->height() - 4);
    EXPECT_EQ(window().width(), 780);
}

// Guards against labels and captions cut off in the dialogs and the list window.
TEST_P(TextsFitTest, DialogsShowEveryTextWhole)
{
    const Options_Inc options;
    EXPECT_EQ(cutTexts(&options), NoText);
    const WAbout about;
    EXPECT_EQ(cutTexts(&about), NoText);
    Window_list list(nullptr);
    list.show();
    EXPECT_EQ(cutTexts(&list), NoText);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
