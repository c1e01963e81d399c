/*
 * Builds the fixed-size About dialog from stamp pictures, labels and two link buttons placed at
 * absolute positions, then lets the texts take the room they need. OK closes the window, and so
 * does any key or mouse press. Because OK holds the focus, an event filter on it turns every key
 * press it would otherwise use into a close. The link buttons open their URLs through
 * QDesktopServices.
 */
#include "ui/dialogs/w_about.h"

#include "core/translation.h"
#include "ui/widgets/placed_label.h"
#include "ui/widgets/stamp_picture_canvas.h"
#include "ui/widgets/stamp_pictures.h"
#include "ui/widgets/text_fitting.h"

#include <QDesktopServices>
#include <QEvent>
#include <QPushButton>
#include <QUrl>

namespace {

const QString makerSite = QStringLiteral("https://ombrelo.example.org");
// Used both as the mail button's caption and as the mailto target, so the two always agree.
const QString makerAddress = QStringLiteral("contact@ombrelo.example.org");
const QString makerLine = QStringLiteral("Made by the Ombrelo developers");

// A button that opens a link. It takes no keyboard focus, so that every key reaches OK and
// closes the window.
QPushButton* makeLinkButton(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Not auto-default, so Enter keeps going to OK rather than to a link.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}

// The product page in the language of the window: English when the localized "About" is
// "About", French otherwise.
QUrl productPageUrl()
{
    // The language is told by comparing the translated caption; any language whose "About" is not
    // exactly "About" gets the French page.
    const bool english = Translation::dc_About() == QLatin1String("About");
    return QUrl(makerSite + (english ? QStringLiteral("/Ombrelo/Ombrelo_en.html") : QStringLiteral("/Ombrelo/Ombrelo_fr.html")));
}

QUrl mailUrl()
{
    // The query part presets the subject of the new message.
    return QUrl(QStringLiteral("mailto:") + makerAddress + QStringLiteral("?subject=Ombrelo"));
}

}  // namespace

// With CustomizeWindowHint only the hints listed here apply, so only a title bar and a minimize
// button are asked for.
WAbout::WAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , m_okButton(new QPushButton(Translation::dc_OK(), this))
{
    setWindowTitle(Translation::dc_About());
    setFixedSize(412, 229);

    m_okButton->setObjectName(QStringLiteral("PushButton2"));
    m_okButton->setGeometry(163, 189, 86, 20);
    // Default, so Enter presses OK.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // OK holds the focus; its own keys (arrows move the focus, Tab) must close the window too.
    m_okButton->installEventFilter(this);

    // The pictures are passed by address and drawn from the shared stamp picture data.
    auto* blockStamp = new StampPictureCanvas(&StampPictures::type1, this);
    blockStamp->setObjectName(QStringLiteral("Canvas1"));
    blockStamp->setGeometry(20, 0, 118, 79);
    auto* ringStamp = new StampPictureCanvas(&StampPictures::type2, this);
    ringStamp->setObjectName(QStringLiteral("Canvas2"));
    ringStamp->setGeometry(274, 0, 118, 79);

    makePlacedLabel(this, "Label2", makerLine, {20, 91, 372, 20}, Qt::AlignCenter);
    makePlacedLabel(this, "Label4", Translation::dc_MBS_PDF(), {40, 157, 332, 20}, Qt::AlignCenter);
    m_mailButton = makeLinkButton(this, "BevelButton1", makerAddress, {115, 123, 181, 22});
    connect(m_mailButton, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(mailUrl()); });
    makePlacedLabel(this, "Label3", QStringLiteral("Version 2.50"), {143, 52, 126, 20}, Qt::AlignCenter);
    m_nameButton = makeLinkButton(this, "BevelButton2", QStringLiteral("Ombrelo"), {150, 22, 112, 26});
    QFont nameFont = m_nameButton->font();
    nameFont.setPointSize(18);
    m_nameButton->setFont(nameFont);
    connect(m_nameButton, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(productPageUrl()); });
    // Runs last, once every label and button exists, so all of them are measured.
    fitTextsIntoFreeRoom(this);
}

bool WAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Returning true consumes the key, so OK never acts on it (Tab or arrows would otherwise
        // just move the focus).
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WAbout::keyPressEvent(QKeyEvent*)
{
    // Any key that reaches the dialog itself closes it.
    accept();
}

void WAbout::mousePressEvent(QMouseEvent*)
{
    // Only presses on the dialog's own area arrive here; presses on the buttons go to the buttons.
    accept();
}
