// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/widgets/ExportLessonDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cardeon::lessonexport {

namespace {

// Builds the form for a lesson export from a set of starting choices and reads the learner's
// answers back out of the widgets. The constructor fills and checks the widgets before it connects
// their signals, then calls updateEnabled() once so the enabled states match. After that, clicks
// on a range and edits of the file name lead back to updateEnabled(), while a new format or a
// chosen file rewrites the file name's ending. No separate copy of the answers is kept: choices()
// reads the current widget state each time, also for the slots here. The radio buttons' ids carry
// the meaning, so the ids given at creation must match those read later.
constexpr int MaxRepeats = 10;

// The button is made without a parent and gets one through the layout. The group makes the buttons
// exclusive even when they sit in different layouts, and `id` is what checkedId() later returns.
QRadioButton *addRadio(QButtonGroup *group, QLayout *layout, const QString &name, const QString &text, int id)
{
    auto *radio = new QRadioButton(text);
    radio->setObjectName(name);
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

// Joins one entry per format into the form QFileDialog expects, such as "Ogg Opus (*.opus)", with
// ";;" between entries.
QString fileFilter()
{
    QStringList filters;
    for (const QString &key : soundFormatKeys()) {
        const SoundFormat format = *soundFormatFromKey(key);
        filters.append(QStringLiteral("%1 (*%2)").arg(soundFormatName(format), soundFormatSuffix(format)));
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace

ExportLessonDialog::ExportLessonDialog(const ExportChoices &start, int pagesFromCurrent, int duePages, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportLessonDialog"));
    setWindowTitle(tr("レッスンの書き出し"));
    auto *layout = new QVBoxLayout(this);

    auto *orderBox = new QGroupBox(tr("順序"));
    m_orderBox = orderBox;
    auto *orderLayout = new QVBoxLayout(orderBox);
    m_order = new QButtonGroup(this);
    addRadio(m_order, orderLayout, QStringLiteral("PageOrderRadio"), tr("ページ順(&P)"), 0);
    addRadio(m_order, orderLayout, QStringLiteral("RandomOrderRadio"), tr("ランダム(&R)"), 1);
    // Id 1 stands for random and 0 for page order; choices() relies on the same numbers.
    m_order->button(start.order == lesson::LessonOrder::Random ? 1 : 0)->setChecked(true);
    layout->addWidget(orderBox);

    auto *rangeBox = new QGroupBox(tr("範囲"));
    auto *rangeLayout = new QVBoxLayout(rangeBox);
    m_range = new QButtonGroup(this);
    addRadio(m_range, rangeLayout, QStringLiteral("WholeDeckRadio"), tr("すべてのページ(&A)"),
        int(PageRangeKind::WholeDeck));
    addRadio(m_range, rangeLayout, QStringLiteral("TitleRunRadio"), tr("現在のタイトルのページ(&T)"),
        int(PageRangeKind::TitleRun));
    auto *pagesRow = new QHBoxLayout;
    addRadio(m_range, pagesRow, QStringLiteral("PagesFromCurrentRadio"), tr("現在のページから(&N)"),
        int(PageRangeKind::PagesFromCurrent));
    m_pages = new QSpinBox;
    m_pages->setObjectName(QStringLiteral("PageCountSpin"));
    m_pages->setAccessibleName(tr("現在のページから書き出すページ数"));
    // The upper bound is at least 1, which keeps the range valid and meets std::clamp's rule that
    // the low end is not above the high end. With 4 pages left, a starting value of 10 becomes 4.
    m_pages->setRange(1, std::max(pagesFromCurrent, 1));
    m_pages->setValue(std::clamp(start.pages, 1, std::max(pagesFromCurrent, 1)));
    // The unit after the number agrees with it: "1 page", "2 pages".
    const auto showPagesUnit = [this](int pages) { m_pages->setSuffix(tr(" ページ", "", pages)); };
    showPagesUnit(m_pages->value());
    connect(m_pages, &QSpinBox::valueChanged, this, showPagesUnit);
    pagesRow->addWidget(m_pages);
    pagesRow->addStretch();
    rangeLayout->addLayout(pagesRow);
    // Three cases: a negative count adds no button, 0 adds one that cannot be chosen, and a
    // positive count adds one that can.
    if (duePages >= 0) {
        QRadioButton *due = addRadio(m_range, rangeLayout, QStringLiteral("DuePagesRadio"),
            tr("今日の復習（%n ページ）(&D)", "", duePages), int(PageRangeKind::DuePages));
        due->setEnabled(duePages > 0);
    }
    // The starting range may be one that cannot be had now, such as today's review with nothing
    // due. button() gives null for an id that was not added, so both a missing and a disabled
    // button fall back to the whole deck.
    QAbstractButton *startRange = m_range->button(int(start.range));
    if (!startRange || !startRange->isEnabled())
        startRange = m_range->button(int(PageRangeKind::WholeDeck));
    startRange->setChecked(true);
    layout->addWidget(rangeBox);

    auto *form = new QFormLayout;
    m_repeats = new QSpinBox;
    m_repeats->setObjectName(QStringLiteral("RepeatSpin"));
    m_repeats->setRange(1, MaxRepeats);
    m_repeats->setValue(std::clamp(start.repeats, 1, MaxRepeats));
    const auto showRepeatsUnit = [this](int repeats) { m_repeats->setSuffix(tr(" 回", "", repeats)); };
    showRepeatsUnit(m_repeats->value());
    connect(m_repeats, &QSpinBox::valueChanged, this, showRepeatsUnit);
    form->addRow(tr("各ページの繰り返し(&C):"), m_repeats);

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("FormatCombo"));
    for (const QString &key : soundFormatKeys())
        m_format->addItem(soundFormatName(*soundFormatFromKey(key)), key);
    // The combo was filled in the order of soundFormatKeys(), so a key's position in that list is
    // also its row. formatChanged() is not connected yet and does not run here.
    m_format->setCurrentIndex(int(soundFormatKeys().indexOf(soundFormatKey(start.format))));
    form->addRow(tr("形式(&F):"), m_format);

    auto *fileRow = new QHBoxLayout;
    m_file = new QLineEdit(withFormatSuffix(start.target, start.format));
    m_file->setObjectName(QStringLiteral("FileEdit"));
    m_file->setMinimumWidth(320);
    auto *browse = new QPushButton(tr("参照(&B)..."));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto *fileLabel = new QLabel(tr("ファイル(&L):"));
    fileLabel->setBuddy(m_file);
    form->addRow(fileLabel, fileRow);
    layout->addLayout(form);

    auto *note = new QLabel(tr("字幕（WebVTT と LRC）とチャプターの一覧も同じフォルダーに書き出します。"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(tr("書き出す(&W)"));
    m_ok->setObjectName(QStringLiteral("ExportButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    layout->addWidget(buttons);

    // The default chooser; setFileChooser() replaces it. An empty result means the learner
    // cancelled.
    m_chooser = [](QWidget *owner, const QString &current) {
        return QFileDialog::getSaveFileName(owner, tr("書き出すファイル"), current, fileFilter());
    };
    connect(browse, &QPushButton::clicked, this, &ExportLessonDialog::chooseFile);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportLessonDialog::formatChanged);
    // idClicked comes from clicks and not from setChecked(), so code that checks a range itself
    // must call updateEnabled() too.
    connect(m_range, &QButtonGroup::idClicked, this, &ExportLessonDialog::updateEnabled);
    connect(m_file, &QLineEdit::textChanged, this, &ExportLessonDialog::updateEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateEnabled();
}

// Can be called at any time, not just after the dialog is accepted. The cast of the range id needs
// a checked button, which the constructor ensures and the exclusive group keeps.
ExportChoices ExportLessonDialog::choices() const
{
    ExportChoices choices;
    choices.range = PageRangeKind(m_range->checkedId());
    // Today's review has its own order, so a checked random button is ignored for it. The button
    // stays checked and counts again once another range is picked.
    choices.order = m_order->checkedId() == 1 && choices.range != PageRangeKind::DuePages
        ? lesson::LessonOrder::Random
        : lesson::LessonOrder::PageOrder;
    // Filled in for every range, though the number matters just for PagesFromCurrent.
    choices.pages = m_pages->value();
    choices.repeats = m_repeats->value();
    choices.format = soundFormatFromKey(m_format->currentData().toString()).value_or(SoundFormat::Opus);
    choices.target = m_file->text().trimmed();
    return choices;
}

// Takes the path from the chooser, moves the format to match its ending if that is a known one,
// and then settles the ending through withFormatSuffix().
void ExportLessonDialog::chooseFile()
{
    const QString chosen = m_chooser ? m_chooser(this, m_file->text()) : QString();
    if (chosen.isEmpty())
        return; // cancelled: nothing changes
    // A file chosen with another format's ending brings that format along.
    if (const auto format = soundFormatFromKey(QFileInfo(chosen).suffix())) {
        // Without the block, changing the row would run formatChanged() and rewrite the old file
        // name before the chosen one is set.
        const QSignalBlocker block(m_format);
        m_format->setCurrentIndex(int(soundFormatKeys().indexOf(soundFormatKey(*format))));
    }
    // choices() already sees the row set above, so a known ending stays as chosen. A name with no
    // known ending gets that of the format selected before.
    m_file->setText(withFormatSuffix(chosen, choices().format));
}

// setText() also triggers updateEnabled() through textChanged.
void ExportLessonDialog::formatChanged()
{
    m_file->setText(withFormatSuffix(m_file->text().trimmed(), choices().format));
}

// Derives the enabled states from the widgets alone, so it may be called repeatedly and in any
// order with other changes.
void ExportLessonDialog::updateEnabled()
{
    m_pages->setEnabled(m_range->checkedId() == int(PageRangeKind::PagesFromCurrent));
    // Today's review goes in the order its pages are due.
    m_orderBox->setEnabled(m_range->checkedId() != int(PageRangeKind::DuePages));
    // Trimmed as in choices(), so a name of nothing but spaces cannot be accepted as an empty
    // target.
    m_ok->setEnabled(!m_file->text().trimmed().isEmpty());
}

} // namespace cardeon::lessonexport
