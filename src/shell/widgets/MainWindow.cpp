// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/MainWindow.h"

#include "Art.h"
#include "mouth/widgets/MouthView.h"
#include "shell/CommandId.h"
#include "shell/LinkTargets.h"
#include "shell/MainLayout.h"
#include "shell/MenuTable.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "shell/ToolTipTable.h"
#include "shell/UnopenedAddress.h"
#include "shell/UserMessages.h"
#include "shell/WindowGeometry.h"
#include "shell/widgets/ControlNaming.h"
#include "shell/widgets/IndicatorLamp.h"
#include "shell/widgets/LanguageMenu.h"
#include "shell/widgets/PictureSet.h"
#include "shell/widgets/ShortcutFilter.h"
#include "shell/widgets/ToolTips.h"
#include "shell/widgets/WindowSubsystems.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace cardeon::shell {

namespace {

// Builds the main window and joins its controls, menu, commands and subsystems. The constructor
// makes just the menu and the command table; create() must follow, making the controls before the
// subsystems that work on them, then placing the window. Buttons and menu items send a command
// number to one dispatcher, which runs the action registered for it. Layout and tool tips find a
// control by the objectName this helper sets, so a changed name cuts it off from its table
// entries. Closing records the window's place in the settings block, which finishProcess() saves
// afterwards.
template <typename Widget> Widget *named(Widget *widget, const char *name, const char *windowText = "")
{
    widget->setObjectName(QString::fromLatin1(name));
    ControlNaming::nameControl(widget);
    // The window text is kept but never drawn: the labels show pictures. The deck may replace
    // a label's text with the data file's header row.
    widget->setWindowTitle(QString::fromLatin1(windowText));
    // Clicking a button must not take the keyboard from a text field. The fields and the combo set
    // Qt::ClickFocus after this call, so that order has to stay.
    widget->setFocusPolicy(Qt::NoFocus);
    // With no size, a control covers nothing until layOut() gives it its rectangle.
    widget->setGeometry(0, 0, 0, 0);
    return widget;
}

// The pictures the window's own controls show.
const QStringList windowPictures { QStringLiteral("TITLE"), QStringLiteral("SUBTITLE"), QStringLiteral("1ST_LABEL"),
    QStringLiteral("2ND_LABEL"), QStringLiteral("MEMO"), QStringLiteral("MEMO_EN"), QStringLiteral("FLIP"),
    QStringLiteral("SPEAK"), QStringLiteral("LESSON"), QStringLiteral("PAUSE"), QStringLiteral("STOP"),
    QStringLiteral("1ST"), QStringLiteral("2ND"), QStringLiteral("NEXT"), QStringLiteral("PRE"),
    QStringLiteral("RANDOM"), QStringLiteral("DISPLAY"), QStringLiteral("NORMAL"), QStringLiteral("FIRST"),
    QStringLiteral("LAST"), QStringLiteral("BLUE"), QStringLiteral("CREST") };

// The program's icon at its own size and double; the desktop scales from these.
QIcon programIcon(PictureSet &pictures)
{
    QIcon icon(pictures.picture(QStringLiteral("CREST")));
    icon.addPixmap(art::pixmap(QStringLiteral("CREST"), 2.0));
    return icon;
}

// The full primary screen with its panels, unlike startArea(); an invalid QSize when there is no
// screen.
QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// Where the window may open: the primary screen as it is now, less panels and docks.
QRect startArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry()
                  : QRect(0, 0, setting::windowWidth.dwordDefault, setting::windowHeight.dwordDefault);
}

// The Memorandum label's picture in the interface's language: the Japanese interface keeps the
// "Memorandom" its users know; in English that reads as a typo, so there it says "Memorandum".
QString memoPicture()
{
    //: The name of the Memorandum label's picture: MEMO_EN is spelled "Memorandum".
    return QCoreApplication::translate("MainWindow", "MEMO");
}

} // namespace

