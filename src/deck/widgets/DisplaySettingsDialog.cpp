// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/DisplaySettingsDialog.h"

#include "deck/DisplaySettings.h"
#include "shell/SettingsStore.h"
#include "shell/widgets/DialogFont.h"
#include "shell/widgets/DialogUnits.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardeon::deck {

namespace {

// The dialog's 155 x 174 dialog units in pixels of its font.
QSize dialogSize(const QFont &font) { return shell::DialogUnits(font).size(155, 174); }

// Builds the dialog in code and moves the display settings between the caller's struct, the store
// and the check boxes. The constructor reads the store first and then ticks the boxes; accept()
// goes the other way, boxes to struct to store. Both OK and the close box end in accept(), while
// reject() is left empty. Without a store only the struct is read and written.
QCheckBox *box(const QString &text, const QString &name, QWidget *parent)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

DisplaySettingsDialog::DisplaySettingsDialog(DisplaySettings &settings, shell::SettingsStore *store, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_store(store)
{
    setObjectName(QStringLiteral("DisplaySettingsDialog"));
    setWindowTitle(tr("表示項目/非表示項目"));
    setFont(shell::dialogFont());
    setFixedSize(dialogSize(font()));

    auto *group = new QGroupBox(tr("ページ変更直後に表示する項目"), this);
    auto *groupLayout = new QVBoxLayout(group);
    QCheckBox *title = box(tr("Title（常に表示）"), QStringLiteral("TitleCheck"), group);
    // Half-ticked and disabled: the Title is no choice, and this box is neither kept in a member
    // nor read back.
    title->setTristate(true);
    title->setCheckState(Qt::PartiallyChecked);
    title->setEnabled(false);
    groupLayout->addWidget(title);
    // The order here is the index into both `m_fieldBoxes` and `m_settings.shown`: SubTitle is 0,
    // Memorandom 3. Moving a row would tie a label to another field's setting.
    const std::array<std::pair<const char *, const char *>, 4> fields { {
        { QT_TR_NOOP("SubTitle"), "SubTitleCheck" },
        { QT_TR_NOOP("1st Language"), "FirstCheck" },
        { QT_TR_NOOP("2nd Language"), "SecondCheck" },
        { QT_TR_NOOP("Memorandom"), "MemoCheck" },
    } };
    for (std::size_t field = 0; field < fields.size(); ++field) {
        // QT_TR_NOOP only marks the label for translation; tr() looks it up here. The object name
        // stays untranslated.
        m_fieldBoxes[field] = box(tr(fields[field].first), QString::fromLatin1(fields[field].second), group);
        groupLayout->addWidget(m_fieldBoxes[field]);
    }

    m_headerRowBox = box(tr("データの１行目を項目名にする。"), QStringLiteral("HeaderRowCheck"), this);
    m_headerRowBox->hide();

    auto *ok = new QPushButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DisplaySettingsDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_headerRowBox);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);

    // Must come before the boxes are ticked, since they show what the struct holds.
    if (m_store)
        m_settings.read(*m_store);
    // Any nonzero value ticks the box, and accept() writes a ticked box as 1, so a 2 would come
    // back as 1.
    for (std::size_t field = 0; field < m_fieldBoxes.size(); ++field)
        m_fieldBoxes[field]->setChecked(m_settings.shown[field] != 0);
    m_headerRowBox->setChecked(m_settings.headerRow != 0);
}

void DisplaySettingsDialog::accept()
{
    for (std::size_t field = 0; field < m_fieldBoxes.size(); ++field)
        m_settings.shown[field] = m_fieldBoxes[field]->isChecked() ? 1 : 0;
    m_settings.headerRow = m_headerRowBox->isChecked() ? 1 : 0;
    if (m_store)
        m_settings.write(*m_store);
    QDialog::accept();
}

void DisplaySettingsDialog::reject()
{
    // Esc does nothing: the dialog only closes with OK or its close box, both storing.
}

void DisplaySettingsDialog::closeEvent(QCloseEvent *event)
{
    // QDialog's own closeEvent goes through reject(), which does nothing here and would keep the
    // window open; accept() stores the boxes and ends the dialog.
    accept();
    event->accept();
}

} // namespace cardeon::deck
