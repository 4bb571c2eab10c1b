// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/widgets/LessonSettingsDialog.h"

#include "shell/widgets/ComboBoxAccessible.h"
#include "shell/widgets/DialogFont.h"
#include "shell/widgets/DialogUnits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace cardeon::lesson {

namespace {

// Shows the lesson values in one grid and puts them back when the dialog is accepted. The
// constructor builds the widgets, reads the store into the caller's settings and fills the widgets
// from them; accept(), reached from OK and from the close box, copies the widgets back into the
// same settings and writes the store. Nothing is stored while the user is still choosing. A pause
// list's index is its seconds and a radio button's id is its reveal point, so building, showing
// and taking must agree on both.
constexpr int columnNumber = 0;
constexpr int columnLanguage = 1;
constexpr int columnSpeak = 2;
constexpr int columnPause = 3;
constexpr int columnReveal = 4;
constexpr int columnCount = 5;
// Both the place of this list in m_pauses and the index pauseName() takes for it; places 0 to 4
// belong to the step rows.
constexpr int restPauseList = 5;
constexpr int optionRows = 4;
constexpr int boxPadding = 4; // pixels between the options box's edge and its rows

// The dialog's size in dialog units, turned into pixels by its font as the original layout did.
constexpr int widthUnits = 228;
constexpr int heightUnits = 252;

QLabel *centred(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

LessonSettingsDialog::LessonSettingsDialog(LessonSettings &settings, shell::SettingsStore &store, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_store(store)
{
    setObjectName(QStringLiteral("LessonSettingsDialog"));
    setWindowTitle(tr("レッスンの設定"));
    setModal(true);
    // Set before the size is worked out, because fitToDialogUnits() measures with the dialog's own
    // font.
    setFont(shell::dialogFont());

    auto *grid = new QGridLayout(this);
    buildHeader(grid);
    buildStepRows(grid);
    // The header takes row 0, the pauses rows 1 to 5 and the last reveal point row 6, so the
    // options begin at row 7. Another step row would move this number.
    buildOptions(grid, 7);
    // This fills the caller's settings, not a private copy, so opening the dialog already brings
    // stored values into memory. It has to come before showValues(), and the clamping it does
    // keeps each pause within the 31 entries of a list.
    m_settings.read(m_store);
    showValues();
    fitToDialogUnits();
}

void LessonSettingsDialog::buildHeader(QGridLayout *grid)
{
    const QString texts[columnCount] = {
        tr("No."),
        tr("言語"),
        tr("音声読\nみ上げ\nの有無"),
        tr("音声読み上\nげ後の休止\n\u3000\u3000（秒）"),
        tr("非表示項目\nを表示する\nタイミング"),
    };
    for (int column = 0; column < columnCount; ++column)
        grid->addWidget(centred(texts[column], this), 0, column);
}

// Row n + 1 holds number n: 0 is the pause before speaking, 1 to 4 are the steps. Reveal point p
// also sits in row p + 1, so point 1 stands beside step 1 in row 2, and point 5 is left with row 6
// to itself.
void LessonSettingsDialog::buildStepRows(QGridLayout *grid)
{
    const QString languages[] = {
        tr("音声読み上げ前"),
        tr("1st Lang（1回目）"),
        tr("1st Lang（2回目）"),
        tr("2nd Lang（1回目）"),
        tr("2nd Lang（2回目）"),
    };
    m_revealPoints = new QButtonGroup(this);
    m_revealPoints->setExclusive(true);
    for (int number = 0; number <= LessonSettings::stepCount; ++number) {
        const int row = number + 1;
        grid->addWidget(centred(QString::number(number), this), row, columnNumber);
        auto *language = new QLabel(languages[number], this);
        language->setObjectName(QStringLiteral("StepLabel%1").arg(number));
        grid->addWidget(language, row, columnLanguage);
        m_pauses.at(number) = makePauseList(LessonSettings::pauseName(number));
        // The grid's cells have no words of their own: a screen reader gets the row and column.
        m_pauses.at(number)->setAccessibleName(
            number == 0 ? tr("音声読み上げ前の休止（秒）") : tr("%1の後の休止（秒）").arg(languages[number]));
        grid->addWidget(m_pauses.at(number), row, columnPause);
        // Number 0 has a pause but no step to switch on, and the check boxes start at number 1,
        // kept at place 0 of m_steps.
        if (number == 0)
            continue;
        m_steps.at(number - 1) = makeCheckBox(LessonSettings::stepName(number));
        m_steps.at(number - 1)->setAccessibleName(tr("%1を読み上げる").arg(languages[number]));
        grid->addWidget(m_steps.at(number - 1), row, columnSpeak, Qt::AlignCenter);
    }
    // The last reveal point comes after every step, in a row of its own.
    auto *afterSpeaking = new QLabel(tr("音声読み上げ後"), this);
    afterSpeaking->setObjectName(QStringLiteral("StepLabel%1").arg(LessonSettings::lastRevealPoint));
    grid->addWidget(afterSpeaking, LessonSettings::lastRevealPoint + 1, columnLanguage);
    for (int point = 1; point <= LessonSettings::lastRevealPoint; ++point) {
        auto *radio = new QRadioButton(this);
        radio->setObjectName(LessonSettings::revealPointName() + QString::number(point));
        radio->setAccessibleName(tr("非表示項目を表示するタイミング %1").arg(point));
        // The id is given explicitly so that button() and checkedId() speak in reveal points, with
        // no conversion when showing or taking values.
        m_revealPoints->addButton(radio, point);
        grid->addWidget(radio, point + 1, columnReveal, Qt::AlignCenter);
    }
}

// With firstRow 7 the box covers rows 7 to 12: padding in 7 and 12, the four options in 8 to 11.
// The OK button follows in row 13, outside the box.
void LessonSettingsDialog::buildOptions(QGridLayout *grid, int firstRow)
{
    // The box is drawn behind the option rows, so they keep the columns of the grid above. An
    // empty row above and below the options keeps them off the box's edges.
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("OptionsBox"));
    box->setFrameShape(QFrame::Box);
    box->setFrameShadow(QFrame::Sunken);
    grid->addWidget(box, firstRow, 0, optionRows + 2, columnCount);
    grid->setRowMinimumHeight(firstRow, boxPadding);
    grid->setRowMinimumHeight(firstRow + optionRows + 1, boxPadding);
    // From here on firstRow is the row of the first option, no longer the top of the box.
    ++firstRow;

    auto *rest = new QLabel(tr("非表示項目表示直後の休憩（秒）"), this);
    rest->setIndent(8);
    // A column's number is also the count of columns before it, so this label spans columns 0 to 2
    // and the list falls under the other pauses in column 3.
    grid->addWidget(rest, firstRow, 0, 1, columnPause);
    m_pauses.at(restPauseList) = makePauseList(LessonSettings::pauseName(restPauseList));
    rest->setBuddy(m_pauses.at(restPauseList));
    grid->addWidget(m_pauses.at(restPauseList), firstRow, columnPause);

    auto *never = new QLabel(tr("非表示項目は最後まで表示しない"), this);
    never->setIndent(8);
    grid->addWidget(never, firstRow + 1, 0, 1, columnReveal);
    m_neverReveal = makeCheckBox(LessonSettings::neverRevealName());
    never->setBuddy(m_neverReveal);
    grid->addWidget(m_neverReveal, firstRow + 1, columnReveal, Qt::AlignCenter);

    m_onePage = makeCheckBox(LessonSettings::onePageOnlyName(), tr("１サイクルでレッスンを修了する"));
    grid->addWidget(m_onePage, firstRow + 2, 0, 1, columnCount);
    m_currentPage = makeCheckBox(LessonSettings::currentPageName(), tr("現在のページから始める"));
    grid->addWidget(m_currentPage, firstRow + 3, 0, 1, columnCount);
    for (QCheckBox *option : { m_onePage, m_currentPage })
        option->setStyleSheet(QStringLiteral("QCheckBox { margin-left: 8px; }")); // inside the box's edge

    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &LessonSettingsDialog::accept);
    grid->addWidget(m_ok, firstRow + optionRows + 1, columnPause, 1, 2, Qt::AlignRight);
}

// Entries run from 0 to maxPauseSeconds in order, so the index equals the seconds. A gap, another
// step width or an extra first entry would break showValues() and takeValues(), which use the
// index as the value.
QComboBox *LessonSettingsDialog::makePauseList(const QString &name)
{
    // The lists are named after their row: a screen reader says the name and the seconds.
    shell::ComboBoxAccessible::install();
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    list->setEditable(false);
    for (int seconds = 0; seconds <= LessonSettings::maxPauseSeconds; ++seconds)
        list->addItem(QString::asprintf("%2d", seconds));
    return list;
}

QCheckBox *LessonSettingsDialog::makeCheckBox(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    return box;
}

void LessonSettingsDialog::showValues()
{
    m_pauses.at(0)->setCurrentIndex(m_settings.pauseBeforeSpeaking);
    for (int i = 0; i < LessonSettings::stepCount; ++i) {
        m_pauses.at(i + 1)->setCurrentIndex(m_settings.pauseAfterStep.at(i));
        m_steps.at(i)->setChecked(m_settings.stepOn.at(i) != 0);
    }
    m_pauses.at(restPauseList)->setCurrentIndex(m_settings.restAfterReveal);
    m_neverReveal->setChecked(m_settings.neverReveal != 0);
    m_onePage->setChecked(m_settings.onePageOnly != 0);
    m_currentPage->setChecked(m_settings.startOnCurrentPage != 0);
    // A reveal point outside 1 to 5 checks no button, and OK then keeps it.
    if (QAbstractButton *radio = m_revealPoints->button(m_settings.revealPoint))
        radio->setChecked(true);
}

void LessonSettingsDialog::takeValues()
{
    // A list with nothing selected has index -1; the value in memory then stays as it was.
    // Otherwise index 4 means 4 seconds.
    const auto pauseOf = [this](int list, std::int32_t &seconds) {
        if (m_pauses.at(list)->currentIndex() >= 0)
            seconds = m_pauses.at(list)->currentIndex();
    };
    pauseOf(0, m_settings.pauseBeforeSpeaking);
    for (int i = 0; i < LessonSettings::stepCount; ++i)
        pauseOf(i + 1, m_settings.pauseAfterStep.at(i));
    pauseOf(restPauseList, m_settings.restAfterReveal);
    // Switches come back as exactly 1 or 0: a stored 7 is shown as checked and returns as 1.
    for (int i = 0; i < LessonSettings::stepCount; ++i)
        m_settings.stepOn.at(i) = m_steps.at(i)->isChecked() ? 1 : 0;
    m_settings.neverReveal = m_neverReveal->isChecked() ? 1 : 0;
    m_settings.onePageOnly = m_onePage->isChecked() ? 1 : 0;
    m_settings.startOnCurrentPage = m_currentPage->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, which must not overwrite the reveal point in
    // memory.
    if (m_revealPoints->checkedId() > 0)
        m_settings.revealPoint = m_revealPoints->checkedId();
    // Comes last, so that the store receives the same values that memory now holds.
    m_settings.write(m_store);
}

// Values are taken before the base class ends the dialog, so whoever waits in exec() finds them
// already updated.
void LessonSettingsDialog::accept()
{
    takeValues();
    QDialog::accept();
}

void LessonSettingsDialog::closeEvent(QCloseEvent *event)
{
    // The close box is OK by another name.
    accept();
    // The base closeEvent(), which closes a visible dialog through reject(), is not called, so the
    // result stays Accepted.
    event->accept();
}

// QDialog would answer Esc with reject(), closing without takeValues(). Other keys still go to it,
// so Enter reaches the default button.
void LessonSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // no cancel here
        return;
    }
    QDialog::keyPressEvent(event);
}

void LessonSettingsDialog::fitToDialogUnits()
{
    const QSize wanted = shell::DialogUnits(font()).size(widthUnits, heightUnits);
    // Takes the larger of the two in each direction: a wanted 400 by 500 against a minimum of 420
    // by 450 gives 420 by 500. Wide text therefore enlarges the dialog rather than being cut off.
    resize(wanted.expandedTo(minimumSizeHint()));
}

} // namespace cardeon::lesson