// The settings, the block and the messages are held by reference and must outlive the window,
// while the subsystems become its own. The window has no controls yet, so layOut() and
// showMemoPicture() test for theirs before using them.
MainWindow::MainWindow(SettingsStore &settings, SettingsBlock &settingsBlock, UserMessages &messages,
    std::unique_ptr<WindowSubsystems> subsystems, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_settingsBlock(settingsBlock)
    , m_messages(messages)
    , m_lamp(new IndicatorLamp(this))
    , m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , m_pictures(std::make_unique<PictureSet>(windowPictures))
    , m_subsystems(std::move(subsystems))
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("cardeon"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    createMenu();
    registerCommands();
}

// The subsystems work on the controls: they go first.
MainWindow::~MainWindow() { m_subsystems.reset(); }

// False means the voices could not be set up. The window is then left without lamp picture, tool
// tips, lesson settings and placement, so the caller must not go on as if it were ready.
bool MainWindow::create(QSize outer)
{
    createFieldControls();
    createCaptions();
    createButtons();
    createMuteButton();
    createRules();
    createStatusBar();
    createMouth();
    // The subsystems receive a window whose fields, buttons, status parts and mouth already exist;
    // the mute button in particular must be there for showMuteState() to have something to show
    // on.
    m_subsystems->create(*this);
    m_subsystems->showMuteState();
    m_shortcuts = new ShortcutFilter(m_commands, this);
    qApp->installEventFilter(m_shortcuts);
    m_subsystems->loadDeck();
    if (!m_subsystems->setUpVoices())
        return false;
    m_subsystems->createVolumeKnobs(*this);
    // applyPictures() runs in here and gives up the picture set, so a control that queues a
    // picture has to be created earlier. The tool tips after it likewise reach just the controls
    // that exist by then.
    createLamp();
    createToolTips();
    m_subsystems->readLessonSettings();
    m_subsystems->startCompanion();

    const QRect area = startArea();
    const QRect placed = placeOnScreen(outer, area);
    // The wanted size includes the frame, which is not known yet. The resize() below uses it as
    // the widget's size for now; fitFrame() takes the frame off later, using these two pending
    // values.
    m_pendingOuterSize = placed.size();
    m_pendingPosition = placed.topLeft();
    // On a small screen the minimum gives way: with an area 300 pixels high and a larger
    // MinWindowSize, the smallest side becomes 300, so the minimum itself never forces the window
    // past the area.
    m_smallestSide = std::min({ MinWindowSize, area.width(), area.height() });
    setMinimumSize(m_smallestSide, m_smallestSide);
    resize(placed.size());
    move(*m_pendingPosition);
    layOut();
    // A settings file that could not be read whole was kept beside: the learner hears where,
    // once the window is up.
    if (const QString kept = m_settings.damagedCopy(); !kept.isEmpty()) {
        QTimer::singleShot(0, this, [this, kept] {
            m_messages.inform(tr("設定ファイルを読み切れなかったため、読めた設定だけを使います。"
                                 "元のファイルは次の名前で残してあります。\n%1")
                                  .arg(QDir::toNativeSeparators(kept)));
        });
    }
    return true;
}

// Belongs after the window has closed, because runCloseSequence() fills in the rectangle that
// saveSettingsBlock() writes here. The exit record is written while the voice is still open.
void MainWindow::finishProcess()
{
    m_subsystems->writeExitRecord();
    saveSettingsBlock(m_settings, m_settingsBlock);
    m_subsystems->closeVoice();
    // Every write already tried to save; one more try, then the user hears of it once.
    if (m_settings.hasUnsavedValues() && !m_settings.save())
        m_messages.inform(tr("設定を保存できませんでした。\n%1").arg(QDir::toNativeSeparators(m_settings.fileName())));
}

// Until the window system has added a frame this equals the widget's own size, so layouts made
// early are repeated once the frame is known.
QSize MainWindow::outerSize() const { return frameGeometry().size(); }

const MainWindowControls &MainWindow::controls() const { return m_controls; }

CommandDispatcher &MainWindow::commands() { return m_commands; }

QWidget *MainWindow::clientArea() const { return m_client; }

IndicatorLamp &MainWindow::lamp() const { return *m_lamp; }

// A hosted control joins namedControls(), so layOut() moves it into the client area and places it
// if the layout has an entry with its objectName. Null is ignored.
void MainWindow::hostControl(QWidget *control)
{
    if (control)
        m_hostedControls.push_back(control);
}

ToolTips *MainWindow::toolTips() const { return m_toolTips; }

void MainWindow::openDeckFile(const QString &path) { m_subsystems->openDeckFile(path); }

void MainWindow::setUrlOpener(LinkOpener opener) { m_openUrl = std::move(opener); }

// The opener's result decides: false brings up the address for the user to open by hand. A
// replacement given to setUrlOpener() must therefore report failure truthfully, and must not be
// empty, as it is called without a test.
void MainWindow::openLink(const QUrl &url)
{
    if (!m_openUrl(url))
        m_messages.showAddress(UnopenedAddress::message(url), UnopenedAddress::shown(url));
}

void MainWindow::createFieldControls()
{
    auto label = [this](const char *name, const char *text, const QString &image) {
        auto *button = named(new QPushButton(m_client), name, text);
        // The picture is queued under its name and set later by applyPictures(); the icon size is
        // taken now, so the button already knows it.
        m_pendingImages.emplace_back(button, image);
        button->setIconSize(art::sizeOf(image));
        return button;
    };
    auto edit = [this](const char *name) {
        auto *field = named(new QPlainTextEdit(m_client), name);
        field->setFocusPolicy(Qt::ClickFocus);
        // A permanent scroll bar keeps the text's wrapping width the same for short and long
        // cards.
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return field;
    };
    m_controls.titleLabel = label("TitleLabel", "Title", QStringLiteral("TITLE"));
    m_controls.titleCombo = named(new QComboBox(m_client), "TitleCombo");
    m_controls.titleCombo->setFocusPolicy(Qt::ClickFocus);
    m_controls.subTitleLabel = label("SubTitleLabel", "SubTitle", QStringLiteral("SUBTITLE"));
    m_controls.subTitleEdit = edit("SubTitleEdit");
    m_controls.firstLabel = label("FirstLabel", "1st_Language", QStringLiteral("1ST_LABEL"));
    m_controls.firstEdit = edit("FirstEdit");
    m_controls.secondLabel = label("SecondLabel", "2nd Language", QStringLiteral("2ND_LABEL"));
    m_controls.secondEdit = edit("SecondEdit");
    m_controls.memoLabel = label("MemoLabel", "Memorandum", memoPicture());
    m_controls.memoEdit = edit("MemoEdit");
}

void MainWindow::createCaptions()
{
    auto caption = [this](const char *name, const char *text, const char *image) {
        auto *label = named(new QLabel(m_client), name, text);
        m_pendingImages.emplace_back(label, QString::fromLatin1(image));
        return label;
    };
    m_controls.flipCaption = caption("FlipCaption", "Flip", "FLIP");
    m_controls.speakCaption = caption("SpeakCaption", "Speak", "SPEAK");
    m_controls.lessonCaption = caption("LessonCaption", "Lesson", "LESSON");
}

void MainWindow::createButtons()
{
    auto button = [this](const char *name, const char *image) {
        auto *pushButton = named(new QPushButton(m_client), name);
        m_pendingImages.emplace_back(pushButton, QString::fromLatin1(image));
        pushButton->setIconSize(art::sizeOf(QString::fromLatin1(image)));
        return pushButton;
    };
    m_controls.pauseButton = button("PauseButton", "PAUSE");
    m_controls.stopButton = button("StopButton", "STOP");
    m_controls.speakFirstButton = button("SpeakFirstButton", "1ST");
    m_controls.speakSecondButton = button("SpeakSecondButton", "2ND");
    m_controls.nextButton = button("NextButton", "NEXT");
    m_controls.prevButton = button("PrevButton", "PRE");
    m_controls.randomPageButton = button("RandomPageButton", "RANDOM");
    m_controls.displayButton = button("DisplayButton", "DISPLAY");
    m_controls.normalLessonButton = button("NormalLessonButton", "NORMAL");
    m_controls.randomLessonButton = button("RandomLessonButton", "RANDOM");
    m_controls.firstPageButton = button("FirstPageButton", "FIRST");
    m_controls.lastPageButton = button("LastPageButton", "LAST");

    using namespace CommandId;
    // The picture labels beside the fields are push buttons too, so they send commands like the
    // rest. The table is read once, after the buttons above and the labels from
    // createFieldControls() exist; a null entry could not be connected.
    const std::pair<QPushButton *, std::uint16_t> commandsOf[] = {
        { m_controls.titleLabel, TitleLabelClick },
        { m_controls.subTitleLabel, SubTitleLabelClick },
        { m_controls.firstLabel, FirstVoiceSettings },
        { m_controls.secondLabel, SecondVoiceSettings },
        { m_controls.memoLabel, MemoLabelClick },
        { m_controls.pauseButton, PauseOrResume },
        { m_controls.stopButton, Stop },
        { m_controls.speakFirstButton, ReadFirst },
        { m_controls.speakSecondButton, ReadSecond },
        { m_controls.nextButton, NextPage },
        { m_controls.prevButton, PreviousPage },
        { m_controls.randomPageButton, RandomPage },
        { m_controls.displayButton, ToggleHidden },
        { m_controls.normalLessonButton, LessonInPageOrder },
        { m_controls.randomLessonButton, LessonInRandomOrder },
        { m_controls.firstPageButton, FirstPage },
        { m_controls.lastPageButton, LastPage },
    };
    // The id is copied into each handler, since the table is a local that is gone when a click
    // arrives.
    for (const auto &[pushButton, id] : commandsOf)
        connect(pushButton, &QPushButton::clicked, this, [this, id = id] { m_commands.send(id); });
}

void MainWindow::createMuteButton()
{
    // The picture comes from the mixer's mute state; until then the button shows none.
    m_controls.muteButton = named(new QPushButton(m_client), "MuteButton");
    // The size comes from one of the mute pictures in advance, so showing a state later needs just
    // a new icon.
    m_controls.muteButton->setIconSize(art::sizeOf(QStringLiteral("muteon")));
    connect(m_controls.muteButton, &QPushButton::clicked, this, [this] { m_commands.send(CommandId::ToggleMute); });
}

void MainWindow::createRules()
{
    auto rule = [this](const char *name) {
        auto *frame = named(new QFrame(m_client), name);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        // The rules are raised over the middle column; like a group-box frame they only draw
        // and let the pointer through to the fields and labels beneath.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    };
    m_controls.topRule = rule("TopRule");
    m_controls.sideRule = rule("SideRule");
    m_controls.bottomRule = rule("BottomRule");
}

// The three parts are plain children of the bar, not added through addWidget(), so the bar's own
// layout leaves them alone and layOutStatusParts() sets their places.
void MainWindow::createStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    ControlNaming::nameControl(bar);
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    const char *names[] = { "PageCounter", "StatusPart1", "StatusPart2" };
    for (int i = 0; i < 3; ++i) {
        auto *part = new QLabel(bar);
        part->setObjectName(QString::fromLatin1(names[i]));
        // No name of its own: a screen reader reads the part's text ("1/68").
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setIndent(3);
        m_statusParts[i] = part;
    }
    // The height follows the label's font and frame, with 4 pixels to spare, and stays fixed
    // however the window is resized.
    bar->setFixedHeight(m_statusParts[0]->sizeHint().height() + 4);
    // The bar can be resized apart from the window's own resize event; eventFilter() then fits the
    // parts to its new size.
    bar->installEventFilter(this);
    m_controls.statusBar = bar;
    m_controls.pageCounter = m_statusParts[0];
    m_controls.soundServerStatus = m_statusParts[1];
    m_controls.speechStatus = m_statusParts[2];
    // Speech and study share the third label, so whichever writes last is what the user sees.
    m_controls.studyStatus = m_statusParts[2];
}

// The mouth does not go through named(), and namedControls() leaves it out; layOut() places it
// separately from mouthArea().
void MainWindow::createMouth()
{
    m_controls.mouthView = new mouth::MouthView(m_client);
    ControlNaming::nameControl(m_controls.mouthView);
    m_controls.mouthView->setGeometry(0, 0, 0, 0);
}

void MainWindow::createLamp()
{
    m_controls.indicatorLamp = named(new QLabel(m_client), "IndicatorLamp", "Indicate");
    m_pendingImages.emplace_back(m_controls.indicatorLamp, QStringLiteral("BLUE"));
    // The queued blue picture is set before the lamp takes over the label. In the other order it
    // could paint over a colour the lamp had already shown.
    applyPictures();
    m_lamp->showOn(m_controls.indicatorLamp);
}

// The pictures were drawn while the subsystems started; each control gets its own once.
void MainWindow::applyPictures()
{
    for (const auto &[widget, image] : m_pendingImages) {
        const QPixmap pixmap = m_pictures->picture(image);
        if (auto *button = qobject_cast<QPushButton *>(widget))
            button->setIcon(pixmap);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            label->setPixmap(pixmap);
    }
    // An empty queue also tells showMemoPicture() that the label now has its icon and must be
    // changed directly.
    m_pendingImages.clear();
    setWindowIcon(programIcon(*m_pictures));
    // The set is released once used, so this method can run just once: a second call would go
    // through a null pointer.
    m_pictures.reset();
}

void MainWindow::createToolTips()
{
    m_toolTips = new ToolTips(this);
    // The tips show also while another program's window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    applyToolTips();
}

// Runs at creation and again after a language change. Before createToolTips() there is nothing to
// update, and a table entry whose control does not exist is passed over.
void MainWindow::applyToolTips()
{
    if (!m_toolTips)
        return;
    const auto controls = namedControls();
    for (const ToolTipDefinition &tip : toolTipTable()) {
        const auto found = std::find_if(
            controls.begin(), controls.end(), [&](const auto &entry) { return entry.first == tip.control; });
        if (found != controls.end() && found->second)
            m_toolTips->addTool(found->second, toolTipText(tip));
    }
}

void MainWindow::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuDefinition &entry : mainMenu()) {
        QMenu *menu = bar->addMenu(menuTitleText(entry));
        for (const MenuItem &item : entry.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(menuItemText(item));
            // The command number stays with the action, because retranslate() and
            // setLanguageSwitch() identify items by it and not by their text or position.
            // Separators carry no number and read back as 0.
            action->setData(int(item.id));
            connect(action, &QAction::triggered, this, [this, id = item.id] { m_commands.send(id); });
        }
    }
}

