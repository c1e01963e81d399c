/*
 * Builds the main window: a fixed-width content widget on a grey background under the menu bar,
 * the controls laid out on it, and one handler connection per control. The controls are built
 * first, then the window is sized, the content's resize filter installed, and the handlers and the
 * File > Open item connected last, so nothing set while building runs a handler. stampFields
 * gathers the texts and the read sizes of the fields for the preview, which calls it back through
 * the closure given to the controls.
 */
#include "ui/main_window/window1.h"

#include "core/translation.h"
#include "engine/field_number_reading.h"
#include "engine/stamp_vocabulary.h"
#include "ui/main_window/segmented_control.h"
#include "ui/widgets/stamp_pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {
// The content area's size in pixels; the window adds the menu bar's height on top of each of
// these.
constexpr int ContentWidth = 780;
constexpr int ContentHeight = 503;
constexpr int ContentMinimumHeight = 496;
// A practical ceiling, so the window's height stays free for the user to change.
constexpr int ContentMaximumHeight = 32000;
const QColor WindowBackground(220, 220, 220);
}  // namespace

Window1::Window1(QMenuBar* menuBar, WindowEnvironment environment)
    : m_environment(std::move(environment))
    , m_content(new QWidget(this))
    , m_stampForm(m_controls)
    , m_userServices(this, m_environment, m_controls)
{
    setWindowTitle(Translation::dc_title_window());
    setMenuBar(menuBar);
    // A document window with a close box only; its height alone can change. The limits are the
    // window's own, so that the window manager keeps them too; the menu bar comes on top of the
    // content's heights.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Read from the menu bar just installed, so the window's limits leave the whole content range
    // below it.
    const int menuHeight = this->menuBar()->sizeHint().height();
    setMinimumSize(ContentWidth, ContentMinimumHeight + menuHeight);
    setMaximumSize(ContentWidth, ContentMaximumHeight + menuHeight);
    QPalette background = m_content->palette();
    background.setColor(QPalette::Window, WindowBackground);
    m_content->setPalette(background);
    m_content->setAutoFillBackground(true);
    setCentralWidget(m_content);
    // The content has its size before the controls take the room their texts need in it.
    m_content->resize(ContentWidth, ContentHeight);

    // The preview gets a closure rather than a copy of the fields, so each paint reads the texts
    // as they are at that moment.
    m_controls = buildMainWindowControls(m_content, {[this] { return stampFields(); }, StampPictures::type1,
                                                     StampPictures::type2});
    // The same height as the content plus the menu, so the content starts at ContentHeight (503)
    // inside the limits of 496 and 32000.
    resize(ContentWidth, ContentHeight + menuHeight);
    // Watching the content rather than the window keeps the preview anchored to the height the
    // controls really have.
    m_content->installEventFilter(this);
    connectHandlers();
    AddMenuHandlers();
}

Window1::~Window1() = default;

QLineEdit* Window1::DataTF(int index) const
{
    // The index goes straight to the control list, so callers keep it within the field count.
    return m_controls.DataTF.at(static_cast<size_t>(index));
}

QLineEdit* Window1::SizeTF(int index) const
{
    return m_controls.SizeTF.at(static_cast<size_t>(index));
}

QAction* Window1::EditListPieces() const
{
    return menuBar()->findChild<QAction*>(QStringLiteral("EditListPieces"));
}

StampFields Window1::stampFields() const
{
    StampFields fields;
    // Each size is read as a number with readFieldNumber; the text of every field is taken as it
    // stands.
    for (size_t i = 0; i < fields.texts.size(); ++i) {
        fields.texts[i] = m_controls.DataTF[i]->text();
        fields.sizes[i] = readFieldNumber(m_controls.SizeTF[i]->text());
    }
    return fields;
}

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        anchorPreviewToHeight(m_controls, m_content->height());
    // The event is never swallowed here, so the content still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void Window1::connectHandlers()
{
    const MainWindowControls& c = m_controls;
    for (int i = 0; i < FieldCount; ++i) {
        // The index is captured by value, so each field's handler knows which field changed.
        connect(DataTF(i), &QLineEdit::textChanged, this, [this, i] { DataTF_TextChange(i); });
        connect(SizeTF(i), &QLineEdit::textChanged, this, [this, i] { SizeTF_TextChange(i); });
    }
    connect(c.Canvas1, &PreviewCanvas::MouseDown, this, &Window1::Canvas1_MouseDown);
    connect(c.SegmentedControl1, &SegmentedControl::Action, this, &Window1::SegmentedControl1_Action);
    connect(c.Canvas2, &StampTypeChooser::Chosen, this, &Window1::UpdateTF);
    connect(c.Canvas3, &StampTypeChooser::Chosen, this, &Window1::UpdateTF);
    connect(c.SegmentedControl2, &SegmentedControl::Action, this, &Window1::SegmentedControl2_Action);
    connect(c.CB_petit_rond, &QCheckBox::toggled, this, &Window1::CB_petit_rond_Action);
    connect(c.CB_gd_rond, &QCheckBox::toggled, this, &Window1::CB_gd_rond_Action);
    connect(c.DestinationButton, &QPushButton::clicked, this, &Window1::DestinationButton_Action);
    connect(c.CB_all_pages, &QCheckBox::toggled, this, &Window1::CB_all_pages_Action);
    connect(c.CB_increment, &QCheckBox::toggled, this, &Window1::CB_increment_Action);
    connect(c.CB_add, &QCheckBox::toggled, this, &Window1::CB_add_Action);
    connect(c.CB_que_pages, &QCheckBox::toggled, this, &Window1::CB_que_pages_Action);
    connect(c.TextField2, &QLineEdit::textChanged, this, &Window1::TextField2_TextChange);
    connect(c.TextField3, &QLineEdit::textChanged, this, &Window1::TextField3_TextChange);
    connect(c.TextField4, &QLineEdit::textChanged, this, &Window1::TextField4_TextChange);
    connect(c.BevelButton1, &QPushButton::clicked, this, &Window1::BevelButton1_Action);
    connect(c.TextField6, &QLineEdit::textChanged, this, &Window1::TextField6_TextChange);
}

void Window1::AddMenuHandlers()
{
    // Without a "FileOpen" item in the menu bar, File > Open stays unconnected and drops remain
    // the only way in.
    if (QAction* fileOpen = menuBar()->findChild<QAction*>(QStringLiteral("FileOpen")))
        connect(fileOpen, &QAction::triggered, this, [this] { _FileOpen_Action(); });
}