// Replaces an earlier language menu; null just removes it. The new menu keeps a reference, so the
// switch must outlive it. If no item carries the LessonSettings command, no menu is added.
void MainWindow::setLanguageSwitch(LanguageSwitch *languageSwitch)
{
    delete m_languageMenu;
    m_languageMenu = nullptr;
    if (!languageSwitch)
        return;
    // In the settings menu, after the lesson settings.
    for (QAction *title : menuBar()->actions()) {
        QMenu *menu = title->menu();
        if (!menu)
            continue;
        const QList<QAction *> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i]->data().toInt() != CommandId::LessonSettings)
                continue;
            m_languageMenu = new LanguageMenu(*languageSwitch, menu);
            // With three items and the lesson settings at index 2, there is no item 3 to insert
            // before; a null position appends the menu at the end.
            menu->insertMenu(i + 1 < items.size() ? items[i + 1] : nullptr, m_languageMenu);
            return;
        }
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void MainWindow::retranslate()
{
    const QList<QAction *> titles = menuBar()->actions();
    const auto menus = mainMenu();
    // Titles are matched by position, so the menu bar must keep the order of mainMenu(). The
    // double bound leaves extra titles on either side untouched.
    for (qsizetype i = 0; i < titles.size() && i < static_cast<qsizetype>(menus.size()); ++i) {
        const MenuDefinition &entry = menus[static_cast<std::size_t>(i)];
        titles[i]->setText(menuTitleText(entry));
        QMenu *menu = titles[i]->menu();
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            // Items are matched by number because the menus can hold more than the table lists,
            // such as the language menu. An id of 0 is ruled out, or separators and actions
            // without data would match a separator's entry.
            const auto item = std::find_if(entry.items.begin(), entry.items.end(),
                [&](const MenuItem &candidate) { return candidate.id != 0 && candidate.id == action->data().toInt(); });
            // Items without a text of their own (the recent decks) keep what they show.
            if (item != entry.items.end() && !item->label.empty())
                action->setText(menuItemText(*item));
        }
    }
    applyToolTips();
    ControlNaming::nameControls(this);
    m_lamp->describe();
    showMemoPicture();
}

// A language change can come before the pictures are applied. The queued name is then swapped and
// applyPictures() uses the new one; afterwards the picture set is gone, so the icon is drawn
// straight from the art.
void MainWindow::showMemoPicture()
{
    if (!m_controls.memoLabel)
        return;
    const auto pending = std::find_if(m_pendingImages.begin(), m_pendingImages.end(),
        [this](const auto &entry) { return entry.first == m_controls.memoLabel; });
    if (pending != m_pendingImages.end())
        pending->second = memoPicture();
    else
        m_controls.memoLabel->setIcon(art::pixmap(memoPicture()));
}

void MainWindow::registerCommands()
{
    using namespace CommandId;
    // These three labels have no settings of their own; a click tells the user which two buttons
    // set the voices.
    for (const std::uint16_t id : { TitleLabelClick, SubTitleLabelClick, MemoLabelClick })
        m_commands.setAction(id, [this] {
            m_messages.inform(tr("ボイスは「1st Language」ボタンか「2nd Language」ボタンで設定してください。"));
        });
    m_commands.setAction(About, [this] {
        // The box's links take the same path as the help page, so a failure to open one also ends
        // with the address on screen.
        AboutBox box(this, [this](const QUrl &url) { openLink(url); });
        box.exec();
    });
    // Queued, so the closing sequence runs from the event loop, after the menu, button or shortcut
    // handler that sent the command has returned.
    m_commands.setAction(Quit, [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    m_commands.setAction(HelpTopics, [this] { openLink(LinkTargets::howToPage()); });
    m_commands.setAction(ResetSettings, [this] { resetSettings(); });
}

void MainWindow::resetSettings()
{
    if (!m_messages.confirm(tr("「OK」をクリックすると、設定を初期化してcardeonを終了します。")))
        return;
    m_settings.removeAll();
    close();
}

// The list is rebuilt on each call from the current pointers, so controls created or hosted since
// the last call are included. The status bar and the mouth are absent because they are placed on
// their own.
std::vector<std::pair<std::string, QWidget *>> MainWindow::namedControls() const
{
    const MainWindowControls &c = m_controls;
    // Each by the design name it was given at its creation, as its objectName; one not made yet
    // is left out.
    std::vector<QWidget *> widgets { c.titleLabel, c.titleCombo, c.subTitleLabel, c.subTitleEdit, c.firstLabel,
        c.firstEdit, c.secondLabel, c.secondEdit, c.memoLabel, c.memoEdit, c.topRule, c.bottomRule, c.sideRule,
        c.flipCaption, c.speakCaption, c.lessonCaption, c.pauseButton, c.stopButton, c.speakFirstButton,
        c.speakSecondButton, c.nextButton, c.prevButton, c.randomPageButton, c.displayButton, c.normalLessonButton,
        c.randomLessonButton, c.firstPageButton, c.lastPageButton, c.muteButton, c.indicatorLamp };
    // Hosted controls come last, so if one shares a name with a built-in control, the searches
    // find the built-in one.
    widgets.insert(widgets.end(), m_hostedControls.begin(), m_hostedControls.end());
    std::vector<std::pair<std::string, QWidget *>> controls;
    for (QWidget *widget : widgets) {
        if (widget)
            controls.emplace_back(widget->objectName().toStdString(), widget);
    }
    return controls;
}

void MainWindow::layOut()
{
    // Resize and show events may arrive before create() has made the controls.
    if (!m_controls.titleLabel)
        return;
    const QSize outer = outerSize();
    const auto controls = namedControls();
    for (const ControlPlacement &placement : mainLayout(outer)) {
        const auto found = std::find_if(
            controls.begin(), controls.end(), [&](const auto &entry) { return entry.first == placement.name; });
        QWidget *widget = found != controls.end() ? found->second : nullptr;
        if (!widget)
            continue;
        // setParent() hides a widget, so a control brought in from another parent has to be shown
        // again.
        if (widget->parentWidget() != m_client) {
            widget->setParent(m_client);
            widget->show();
        }
        QRect rect = placement.rect;
        // The combo's height includes its drop-down list; the closed combo keeps its own height.
        if (widget == m_controls.titleCombo) {
            // For a rectangle 200 high, a closed combo of 24 and a line height of 16, a row takes
            // 20 and (200 - 24) / 20 gives 8 visible rows. At least one row remains when the
            // rectangle has no room for a list.
            const int closed = std::min(rect.height(), widget->sizeHint().height());
            const int row = widget->fontMetrics().height() + 4;
            m_controls.titleCombo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / row));
            rect.setHeight(closed);
        }
        widget->setGeometry(rect);
        // Each placed control goes to the top in turn, so the order of mainLayout() is the
        // stacking order: where two overlap, the later one is in front. The mouth is not raised
        // and stays behind them.
        widget->raise();
    }
    if (m_controls.mouthView)
        m_controls.mouthView->setGeometry(mouthArea(outer));
    layOutStatusParts();
    m_client->update();
}

void MainWindow::layOutStatusParts()
{
    if (!m_controls.statusBar || !m_statusParts[0])
        return;
    const auto edges = statusPartEdges(outerSize());
    const int height = m_controls.statusBar->height();
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        // An edge left of the previous one gives an empty part instead of a negative width: edges
        // 100, 80 and 300 give widths of 100, 0 and 200.
        const int right = std::max(left, edges[static_cast<std::size_t>(i)]);
        m_statusParts[i]->setGeometry(left, 0, right - left, height);
        left = right;
    }
}

// Sizes here are outer sizes; the window system adds its frame around the widget, so once the
// frame is known the widget is fitted inside the wanted outer size and minimum.
void MainWindow::fitFrame()
{
    const QSize frame = frameGeometry().size() - geometry().size();
    // Without a frame of some width and height the pending values stay, and a later resize, move
    // or show event tries again.
    if (frame.isNull() || frame.isEmpty())
        return;
    setMinimumSize(m_smallestSide - frame.width(), m_smallestSide - frame.height());
    if (m_pendingOuterSize) {
        const QSize wanted = *m_pendingOuterSize;
        // Cleared before resize(), which can bring resizeEvent() and so this method back at once;
        // the nested call then finds nothing pending. For a wanted 800 by 600 and a frame of 16 by
        // 39, the widget becomes 784 by 561.
        m_pendingOuterSize.reset();
        resize(wanted - frame);
        // Some window systems shift a window that grows past the screen edge; keep it centred.
        if (m_pendingPosition)
            move(*m_pendingPosition);
        m_pendingPosition.reset();
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The frame is fitted first, as that may change the size; the layout then works from the final
    // one.
    fitFrame();
    layOut();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // A move can be the first sign that the frame is known. No layout is needed here, since a
    // resize made by fitFrame() brings its own event.
    fitFrame();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitFrame();
    layOut();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The event is watched, not consumed: it goes on to the base class and the bar still handles
    // it.
    if (watched == m_controls.statusBar && event->type() == QEvent::Resize)
        layOutStatusParts();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A further close event is accepted without running the sequence again, which would end the
    // lesson and store the geometry twice.
    if (!m_closed) {
        m_closed = true;
        runCloseSequence();
    }
    event->accept();
    // The event loop ends with the main window, whatever other windows (the companion) remain.
    QCoreApplication::exit(0);
}

void MainWindow::runCloseSequence()
{
    m_subsystems->endLessonForClose();
    // Once the lesson has ended, keys must not send commands to subsystems that are shutting down.
    // Deletion is deferred because the filter may be on the call stack when a command closes the
    // window directly, as resetSettings() does.
    if (m_shortcuts) {
        qApp->removeEventFilter(m_shortcuts);
        m_shortcuts->deleteLater();
        m_shortcuts = nullptr;
    }
    m_subsystems->stopSpeechForClose();

    // The restored rectangle with its frame, also when the window is maximised or minimised.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    const bool placedBySystem = windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
    const QRect client = placedBySystem ? normalGeometry() : geometry();
    // Right and bottom are left plus width and top plus height, not QRect's inclusive edges. A
    // client area of 800 by 560 at (108, 131), with a frame of 16 by 39 and an offset of (8, 31),
    // is stored as 100, 100, 916, 699. These values stay in memory until finishProcess() saves the
    // block.
    const QPoint origin = client.topLeft() - frameOffset;
    m_settingsBlock.normalLeft = origin.x();
    m_settingsBlock.normalTop = origin.y();
    m_settingsBlock.normalRight = origin.x() + client.width() + frame.width();
    m_settingsBlock.normalBottom = origin.y() + client.height() + frame.height();

    // Unlike the restored rectangle above, this passes the outer size as it is now, also for a
    // maximised window, together with the full screen size.
    storeSizeOnClose(m_settings, outerSize(), screenSize());
    m_settings.writeString(setting::dataFile, m_subsystems->dataFilePath());
}

} // namespace cardeon::shell
